#include "calculators/electrical/power_formulas.h"

#include <array>

#include "calculators/electrical/two_entry_screen.h"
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
    MenuChoice{"M", Screen::main_menu},
    MenuChoice{"m", Screen::main_menu},
    MenuChoice{"1", Screen::power_voltage_current},
    MenuChoice{"2", Screen::power_voltage_resistance},
    MenuChoice{"3", Screen::power_current_resistance},
};

// Written on the sub-menu and above the prompts of each calculation screen.
void draw_title(Console& console) {
  write_lines(console, kTitle);
  empty_lines(console, 3);
}

// The square stays in the wide format: only the power is rounded to a Single.
Single stored_square_over(Single value, Single divisor, FaultSite site) {
  return store(divide(wide(value) * wide(value), wide(divisor), site), site);
}

Single stored_square_times(Single value, Single factor, FaultSite site) {
  return store(wide(value) * wide(value) * wide(factor), site);
}

// The prompts are filled out to the width of their own screen: 28, 30 and 30.
constexpr TwoEntryCalculation kVoltageCurrent{
    Screen::power_voltage_current,
    Screen::power_formulas,
    draw_title,
    "ENTER THE VOLTAGE IN VOLTS: ",
    &Workspace::Electrical::voltage,
    "ENTER THE CURRENT IN AMPS:  ",
    &Workspace::Electrical::current,
    stored_product,
    &Workspace::Electrical::power,
    "THE POWER IS: ",
    " WATTS",
};

constexpr TwoEntryCalculation kVoltageResistance{
    Screen::power_voltage_resistance,
    Screen::power_formulas,
    draw_title,
    "ENTER THE VOLTAGE IN VOLTS:   ",
    &Workspace::Electrical::voltage,
    "ENTER THE RESISTANCE IN OHMS: ",
    &Workspace::Electrical::resistance,
    stored_square_over,
    &Workspace::Electrical::power,
    "THE POWER IS: ",
    " WATTS",
};

constexpr TwoEntryCalculation kCurrentResistance{
    Screen::power_current_resistance,
    Screen::power_formulas,
    draw_title,
    "ENTER THE CURRENT IN AMPS:    ",
    &Workspace::Electrical::current,
    "ENTER THE RESISTANCE IN OHMS: ",
    &Workspace::Electrical::resistance,
    stored_square_times,
    &Workspace::Electrical::power,
    "THE POWER IS: ",
    " WATTS",
};

static_assert(kVoltageCurrent.first_prompt.size() == 28 &&
              kVoltageCurrent.second_prompt.size() == 28);
static_assert(kVoltageResistance.first_prompt.size() == 30 &&
              kVoltageResistance.second_prompt.size() == 30);
static_assert(kCurrentResistance.first_prompt.size() == 30 &&
              kCurrentResistance.second_prompt.size() == 30);

}  // namespace

Screen power_formulas(Context& context) {
  reset_workspace(context.workspace);
  Console& console = context.console;
  console.clear_screen();
  draw_title(console);
  write_lines(console, kMenuLines);
  return poll_choice(context, kMenuChoices);
}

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
