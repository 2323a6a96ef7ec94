/*
 * Gathers the three forms of Ohm's law into one constant table, with a row for each unknown
 * quantity. A row ties two entries to the formula, the wording of the result, the interactive
 * screen, the explanation and the worked solution. The formula runs through two_entry_command,
 * which hands it the entries by position, so a row's entry list and its formula have to agree on
 * order.
 */
#include <array>
#include <string>

#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/two_entry_command.h"
#include "calculators/electrical/worked_electrical.h"

namespace quorbel {

namespace {

// Order carries meaning: two_entry_command passes entries[0] and entries[1] to the formula as its
// first and second argument, so the current is worked out from volts, then ohms.
constexpr std::array kVoltsOhms{kVoltsEntry, kOhmsEntry};
constexpr std::array kAmpsOhms{kAmpsEntry, kOhmsEntry};
constexpr std::array kVoltsAmps{kVoltsEntry, kAmpsEntry};

// The number brings its own blank or minus sign in front and a blank behind, hence two blanks on
// screen around 2 but "IS: -.03" for a negative result.
constexpr std::array kCurrent{ResultDescription{
    .label = "current", .unit = "A", .screen_label = "THE CURRENT IS: ", .screen_unit = " AMPS"}};
constexpr std::array kVoltage{ResultDescription{
    .label = "voltage", .unit = "V", .screen_label = "THE VOLTAGE IS: ", .screen_unit = " VOLTS"}};
constexpr std::array kResistance{ResultDescription{.label = "resistance",
                                                   .unit = "ohm",
                                                   .screen_label = "THE RESISTANCE IS: ",
                                                   .screen_unit = " OHMS"}};

constexpr std::string_view kCurrentExplanation =
    "current: Ohm's law, I = V / R: amperes from volts and ohms, one division.\n";

std::string explain_current() {
  return with_rounding(kCurrentExplanation);
}

constexpr std::string_view kVoltageExplanation =
    "voltage: Ohm's law, V = I x R: volts from amperes and ohms, one product.\n";

std::string explain_voltage() {
  return with_rounding(kVoltageExplanation);
}

constexpr std::string_view kResistanceExplanation =
    "resistance: Ohm's law, R = V / I: ohms from volts and amperes, one\n"
    "division.\n";

std::string explain_resistance() {
  return with_rounding(kResistanceExplanation);
}

// run_calculation looks a row up by its `screen`, so that field must name the screen whose prompts
// ask for these entries in this order. The resistance example, 5 V and 2 A, gives 2.5 ohms.
constexpr std::array kCommands{
    Calculation{.name = "current",
                .summary = "Ohm's law: the current",
                .kind = EntryKind::number,
                .entries = kVoltsOhms,
                .results = kCurrent,
                .guarded = false,
                .screen = ohms_law_current,
                .compute = two_entry_command<unknown_current>,
                .explain = explain_current,
                .work = work_current,
                .example = "12 4k7"},
    Calculation{.name = "voltage",
                .summary = "Ohm's law: the voltage",
                .kind = EntryKind::number,
                .entries = kAmpsOhms,
                .results = kVoltage,
                .guarded = false,
                .screen = ohms_law_voltage,
                .compute = two_entry_command<unknown_voltage>,
                .explain = explain_voltage,
                .work = work_voltage,
                .example = "2m 470"},
    Calculation{.name = "resistance",
                .summary = "Ohm's law: the resistance",
                .kind = EntryKind::number,
                .entries = kVoltsAmps,
                .results = kResistance,
                .guarded = false,
                .screen = ohms_law_resistance,
                .compute = two_entry_command<unknown_resistance>,
                .explain = explain_resistance,
                .work = work_resistance,
                .example = "5 2"},
};

}  // namespace

// The span stays valid after the return because kCommands has static storage.
std::span<const Calculation> ohms_law_commands() {
  return kCommands;
}

}  // namespace quorbel
