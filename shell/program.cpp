#include "shell/program.h"

#include <array>

#include "calculators/electrical/efficiency.h"
#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/power_formulas.h"
#include "calculators/resistor/colors_to_ohms.h"
#include "calculators/resistor/ohms_to_colors.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/antenna_design.h"
#include "calculators/rf/radio_horizon.h"
#include "calculators/rf/transmission_line.h"
#include "shell/main_menu.h"
#include "shell/startup_notice.h"

namespace quorbel {

namespace {

using ScreenFunction = Screen (*)(Context&);

struct ScreenRow {
  Screen screen;
  ScreenFunction run;
};

constexpr std::array kScreens{
    ScreenRow{Screen::startup_notice, startup_notice},
    ScreenRow{Screen::main_menu, main_menu},
    ScreenRow{Screen::ohms_law, ohms_law},
    ScreenRow{Screen::ohms_law_current, ohms_law_current},
    ScreenRow{Screen::ohms_law_voltage, ohms_law_voltage},
    ScreenRow{Screen::ohms_law_resistance, ohms_law_resistance},
    ScreenRow{Screen::power_formulas, power_formulas},
    ScreenRow{Screen::power_voltage_current, power_voltage_current},
    ScreenRow{Screen::power_voltage_resistance, power_voltage_resistance},
    ScreenRow{Screen::power_current_resistance, power_current_resistance},
    ScreenRow{Screen::efficiency, efficiency},
    ScreenRow{Screen::antenna_design, antenna_design},
    ScreenRow{Screen::transmission_line, transmission_line},
    ScreenRow{Screen::radio_horizon, radio_horizon},
    ScreenRow{Screen::air_coil, air_coil},
    ScreenRow{Screen::ohms_to_colors, ohms_to_colors},
    ScreenRow{Screen::colors_to_ohms, colors_to_ohms},
    // calculator screens
};

ScreenFunction function_of(Screen screen) {
  for (const ScreenRow& row : kScreens) {
    if (row.screen == screen) return row.run;
  }
  return main_menu;
}

}  // namespace

int run_program(Console& console, Screen first) {
  Workspace workspace;
  Context context{console, workspace};
  Screen current = first;
  try {
    for (;;) {
      console.begin_screen(segment_of(current));
      try {
        current = function_of(current)(context);
      } catch (const ArithmeticFault& fault) {
        console.fatal_error(fault.error_number(), fault.site());
      }
    }
  } catch (const ProgramEnd& end) {
    console.close();
    return end.status;
  }
}

}  // namespace quorbel
