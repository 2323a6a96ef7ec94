#include "shell/main_menu.h"

#include <array>
#include <optional>
#include <string_view>

namespace quorbel {

namespace {

struct MenuRow {
  int indent;
  std::string_view text;
};

constexpr std::array kMenuRows{
    MenuRow{23, "    ARVENDO's QUORBEL"},
    MenuRow{23, "------------------------------"},
    MenuRow{26, "1 - ANTENNA DESIGN MATH"},
    MenuRow{26, "2 - TRANSMISSION LINE MATH"},
    MenuRow{26, "3 - OHM'S LAW"},
    MenuRow{26, "4 - POWER FORMULAS"},
    MenuRow{26, "5 - EFFICIENCY FORMULA"},
    MenuRow{26, "6 - RADIO HORIZON"},
    MenuRow{26, "7 - OHMS TO RESISTOR COLORS"},
    MenuRow{26, "8 - COLOR CODES TO OHMS"},
    MenuRow{26, "9 - AIR COIL INDUCTANCE"},
    MenuRow{26, "X - FINISHED USING"},
};

struct MenuKey {
  std::string_view key;
  std::optional<Screen> next;  // none: the end of the program
};

constexpr std::array kMenuKeys{
    MenuKey{"1", Screen::antenna_design},
    MenuKey{"2", Screen::transmission_line},
    MenuKey{"3", Screen::ohms_law},
    MenuKey{"4", Screen::power_formulas},
    MenuKey{"5", Screen::efficiency},
    MenuKey{"6", Screen::radio_horizon},
    MenuKey{"7", Screen::ohms_to_colors},
    MenuKey{"8", Screen::colors_to_ohms},
    MenuKey{"9", Screen::air_coil},
    // calculator keys
    MenuKey{"X", std::nullopt},
    MenuKey{"x", std::nullopt},
};

}  // namespace

Screen main_menu(Context& context) {
  reset_workspace(context.workspace);
  Console& console = context.console;
  console.clear_screen();
  console.end_line();
  console.end_line();
  for (const MenuRow& row : kMenuRows) {
    print_indented(console, row.indent, row.text);
  }
  for (;;) {
    context.workspace.key = console.poll_key();
    for (const MenuKey& choice : kMenuKeys) {
      if (choice.key != context.workspace.key) continue;
      if (!choice.next) console.end_program();
      return *choice.next;
    }
  }
}

}  // namespace quorbel
