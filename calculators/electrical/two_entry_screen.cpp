/*
 * Runs the sub-menus and two-entry screens from constant descriptions, returning the screen to
 * show next instead of calling it.
 */
#include "calculators/electrical/two_entry_screen.h"

namespace quorbel {

Screen show_sub_menu(Context& context, const SubMenu& menu) {
  Console& console = context.console;
  console.clear_screen();
  print_indented(console, menu.title);
  empty_lines(console, 3);
  print_indented(console, menu.lines);
  return poll_choice(console, menu.choices).next;
}

Screen run_calculation(Context& context, const TwoEntryCalculation& calculation) {
  Console& console = context.console;
  console.clear_screen();
  calculation.draw_title(console);
  const Single first = console.prompt_number(calculation.first_prompt);
  // Prompt order is argument order: `first` becomes entries[0] of the looked-up calculation.
  const Single second = console.prompt_number(calculation.second_prompt);
  // Computed before the header is drawn again, so a fault is reported below the entries.
  const Calculation& described = calculation_of(calculation.commands(), calculation.screen);
  Results result;
  compute_numbers(described, {first, second}, result);
  // front() relies on the calculation having described and added at least one result, as
  // two_entry_command does.
  show_result(console, 1, described.results.front(), result.values().front().number);
  return ask_again(context, calculation.sub_menu);
}

}  // namespace quorbel
