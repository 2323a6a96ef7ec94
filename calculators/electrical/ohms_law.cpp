/*
 * Provides the Ohm's law sub-menu, its three calculation screens and the formulas for current,
 * voltage and resistance. A menu choice leads to a screen function, which hands its own constant
 * description to run_calculation. The formulas pass a site to the store of their result, so the
 * address in a fault tells which of them failed.
 */
#include "calculators/electrical/ohms_law.h"

#include <array>

#include "calculators/electrical/two_entry_screen.h"
#include "calculators/frame/stored.h"

namespace quorbel {

namespace {

constexpr std::array kMenuTitle{
    IndentedLine{20, "        OHM'S LAW"},
    IndentedLine{20, "_____________________________"},
};

constexpr std::array kMenuLines{
    IndentedLine{26, "1 - UNKNOWN CURRENT"},
    IndentedLine{26, "2 - UNKNOWN VOLTAGE"},
    IndentedLine{26, "3 - UNKNOWN RESISTANCE"},
    IndentedLine{26, "M - MAIN MENU"},
};

constexpr std::array kMenuChoices{
    MenuChoice{"1", ohms_law_current},    MenuChoice{"2", ohms_law_voltage},
    MenuChoice{"3", ohms_law_resistance}, MenuChoice{"M", Screen::main_menu},
    MenuChoice{"m", Screen::main_menu},
};

// The screen is cleared twice on purpose: show_header clears it again.
void draw_title(Console& console) {
  show_header(console);
  // Below the two header rows, three empty lines put the first prompt on row 6.
  empty_lines(console, 3);
}

// The prompts are filled out to the width of their own screen: 30, 30 and 28.
constexpr TwoEntryCalculation kCurrent{
    .sub_menu = ohms_law,
    .draw_title = draw_title,
    .first_prompt = "ENTER THE VOLTAGE IN VOLTS:   ",
    .second_prompt = "ENTER THE RESISTANCE IN OHMS: ",
    .commands = ohms_law_commands,
    .screen = ohms_law_current,
};

constexpr TwoEntryCalculation kVoltage{
    .sub_menu = ohms_law,
    .draw_title = draw_title,
    .first_prompt = "ENTER THE CURRENT IN AMPS:    ",
    .second_prompt = "ENTER THE RESISTANCE IN OHMS: ",
    .commands = ohms_law_commands,
    .screen = ohms_law_voltage,
};

// The voltage is asked first because it is the dividend: 6 and 3 give 2 ohms.
constexpr TwoEntryCalculation kResistance{
    .sub_menu = ohms_law,
    .draw_title = draw_title,
    .first_prompt = "ENTER THE VOLTAGE IN VOLTS: ",
    .second_prompt = "ENTER THE CURRENT IN AMPS:  ",
    .commands = ohms_law_commands,
    .screen = ohms_law_resistance,
};

// Prompts of one screen must be equally long so that both entries start in the same column. New
// wording with a different length stops the build here.
static_assert(kCurrent.first_prompt.size() == 30 && kCurrent.second_prompt.size() == 30);
static_assert(kVoltage.first_prompt.size() == 30 && kVoltage.second_prompt.size() == 30);
static_assert(kResistance.first_prompt.size() == 28 && kResistance.second_prompt.size() == 28);

// The calculation screens follow the sub-menu in the calculator's row.
constexpr FormulaSites kSubMenuSites{kOhmsLawSegment};
// The argument counts segments on from the sub-menu's 0005: current reports at 0006, voltage at
// 0007 and resistance at 0008. Renumbering would change addresses that users may have noted.
constexpr FormulaSites kCurrentSites = kSubMenuSites.of_screen(1);
constexpr FormulaSites kVoltageSites = kSubMenuSites.of_screen(2);
constexpr FormulaSites kResistanceSites = kSubMenuSites.of_screen(3);

}  // namespace

Single unknown_current(Single voltage, Single resistance) {
  return stored_quotient(voltage, resistance, kCurrentSites(1));
}

// A zero factor is no fault here and gives 0; a product such as 1E+20 x 1E+20 lies beyond a Single
// and raises one at 0007:0001.
Single unknown_voltage(Single current, Single resistance) {
  return stored_product(current, resistance, kVoltageSites(1));
}

// A zero current raises a division by zero, but zero over zero is reported as an overflow.
Single unknown_resistance(Single voltage, Single current) {
  return stored_quotient(voltage, current, kResistanceSites(1));
}

Screen ohms_law(Context& context) {
  return show_sub_menu(context,
                       {.title = kMenuTitle, .lines = kMenuLines, .choices = kMenuChoices});
}

Screen ohms_law_current(Context& context) {
  return run_calculation(context, kCurrent);
}
Screen ohms_law_voltage(Context& context) {
  return run_calculation(context, kVoltage);
}
Screen ohms_law_resistance(Context& context) {
  return run_calculation(context, kResistance);
}

}  // namespace quorbel
