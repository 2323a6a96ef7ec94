/*
 * Draws the parts that screens share, from titles and result rows to the closing menu, and runs a
 * screen with its arithmetic faults caught. Output goes to the console in sequence, so the order
 * of calls decides which row a text lands on. A screen function returns the screen that follows,
 * and run_screen hands that back to its caller.
 */
#include "calculators/frame/frame.h"

#include <array>

namespace quorbel {

void print_indented(Console& console, int indent, std::string_view text) {
  console.print_text(Console::blanks(indent), Ending::stay);
  console.print_text(text, Ending::new_line);
}

void print_indented(Console& console, std::span<const IndentedLine> lines) {
  for (const IndentedLine& line : lines) print_indented(console, line.indent, line.text);
}

void empty_lines(Console& console, int count) {
  for (int i = 0; i < count; ++i) console.end_line();
}

void show_title(Console& console, int indent, std::string_view title, std::string_view rule) {
  console.clear_screen();
  print_indented(console, indent, title);
  // The rule keeps its 20 blanks whatever the title's indent.
  print_indented(console, 20, rule);
}

void show_header(Console& console) {
  // The title's own four blanks add to the indent, so it starts in column 25 and the rule in
  // column 21.
  show_title(console, 20, "    ARVENDO's QUORBEL", "______________________________");
}

void print_result(Console& console, std::string_view label, Single value, std::string_view unit) {
  console.print_text(label, Ending::stay);
  // Rounding happens here, so callers pass the stored value: 2.346 is shown as 2.35.
  console.print_number(round2(value), Ending::stay);
  console.print_text(unit, Ending::new_line);
}

void show_result(Console& console, int empty_rows, std::string_view label, Single value,
                 std::string_view unit) {
  show_header(console);
  empty_lines(console, empty_rows);
  print_result(console, label, value, unit);
}

void print_result(Console& console, const ResultDescription& result, Single value) {
  print_result(console, result.screen_label, value, result.screen_unit);
}

void show_result(Console& console, int empty_rows, const ResultDescription& result, Single value) {
  show_result(console, empty_rows, result.screen_label, value, result.screen_unit);
}

Screen run_screen(Context& context, Screen::Function run, std::uint16_t segment) {
  context.console.begin_screen(segment);
  try {
    return run(context);
  } catch (const ArithmeticFault& fault) {
    // This branch yields no screen and relies on fatal_error not returning. Exceptions other than
    // ArithmeticFault pass through to the caller.
    context.console.fatal_error(fault.error_number(), fault.site());
  }
}

Screen ask_again(Context& context, Screen retry) {
  Console& console = context.console;
  console.end_line();
  console.print_text("N - TRY AGAIN", Ending::new_line);
  console.print_text("M - MAIN MENU", Ending::new_line);
  // Both cases of each letter are listed because poll_choice compares keys exactly.
  const std::array<MenuChoice, 4> choices{{
      {.key = "N", .next = retry},
      {.key = "n", .next = retry},
      {.key = "M", .next = Screen::main_menu},
      {.key = "m", .next = Screen::main_menu},
  }};
  // poll_choice returns a reference into the local array, so `next` is copied out before the array
  // goes away.
  return poll_choice(console, choices).next;
}

void offer_main_menu(Console& console) {
  console.print_text(kMainMenuHint, Ending::new_line);
  empty_lines(console, 2);
}

}  // namespace quorbel
