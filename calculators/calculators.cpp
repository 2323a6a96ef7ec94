/*
 * Keeps the one table that ties each main-menu key to its screens, its error-address segment and
 * its command-line calculations. A second, smaller table is derived from it at compile time for
 * the screens, with the command-line part cut away. Name lookups walk the full table, while
 * segment lookups walk the smaller one. Both tables are constant, so nothing has to be set up
 * before the first call.
 */
#include "calculators/calculators.h"

#include <algorithm>

#include "calculators/electrical/efficiency.h"
#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/power_formulas.h"
#include "calculators/resistor/colors_to_ohms.h"
#include "calculators/resistor/ohms_to_colors.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/antenna_design.h"
#include "calculators/rf/measurement_commands.h"
#include "calculators/rf/radio_horizon.h"
#include "calculators/rf/transmission_line.h"

namespace quorbel {

namespace {

// A new calculator is its own files (its plain function, screens and description), their
// header included here, and one row.
constexpr std::array kCalculators{
    Calculator{.key = "1",
               .menu_line = "1 - ANTENNA DESIGN MATH",
               .first_segment = kAntennaSegment,
               .screens = {antenna_design},
               .commands = antenna_design_commands},
    Calculator{.key = "2",
               .menu_line = "2 - TRANSMISSION LINE MATH",
               .first_segment = kTransmissionLineSegment,
               .screens = {transmission_line},
               .commands = transmission_line_commands},
    Calculator{.key = "3",
               .menu_line = "3 - OHM'S LAW",
               .first_segment = kOhmsLawSegment,
               .screens = {ohms_law, ohms_law_current, ohms_law_voltage, ohms_law_resistance},
               .commands = ohms_law_commands},
    Calculator{.key = "4",
               .menu_line = "4 - POWER FORMULAS",
               .first_segment = kPowerSegment,
               .screens = {power_formulas, power_voltage_current, power_voltage_resistance,
                           power_current_resistance},
               .commands = power_formulas_commands},
    Calculator{.key = "5",
               .menu_line = "5 - EFFICIENCY FORMULA",
               .first_segment = kEfficiencySegment,
               .screens = {efficiency},
               .commands = efficiency_commands},
    Calculator{.key = "6",
               .menu_line = "6 - RADIO HORIZON",
               .first_segment = kRadioHorizonSegment,
               .screens = {radio_horizon},
               .commands = radio_horizon_commands},
    Calculator{.key = "7",
               .menu_line = "7 - OHMS TO RESISTOR COLORS",
               .first_segment = kOhmsToColorsSegment,
               .screens = {ohms_to_colors},
               .commands = ohms_to_colors_commands},
    Calculator{.key = "8",
               .menu_line = "8 - COLOR CODES TO OHMS",
               .first_segment = kColorsToOhmsSegment,
               .screens = {colors_to_ohms},
               .commands = colors_to_ohms_commands},
    Calculator{.key = "9",
               .menu_line = "9 - AIR COIL INDUCTANCE",
               .first_segment = kAirCoilSegment,
               .screens = {air_coil},
               .commands = air_coil_commands},
    Calculator{.key = "",
               .menu_line = "",
               .first_segment = 0,
               .screens = {},
               .commands = measurement_commands},
};

// Stands in for a row's own `commands`, so callers can still call the pointer and get an empty
// span.
std::span<const Calculation> no_commands() {
  return {};
}

// A calculator of the command line only has no key, and no screens. (A function's
// address compared with null is no constant expression where the sanitizers keep null
// checks, so the key tells.)
constexpr bool has_screens(const Calculator& calculator) {
  return !calculator.key.empty();
}

// Copied from the table when compiled, so that the table itself, and with it every
// calculation's description, is linked only where calculators() is called.
constexpr auto kScreenCalculators = [] {
  // The size comes from the same test that the loop below applies, so the rows filled match the
  // rows allotted: ten rows in the table, one without a key, give nine.
  std::array<Calculator, std::count_if(kCalculators.begin(), kCalculators.end(), has_screens)>
      rows{};
  auto row = rows.begin();
  for (const Calculator& calculator : kCalculators) {
    if (!has_screens(calculator)) continue;
    *row = calculator;
    // Must follow the copy, which would otherwise put back the pointer that ties this table to the
    // calculation descriptions.
    row->commands = no_commands;
    ++row;
  }
  return rows;
}();

// Counts the filled slots, which works as a loop bound only while they stand at the front: with
// {a, null, b} the count is 2 and b would never be reached.
std::uint16_t screen_count(const Calculator& calculator) {
  std::uint16_t count = 0;
  for (Screen::Function screen : calculator.screens) count += screen != nullptr ? 1 : 0;
  return count;
}

}  // namespace

std::span<const Calculator> calculators() {
  return kCalculators;
}

std::span<const Calculator> screen_calculators() {
  return kScreenCalculators;
}

// The result points into the span that `commands` returns, so those descriptions must outlive the
// call. If two calculations shared a name, the earlier row would win.
const Calculation* find_calculation(std::string_view name) {
  for (const Calculator& calculator : kCalculators) {
    for (const Calculation& calculation : calculator.commands()) {
      if (calculation.name == name) return &calculation;
    }
  }
  return nullptr;
}

// For example, ohms_law_voltage is at index 2 of a row whose first segment is 5, so its segment is
// 7. Reordering a row's screens therefore changes their error addresses.
std::uint16_t calculator_segment(Screen::Function screen) {
  for (const Calculator& calculator : kScreenCalculators) {
    // Stopping at the filled slots keeps a null `screen` from matching an empty one, so null gives
    // 0.
    for (std::uint16_t i = 0; i < screen_count(calculator); ++i) {
      if (calculator.screens[i] == screen) return calculator.first_segment + i;
    }
  }
  return 0;
}

}  // namespace quorbel
