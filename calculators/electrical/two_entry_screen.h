#pragma once

#include <span>
#include <string_view>

#include "calculators/frame/frame.h"

namespace quorbel {

// What the Ohm's law and power sub-menus share: a title, three empty rows, the menu
// lines, then polling for one of the choices.
struct SubMenu {
  std::span<const IndentedLine> title;
  std::span<const IndentedLine> lines;
  std::span<const MenuChoice> choices;
};

Screen show_sub_menu(Context& context, const SubMenu& menu);

// A calculation screen of a sub-menu: two entries under its title, the quantity worked
// out from them as the calculation of `commands` that names `screen` computes it, then
// its row under the program header and the try-again choice, whose N leads back to the
// sub-menu.
struct TwoEntryCalculation {
  Screen sub_menu;
  void (*draw_title)(Console&);  // on the cleared screen, ending above the first prompt
  std::string_view first_prompt;
  std::string_view second_prompt;
  std::span<const Calculation> (*commands)();
  Screen::Function screen;
};

Screen run_calculation(Context& context, const TwoEntryCalculation& calculation);

}  // namespace quorbel
