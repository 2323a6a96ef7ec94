#include "cli/calculations.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calculators/electrical/efficiency.h"
#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/power_formulas.h"
#include "calculators/resistor/colors_to_ohms.h"
#include "calculators/resistor/ohms_to_colors.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/antenna_design.h"
#include "calculators/rf/radio_horizon.h"
#include "calculators/rf/transmission_line.h"
#include "numbers/wide.h"

namespace quorbel::cli {

void Results::add_number(std::string_view label, Single stored, std::string_view unit,
                         Length length) {
  Result& row = next();
  row.label = label;
  row.unit = unit;
  row.length = length;
  row.is_text = false;
  row.number = stored;
}

void Results::add_text(std::string_view label, std::string_view text, std::string_view unit) {
  Result& row = next();
  row.label = label;
  row.unit = unit;
  row.length = Length::none;
  row.is_text = true;
  row.text.assign(text);
}

Result& Results::next() {
  return rows_.at(count_++);
}

namespace {

using Entries = std::span<const Entry>;
using Outcome = std::optional<Refusal>;

constexpr std::string_view kFeet = "ft";

Outcome antenna(Entries entries, Results& results) {
  const AntennaLengths lengths = antenna_lengths(entries[0].number);
  results.add_number("full wave", lengths.full_wave, kFeet, Length::feet);
  results.add_number("3/4 wave", lengths.three_quarter_wave, kFeet, Length::feet);
  results.add_number("1/2 wave", lengths.half_wave, kFeet, Length::feet);
  results.add_number("1/4 wave", lengths.quarter_wave, kFeet, Length::feet);
  results.add_number("1/10 wave", lengths.tenth_wave, kFeet, Length::feet);
  results.add_number("dipole leg", lengths.dipole_leg, kFeet, Length::feet);
  results.add_number("radial", lengths.radial, kFeet, Length::feet);
  return std::nullopt;
}

// The command line's labels of the screen's cables, in its order; the lengths and which
// velocity factor gives them are the screen's own (cable_lengths).
struct CableLabels {
  std::string_view quarter;
  std::string_view half;
};

constexpr std::array<CableLabels, kCableCount> kCableLabels{{
    {"RG8 quarter wave", "RG8 half wave"},
    {"RG8A quarter wave", "RG8A half wave"},
    {"RG8 FOAM quarter wave", "RG8 FOAM half wave"},
    {"RG8X quarter wave", "RG8X half wave"},
    {"RG58 quarter wave", "RG58 half wave"},
    {"RG58 FOAM quarter wave", "RG58 FOAM half wave"},
    {"RG58 A/B/C quarter wave", "RG58 A/B/C half wave"},
    {"RG213 quarter wave", "RG213 half wave"},
}};
static_assert(2 * kCableCount <= Results::kMost);

Outcome coax(Entries entries, Results& results) {
  const auto cables = cable_lengths(line_lengths(entries[0].number));
  for (std::size_t i = 0; i < kCableCount; ++i) {
    results.add_number(kCableLabels[i].quarter, cables[i].quarter_wave, kFeet, Length::feet);
  }
  for (std::size_t i = 0; i < kCableCount; ++i) {
    results.add_number(kCableLabels[i].half, cables[i].half_wave, kFeet, Length::feet);
  }
  return std::nullopt;
}

Outcome one_result(Results& results, std::string_view label, Single value, std::string_view unit) {
  results.add_number(label, value, unit);
  return std::nullopt;
}

Outcome current(Entries e, Results& r) {
  return one_result(r, "current", unknown_current(e[0].number, e[1].number), "A");
}
Outcome voltage(Entries e, Results& r) {
  return one_result(r, "voltage", unknown_voltage(e[0].number, e[1].number), "V");
}
Outcome resistance(Entries e, Results& r) {
  return one_result(r, "resistance", unknown_resistance(e[0].number, e[1].number), "ohm");
}
Outcome power_vi(Entries e, Results& r) {
  return one_result(r, "power", power_from_voltage_current(e[0].number, e[1].number), "W");
}
Outcome power_vr(Entries e, Results& r) {
  return one_result(r, "power", power_from_voltage_resistance(e[0].number, e[1].number), "W");
}
Outcome power_ir(Entries e, Results& r) {
  return one_result(r, "power", power_from_current_resistance(e[0].number, e[1].number), "W");
}
Outcome efficiency(Entries e, Results& r) {
  return one_result(r, "efficiency", efficiency_of(e[0].number, e[1].number).percentage, "%");
}
Outcome coil(Entries e, Results& r) {
  return one_result(r, "inductance",
                    coil_inductance(e[0].number, e[1].number, e[2].number).inductance, "uH");
}

Outcome horizon(Entries entries, Results& results) {
  results.add_number("maximum horizontal distance", horizon_distance(entries[0].number).distance,
                     "mi", Length::miles);
  return std::nullopt;
}

template <typename Change>
std::string with_case(std::string_view text, Change change) {
  std::string changed(text);
  std::transform(changed.begin(), changed.end(), changed.begin(),
                 [change](unsigned char c) { return static_cast<char>(change(c)); });
  return changed;
}

// The screen's own message, as a reason after the entry it is about.
std::string reason_from(std::string_view message) {
  return with_case(message, [](int c) { return std::tolower(c); });
}

Outcome colors(Entries entries, Results& results) {
  const ColorBands bands = ohms_to_bands(entries[0].text);
  if (bands.outcome != BandsOutcome::bands) {
    return Refusal{0, reason_from(message_of(bands.outcome))};
  }
  results.add_text("first band", bands.first, "");
  results.add_text("second band", bands.second, "");
  results.add_text("multiplier band", bands.multiplier, "");
  return std::nullopt;
}

// Colour names are taken in any case here; the screen's table has them in upper case.
std::string upper_case(std::string_view text) {
  return with_case(text, [](int c) { return std::toupper(c); });
}

Outcome ohms(Entries entries, Results& results) {
  const ResistorValue value = bands_to_ohms(
      upper_case(entries[0].text), upper_case(entries[1].text), upper_case(entries[2].text));
  if (value.digit1.empty()) return Refusal{0, "not a colour"};
  if (value.digit2.empty()) return Refusal{1, "not a colour"};
  if (!value.message.empty()) return Refusal{2, "not a multiplier colour (BLACK to VIOLET)"};
  results.add_text("resistor value", value.ohms(), "ohm");
  return std::nullopt;
}

constexpr Argument kFrequency{.name = "MHZ", .label = "frequency", .unit = "MHz"};
constexpr Argument kVolts{.name = "VOLTS", .label = "voltage", .unit = "V"};
constexpr Argument kAmps{.name = "AMPS", .label = "current", .unit = "A"};
constexpr Argument kOhms{.name = "OHMS", .label = "resistance", .unit = "ohm"};

constexpr std::array kFrequencyOnly{kFrequency};
constexpr std::array kVoltsOhms{kVolts, kOhms};
constexpr std::array kAmpsOhms{kAmps, kOhms};
constexpr std::array kVoltsAmps{kVolts, kAmps};
constexpr std::array kPowers{
    Argument{.name = "OUT_WATTS", .label = "output power", .unit = "W"},
    Argument{.name = "IN_WATTS", .label = "input power", .unit = "W"},
};
constexpr std::array kHeight{Argument{.name = "FEET", .label = "height", .unit = "ft"}};
constexpr std::array kResistance{kOhms};
constexpr std::array kBands{
    Argument{.name = "BAND", .label = "first band", .unit = ""},
    Argument{.name = "BAND", .label = "second band", .unit = ""},
    Argument{.name = "BAND", .label = "multiplier band", .unit = ""},
};
constexpr std::array kCoil{
    Argument{.name = "DIAMETER", .label = "diameter", .unit = "in"},
    Argument{.name = "LENGTH", .label = "length", .unit = "in"},
    Argument{.name = "TURNS", .label = "turns", .unit = ""},
};

// Every calculation of the command line, in the main menu's order.
constexpr std::array kCalculations{
    Calculation{.name = "antenna",
                .summary = "antenna element lengths for a design frequency",
                .kind = EntryKind::number,
                .arguments = kFrequencyOnly,
                .result_unit = "ft",
                .guarded = true,
                .compute = antenna},
    Calculation{.name = "coax",
                .summary = "quarter-wave and half-wave lengths of eight coaxial cables",
                .kind = EntryKind::number,
                .arguments = kFrequencyOnly,
                .result_unit = "ft",
                .guarded = true,
                .compute = coax},
    Calculation{.name = "current",
                .summary = "Ohm's law: the current",
                .kind = EntryKind::number,
                .arguments = kVoltsOhms,
                .result_unit = "A",
                .guarded = false,
                .compute = current},
    Calculation{.name = "voltage",
                .summary = "Ohm's law: the voltage",
                .kind = EntryKind::number,
                .arguments = kAmpsOhms,
                .result_unit = "V",
                .guarded = false,
                .compute = voltage},
    Calculation{.name = "resistance",
                .summary = "Ohm's law: the resistance",
                .kind = EntryKind::number,
                .arguments = kVoltsAmps,
                .result_unit = "ohm",
                .guarded = false,
                .compute = resistance},
    Calculation{.name = "power-vi",
                .summary = "power from voltage and current",
                .kind = EntryKind::number,
                .arguments = kVoltsAmps,
                .result_unit = "W",
                .guarded = false,
                .compute = power_vi},
    Calculation{.name = "power-vr",
                .summary = "power from voltage and resistance",
                .kind = EntryKind::number,
                .arguments = kVoltsOhms,
                .result_unit = "W",
                .guarded = false,
                .compute = power_vr},
    Calculation{.name = "power-ir",
                .summary = "power from current and resistance",
                .kind = EntryKind::number,
                .arguments = kAmpsOhms,
                .result_unit = "W",
                .guarded = false,
                .compute = power_ir},
    Calculation{.name = "efficiency",
                .summary = "efficiency in per cent",
                .kind = EntryKind::number,
                .arguments = kPowers,
                .result_unit = "%",
                .guarded = true,
                .compute = efficiency},
    Calculation{.name = "horizon",
                .summary = "radio horizon of a VHF/UHF antenna",
                .kind = EntryKind::number,
                .arguments = kHeight,
                .result_unit = "mi",
                .guarded = true,
                .compute = horizon},
    Calculation{.name = "colors",
                .summary = "ohms to the three resistor colour bands",
                .kind = EntryKind::text,
                .arguments = kResistance,
                .result_unit = "",
                .guarded = true,
                .compute = colors},
    Calculation{.name = "ohms",
                .summary = "three resistor colour bands to ohms",
                .kind = EntryKind::text,
                .arguments = kBands,
                .result_unit = "ohm",
                .guarded = true,
                .compute = ohms},
    Calculation{.name = "coil",
                .summary = "inductance of a single-layer air-core coil (inches)",
                .kind = EntryKind::number,
                .arguments = kCoil,
                .result_unit = "uH",
                .guarded = true,
                .compute = coil},
};

// Metres a foot, kilometres a mile, held in the wide format as near to the decimal as it goes.
Wide conversion_factor(Length length) {
  return length == Length::feet ? Wide::from_int(3048) / Wide::from_int(10000)
                                : Wide::from_int(1609344) / Wide::from_int(1000000);
}

// A converted length is smaller than a foot or at most 1.61 times a stored Single's
// miles, which the horizon's square root keeps far from the top of the range.
constexpr FaultSite kConversionSite{};

}  // namespace

std::span<const Calculation> calculations() {
  return kCalculations;
}

const Calculation* find_calculation(std::string_view name) {
  for (const Calculation& calculation : kCalculations) {
    if (calculation.name == name) return &calculation;
  }
  return nullptr;
}

void convert_to_metres(Results& results) {
  static const Wide kPerFoot = conversion_factor(Length::feet);
  static const Wide kPerMile = conversion_factor(Length::miles);
  for (Result& row : results.rows()) {
    if (row.length == Length::none) continue;
    const bool feet = row.length == Length::feet;
    row.number = store(wide(row.number) * (feet ? kPerFoot : kPerMile), kConversionSite);
    row.unit = feet ? "m" : "km";
    row.length = Length::none;
  }
}

}  // namespace quorbel::cli
