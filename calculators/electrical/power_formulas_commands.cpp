/*
 * Describes the three power calculations for the command line, and supplies the rows that the
 * interactive power screens compute with. Each row pairs an ordered list of two entries with the
 * formula that takes them in that order, wrapped by two_entry_command. All three share a single
 * result description, since they differ only in what is known. A change to a row's formula
 * therefore reaches both the command and its screen.
 */
#include <array>
#include <string>

#include "calculators/electrical/power_formulas.h"
#include "calculators/electrical/two_entry_command.h"
#include "calculators/electrical/worked_electrical.h"

namespace quorbel {

namespace {

// Each list follows the parameter order of its formula and the prompt order of its screen. Every
// parameter is a Single, so the compiler would not notice a swap: in power-vr it would turn V x V
// / R into R x R / V.
constexpr std::array kVoltsAmps{kVoltsEntry, kAmpsEntry};
constexpr std::array kVoltsOhms{kVoltsEntry, kOhmsEntry};
constexpr std::array kAmpsOhms{kAmpsEntry, kOhmsEntry};

// run_calculation shows only the first result description, so one element is enough.
constexpr std::array kPower{ResultDescription{
    .label = "power", .unit = "W", .screen_label = "THE POWER IS: ", .screen_unit = " WATTS"}};

constexpr std::string_view kPowerViExplanation =
    "power-vi: P = V x I: watts from volts and amperes.\n";

std::string explain_power_vi() {
  return with_rounding(kPowerViExplanation);
}

constexpr std::string_view kPowerVrExplanation =
    "power-vr: P = V x V / R: watts from volts and ohms; the square stays in\n"
    "the wide format and only the power is stored.\n";

std::string explain_power_vr() {
  return with_rounding(kPowerVrExplanation);
}

constexpr std::string_view kPowerIrExplanation =
    "power-ir: P = I x I x R: watts from amperes and ohms, worked out in the\n"
    "wide format and stored once.\n";

std::string explain_power_ir() {
  return with_rounding(kPowerIrExplanation);
}

// The examples work out as 12 x 3 = 36 W, 12 x 12 / 7 = about 20.57 W and 2 x 2 x 50 = 200 W. Each
// `screen` has to match the one in the TwoEntryCalculation that uses this table, or the lookup
// would not lead to the right formula.
constexpr std::array kCommands{
    Calculation{.name = "power-vi",
                .summary = "power from voltage and current",
                .kind = EntryKind::number,
                .entries = kVoltsAmps,
                .results = kPower,
                .guarded = false,
                .screen = power_voltage_current,
                .compute = two_entry_command<power_from_voltage_current>,
                .explain = explain_power_vi,
                .work = work_power_vi,
                .example = "12 3"},
    Calculation{.name = "power-vr",
                .summary = "power from voltage and resistance",
                .kind = EntryKind::number,
                .entries = kVoltsOhms,
                .results = kPower,
                .guarded = false,
                .screen = power_voltage_resistance,
                .compute = two_entry_command<power_from_voltage_resistance>,
                .explain = explain_power_vr,
                .work = work_power_vr,
                .example = "12 7"},
    Calculation{.name = "power-ir",
                .summary = "power from current and resistance",
                .kind = EntryKind::number,
                .entries = kAmpsOhms,
                .results = kPower,
                .guarded = false,
                .screen = power_current_resistance,
                .compute = two_entry_command<power_from_current_resistance>,
                .explain = explain_power_ir,
                .work = work_power_ir,
                .example = "2 50"},
};

}  // namespace

// Returns a view of static data, so callers may keep it. The screens reach it through the
// `commands` pointer in their descriptions.
std::span<const Calculation> power_formulas_commands() {
  return kCommands;
}

}  // namespace quorbel
