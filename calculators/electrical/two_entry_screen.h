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

// The plain function of a calculation: the two entries in prompt order to the result.
using Formula = Single (*)(Single, Single);

// A calculation screen of a sub-menu: two entries under its title, the quantity worked
// out from them, then its line under the program header and the try-again choice,
// whose N leads back to the sub-menu.
struct TwoEntryCalculation {
  Screen sub_menu;
  void (*draw_title)(Console&);  // on the cleared screen, ending above the first prompt
  std::string_view first_prompt;
  std::string_view second_prompt;
  Formula formula;
  std::string_view result_text;
  std::string_view unit;
};

Screen run_calculation(Context& context, const TwoEntryCalculation& calculation);

}  // namespace quorbel
