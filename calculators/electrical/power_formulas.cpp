/*
 * Works out electrical power from any two of voltage, current and resistance, and defines the
 * sub-menu and screens that ask for them. A menu choice leads to a screen function, which hands
 * its constant description to run_calculation. That finds the matching row of
 * power_formulas_commands, and the row's compute function comes back to one of the formulas here.
 * Each formula carries a fault site of its own, so a reported address identifies the screen.
 */
#include "calculators/electrical/power_formulas.h"

#include <array>

#include "calculators/electrical/two_entry_screen.h"
#include "calculators/frame/stored.h"
#include "numbers/wide.h"

namespace quorbel {

namespace {

constexpr std::array kTitle{
    IndentedLine{28, "POWER FORMULAS"},
    IndentedLine{20, "------------------------------"},
};

constexpr std::array kMenuLines{
    IndentedLine{23, "1 - KNOWN VOLTAGE & CURRENT"},
    IndentedLine{23, "2 - KNOWN VOLTAGE & RESISTANCE"},
    IndentedLine{23, "3 - KNOWN CURRENT & RESISTANCE"},
    IndentedLine{23, "M - MAIN MENU"},
};

constexpr std::array kMenuChoices{
    MenuChoice{"M", Screen::main_menu},        MenuChoice{"m", Screen::main_menu},
    MenuChoice{"1", power_voltage_current},    MenuChoice{"2", power_voltage_resistance},
    MenuChoice{"3", power_current_resistance},
};

// Written on the sub-menu and above the prompts of each calculation screen.
void draw_title(Console& console) {
  print_indented(console, kTitle);
  // The same gap that show_sub_menu leaves, so the first prompt starts on the row where the first
  // menu line stood.
  empty_lines(console, 3);
}

// The prompts are filled out to the width of their own screen: 28, 30 and 30.
constexpr TwoEntryCalculation kVoltageCurrent{
    .sub_menu = power_formulas,
    .draw_title = draw_title,
    .first_prompt = "ENTER THE VOLTAGE IN VOLTS: ",
    .second_prompt = "ENTER THE CURRENT IN AMPS:  ",
    .commands = power_formulas_commands,
    .screen = power_voltage_current,
};

constexpr TwoEntryCalculation kVoltageResistance{
    .sub_menu = power_formulas,
    .draw_title = draw_title,
    .first_prompt = "ENTER THE VOLTAGE IN VOLTS:   ",
    .second_prompt = "ENTER THE RESISTANCE IN OHMS: ",
    .commands = power_formulas_commands,
    .screen = power_voltage_resistance,
};

constexpr TwoEntryCalculation kCurrentResistance{
    .sub_menu = power_formulas,
    .draw_title = draw_title,
    .first_prompt = "ENTER THE CURRENT IN AMPS:    ",
    .second_prompt = "ENTER THE RESISTANCE IN OHMS: ",
    .commands = power_formulas_commands,
    .screen = power_current_resistance,
};

// Equal widths put both entries of a screen in the same column; a blank lost from either prompt
// stops the build.
static_assert(kVoltageCurrent.first_prompt.size() == 28 &&
              kVoltageCurrent.second_prompt.size() == 28);
static_assert(kVoltageResistance.first_prompt.size() == 30 &&
              kVoltageResistance.second_prompt.size() == 30);
static_assert(kCurrentResistance.first_prompt.size() == 30 &&
              kCurrentResistance.second_prompt.size() == 30);

// The calculation screens follow the sub-menu in the calculator's row.
constexpr FormulaSites kSubMenuSites{kPowerSegment};
// Numbering starts at 1 above the sub-menu's own segment 0x0009, so the three screens report 000A,
// 000B and 000C. Calling the result with 1 gives the part after the colon, as in 000A:0001.
constexpr FormulaSites kVoltageCurrentSites = kSubMenuSites.of_screen(1);
constexpr FormulaSites kVoltageResistanceSites = kSubMenuSites.of_screen(2);
constexpr FormulaSites kCurrentResistanceSites = kSubMenuSites.of_screen(3);

}  // namespace

Single power_from_voltage_current(Single voltage, Single current) {
  return stored_product(voltage, current, kVoltageCurrentSites(1));
}

// The square stays in the wide format: only the power is rounded to a Single.
Single power_from_voltage_resistance(Single voltage, Single resistance) {
  // One site serves both steps, so a zero resistance caught by divide and a power too large for
  // store report the same address, 000B:0001. With 1E+20 V and 1E+20 ohms the square is 1E+40,
  // beyond a Single, yet the quotient 1E+20 can be stored.
  const FaultSite site = kVoltageResistanceSites(1);
  return store(divide(wide(voltage) * wide(voltage), wide(resistance), site), site);
}

Single power_from_current_resistance(Single current, Single resistance) {
  const FaultSite site = kCurrentResistanceSites(1);
  // The square of a 24-bit Single needs at most 48 bits, so it is exact in the 64-bit wide
  // significand. Multiplying by the resistance can need 72 bits and may round there, before store
  // rounds again; rounding once from the exact product could give a different last digit.
  return store(wide(current) * wide(current) * wide(resistance), site);
}

Screen power_formulas(Context& context) {
  return show_sub_menu(context, {.title = kTitle, .lines = kMenuLines, .choices = kMenuChoices});
}

// kVoltageCurrent names this same function as its `screen`, which is how run_calculation picks the
// right row of the command table.
Screen power_voltage_current(Context& context) {
  return run_calculation(context, kVoltageCurrent);
}
Screen power_voltage_resistance(Context& context) {
  return run_calculation(context, kVoltageResistance);
}
Screen power_current_resistance(Context& context) {
  return run_calculation(context, kCurrentResistance);
}

}  // namespace quorbel
