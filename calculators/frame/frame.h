#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calculators/frame/command.h"
#include "calculators/frame/guard.h"
#include "calculators/frame/screen.h"
#include "console/console.h"
#include "numbers/cents.h"
#include "numbers/single.h"

namespace quorbel {

// What every screen works with.
struct Context {
  Console& console;
};

// Runs one screen, whose `segment` locates its faults; a formula's fault ends the program
// with the run-time error report.
Screen run_screen(Context& context, Screen::Function run, std::uint16_t segment);

// Clears the screen and draws the program's two-line header; cursor at row 3, column 1.
void show_header(Console& console);

// `indent` blanks, then `text`, then the line end: the lines of titles and menus.
void print_indented(Console& console, int indent, std::string_view text);

struct IndentedLine {
  int indent;
  std::string_view text;
};
void print_indented(Console& console, std::span<const IndentedLine> lines);

void empty_lines(Console& console, int count);

// A screen's own title instead of the header: clears the screen, then `indent` blanks
// and the title, and 20 blanks and the rule under it.
void show_title(Console& console, int indent, std::string_view title, std::string_view rule);

// A result row: the label, the value rounded to two decimals, the unit, the line end.
void print_result(Console& console, std::string_view label, Single value, std::string_view unit);

// A result row with the screen's label and unit of its description.
void print_result(Console& console, const ResultDescription& result, Single value);

// A result alone under the program header, below `empty_rows` empty rows.
void show_result(Console& console, int empty_rows, std::string_view label, Single value,
                 std::string_view unit);
void show_result(Console& console, int empty_rows, const ResultDescription& result, Single value);

// Polls until a key of `choices` arrives, compared exactly in table order, and returns
// its row. Every other key, and no key, is ignored.
template <typename Choices>
const auto& poll_choice(Console& console, const Choices& choices) {
  for (;;) {
    const Key key = console.poll_key();
    for (const auto& choice : choices) {
      if (choice.key == key) return choice;
    }
  }
}

// A key of a menu and the screen it leads to.
struct MenuChoice {
  std::string_view key;
  Screen next;
};

// "N - TRY AGAIN" / "M - MAIN MENU": N or n yields `retry`, M or m the main menu.
Screen ask_again(Context& context, Screen retry);

// Shown above a guarded first entry.
inline constexpr const char* kMainMenuHint = "0 for MAIN MENU";

// The hint and the two empty rows between it and the guarded first entry.
void offer_main_menu(Console& console);

}  // namespace quorbel
