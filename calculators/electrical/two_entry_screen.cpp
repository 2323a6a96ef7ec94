#include "calculators/electrical/two_entry_screen.h"

namespace quorbel {

void write_lines(Console& console, std::span<const IndentedLine> lines) {
  for (const IndentedLine& line : lines) {
    print_indented(console, line.indent, line.text);
  }
}

Screen poll_choice(Context& context, std::span<const MenuChoice> choices) {
  for (;;) {
    context.workspace.key = context.console.poll_key();
    for (const MenuChoice& choice : choices) {
      if (choice.key == context.workspace.key) return choice.next;
    }
  }
}

void show_result(Console& console, std::string_view label, Single value, std::string_view unit) {
  show_header(console);
  console.end_line();
  console.print_text(label, Ending::stay);
  console.print_number(round2(value), Ending::stay);
  console.print_text(unit, Ending::new_line);
}

Screen run_calculation(Context& context, const TwoEntryCalculation& calculation) {
  Console& console = context.console;
  console.clear_screen();
  calculation.draw_title(console);
  const Single first = console.prompt_number(calculation.first_prompt);
  const Single second = console.prompt_number(calculation.second_prompt);
  // Computed before the header is drawn again, so a fault is reported below the entries.
  const Single result = calculation.formula(first, second);
  show_result(console, calculation.result_text, result, calculation.unit);
  return ask_again(context, calculation.sub_menu);
}

}  // namespace quorbel
