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

// A length computed in binary64: times the table's integers, rounded twice.
double in_metres(double value, Length length) {
  const std::string_view unit = length == Length::feet ? "ft" : "mi";
  const std::string_view to = length == Length::feet ? "m" : "km";
  return value * *tenth_millimetres_in(unit) / *tenth_millimetres_in(to);
}

std::string quoted(std::string_view name, std::string_view typed) {
  return std::string(name) + " '" + printable(typed) + "'";
}

const OptionDescription* declared_by(const Calculation& calculation, std::string_view name) {
  for (const OptionDescription& option : calculation.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A choice as one of its values; a number as an entry of its quantity is read, its range
// the calculation's to check; a text as typed, the calculation's to read; a flag as given.
std::optional<std::string> read_setting(const OptionDescription& option, std::string_view typed,
                                        bool metres, Settings& settings) {
  std::optional<Single> number;
  if (option.kind == OptionKind::choice &&
      std::find(option.choices.begin(), option.choices.end(), typed) == option.choices.end()) {
    return quoted(option.name, typed) + ": " + std::string(option.refused_choice);
  }
  if (option.kind == OptionKind::number) {
    const UnitEntry read = parse_unit_entry(typed, option.quantity, metres);
    if (!read.refusal.empty()) return quoted(option.name, typed) + ": " + read.refusal;
    if (!read.number.value) return quoted(option.name, typed) + ": not a number";
    number = *read.number.value;
  }
  settings.set(option.name, typed, number);
  return std::nullopt;
}

// The calculation's own refusal of a setting, with the option as it was typed.
std::optional<std::string> checked(const Calculation& calculation, const Settings& settings) {
  if (calculation.check == nullptr) return std::nullopt;
  const std::optional<SettingRefusal> refusal = calculation.check(settings);
  if (!refusal) return std::nullopt;
  return quoted(refusal->option, settings.text(refusal->option)) + ": " +
         std::string(refusal->reason);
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
  return is_length(quantity);
}

bool has_lengths(const Calculation& calculation) {
  return std::any_of(
             calculation.results.begin(), calculation.results.end(),
             [](const ResultDescription& result) { return result.length != Length::none; }) ||
         std::any_of(calculation.entries.begin(), calculation.entries.end(),
                     [](const EntryDescription& entry) { return is_length_entry(entry.quantity); });
}

bool result_given(const ResultDescription& result, const Settings& settings) {
  return result.only_with.empty() || settings.given(result.only_with);
}

bool has_feet_results(const Calculation& calculation) {
  return std::any_of(calculation.results.begin(), calculation.results.end(),
                     [](const ResultDescription& result) { return result.length == Length::feet; });
}

bool takes_option(const Calculation& calculation, std::string_view long_name) {
  return declared_by(calculation, long_name) != nullptr;
}

// The options are checked in the order of the declared options, so that the first
// mistake named does not depend on the order typed.
SettingsReading read_settings(const Calculation& calculation, const Options& options) {
  SettingsReading reading;
  for (const OptionDescription* declared : declared_options()) {
    if (typed_value(options, declared->name).empty() || takes_option(calculation, declared->name))
      continue;
    reading.mistake =
        std::string(declared->name) + " is not an option of " + std::string(calculation.name);
    return reading;
  }
  std::optional<std::string> mistake;
  for (const OptionDescription* declared : declared_options()) {
    const std::string_view typed = typed_value(options, declared->name);
    if (typed.empty()) continue;
    mistake = read_setting(*declared_by(calculation, declared->name), typed, options.metres,
                           reading.settings);
    if (mistake) break;
  }
  if (!mistake) mistake = checked(calculation, reading.settings);
  if (mistake) reading.mistake = std::move(*mistake);
  return reading;
}

std::string_view typed_value(const Options& options, std::string_view name) {
  for (const Options::Given& given : options.values) {
    if (given.option->name == name) return given.typed;
  }
  return {};
}

void convert_to_metres(const Calculation& calculation, Results& results) {
  static const Wide kPerFoot = conversion_factor(Length::feet);
  static const Wide kPerMile = conversion_factor(Length::miles);
  const auto values = results.values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Length length = calculation.results[i].length;
    if (length == Length::none || values[i].absent) continue;
    if (values[i].is_computed) {
      values[i].computed = in_metres(values[i].computed, length);
      continue;
    }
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
