#include "cli/calculations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/printable.h"
#include "numbers/entry_units.h"
#include "numbers/wide.h"

namespace quorbel::cli {

namespace {

// Metres a foot, kilometres a mile, from the one table of lengths, held in the wide format
// as near to the decimal as it goes.
Wide conversion_factor(Length length) {
  const auto ratio = [](std::string_view from, std::string_view to) {
    return Wide::from_int(static_cast<std::int64_t>(*tenth_millimetres_in(from))) /
           Wide::from_int(static_cast<std::int64_t>(*tenth_millimetres_in(to)));
  };
  return length == Length::feet ? ratio("ft", "m") : ratio("mi", "km");
}

std::string quoted(std::string_view name, std::string_view typed) {
  return std::string(name) + " '" + printable(typed) + "'";
}

std::optional<std::string> read_bands(std::string_view typed, Settings& settings) {
  constexpr std::array<std::string_view, 4> kCounts{"3", "4", "5", "6"};
  const auto* found = std::find(kCounts.begin(), kCounts.end(), typed);
  if (found == kCounts.end())
    return quoted("--bands", typed) + ": the colour code has 3 to 6 bands";
  settings.bands = 3 + static_cast<int>(found - kCounts.begin());
  return std::nullopt;
}

// The factor as an entry is read; its range is the calculation's to check.
std::optional<std::string> read_velocity_factor(std::string_view typed, Settings& settings) {
  const UnitEntry read = parse_unit_entry(typed, Quantity::count, false);
  if (!read.refusal.empty()) return quoted("--vf", typed) + ": " + read.refusal;
  if (!read.number.value) return quoted("--vf", typed) + ": not a number";
  settings.velocity_factor = *read.number.value;
  return std::nullopt;
}

// The calculation's own refusal of a setting, with the option as it was typed.
std::optional<std::string> checked(const Calculation& calculation, const Settings& settings,
                                   const Options& options) {
  if (calculation.check == nullptr) return std::nullopt;
  const std::optional<SettingRefusal> refusal = calculation.check(settings);
  if (!refusal) return std::nullopt;
  for (const OptionRow& row : option_table()) {
    if (row.value == nullptr || row.long_name != refusal->option) continue;
    return quoted(row.long_name, options.*row.value) + ": " + std::string(refusal->reason);
  }
  return std::string(refusal->option) + ": " + std::string(refusal->reason);
}

// A converted length is smaller than a foot or at most 1.61 times a stored Single's
// miles, which the horizon's square root keeps far from the top of the range.
constexpr FaultSite kConversionSite{};

}  // namespace

std::vector<const Calculation*> all_calculations() {
  std::vector<const Calculation*> all;
  for (const Calculator& calculator : calculators()) {
    for (const Calculation& calculation : calculator.commands()) all.push_back(&calculation);
  }
  return all;
}

bool is_length_entry(Quantity quantity) {
  return quantity == Quantity::length_feet || quantity == Quantity::length_inches;
}

bool has_lengths(const Calculation& calculation) {
  return std::any_of(
             calculation.results.begin(), calculation.results.end(),
             [](const ResultDescription& result) { return result.length != Length::none; }) ||
         std::any_of(calculation.entries.begin(), calculation.entries.end(),
                     [](const EntryDescription& entry) { return is_length_entry(entry.quantity); });
}

bool takes_option(const Calculation& calculation, std::string_view long_name) {
  return std::find(calculation.options.begin(), calculation.options.end(), long_name) !=
         calculation.options.end();
}

SettingsReading read_settings(const Calculation& calculation, const Options& options) {
  SettingsReading reading;
  for (const OptionRow& row : option_table()) {
    if (row.value == nullptr || (options.*row.value).empty()) continue;
    if (takes_option(calculation, row.long_name)) continue;
    reading.mistake =
        std::string(row.long_name) + " is not an option of " + std::string(calculation.name);
    return reading;
  }
  Settings& settings = reading.settings;
  settings.tolerance = options.tolerance;
  settings.tempco = options.tempco;
  std::optional<std::string> mistake;
  if (!options.bands.empty()) mistake = read_bands(options.bands, settings);
  if (!mistake && !options.velocity_factor.empty()) {
    mistake = read_velocity_factor(options.velocity_factor, settings);
  }
  if (!mistake) mistake = checked(calculation, settings, options);
  if (mistake) reading.mistake = std::move(*mistake);
  return reading;
}

void convert_to_metres(const Calculation& calculation, Results& results) {
  static const Wide kPerFoot = conversion_factor(Length::feet);
  static const Wide kPerMile = conversion_factor(Length::miles);
  const auto values = results.values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Length length = calculation.results[i].length;
    if (length == Length::none || values[i].absent) continue;
    const Wide& factor = length == Length::feet ? kPerFoot : kPerMile;
    values[i].number = store(wide(values[i].number) * factor, kConversionSite);
  }
}

// The entries that may be left out stand in brackets: "BAND BAND BAND [BAND [BAND]]".
std::string argument_names(const Calculation& calculation) {
  std::string names;
  std::size_t optional = 0;
  for (std::size_t i = 0; i < calculation.entries.size(); ++i) {
    if (!names.empty()) names += ' ';
    const bool left_out = calculation.fewest_entries != 0 && i >= calculation.fewest_entries;
    if (left_out) {
      names += '[';
      ++optional;
    }
    names += calculation.entries[i].name;
  }
  names.append(optional, ']');
  return names;
}

}  // namespace quorbel::cli
