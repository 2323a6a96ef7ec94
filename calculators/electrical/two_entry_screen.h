#pragma once

#include <span>
#include <string_view>

#include "shell/frame.h"

namespace quorbel {

// The pieces that the electrical sub-menus and their two-entry calculation screens share.

// A line of a title or a menu: `indent` blanks, then the text.
struct IndentedLine {
  int indent;
  std::string_view text;
};

// A key of a sub-menu and the screen it leads to.
struct MenuChoice {
  std::string_view key;
  Screen next;
};

void write_lines(Console& console, std::span<const IndentedLine> lines);

// Polls until a key of `choices` arrives (compared in table order) and yields its screen.
Screen poll_choice(Context& context, std::span<const MenuChoice> choices);

// The result under the program header: an empty row, then label, rounded value, unit.
void show_result(Console& console, std::string_view label, Single value, std::string_view unit);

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
