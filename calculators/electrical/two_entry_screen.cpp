#include "calculators/electrical/two_entry_screen.h"

#include "numbers/wide.h"

namespace quorbel {

void write_lines(Console& console, std::span<const IndentedLine> lines) {
  for (const IndentedLine& line : lines) {
    print_indented(console, line.indent, line.text);
  }
}

void write_empty_lines(Console& console, int count) {
  for (int i = 0; i < count; ++i) console.end_line();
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
  reset_workspace(context.workspace);
  Console& console = context.console;
  Workspace::Electrical& values = context.workspace.electrical;
  console.clear_screen();
  calculation.draw_title(console);
  values.*calculation.first = console.prompt_number(calculation.first_prompt);
  values.*calculation.second = console.prompt_number(calculation.second_prompt);
  // Computed before the header is drawn again, so a fault is reported below the entries.
  values.*calculation.result =
      calculation.formula(values.*calculation.first, values.*calculation.second,
                          FaultSite{segment_of(calculation.screen), 1});
  show_result(console, calculation.result_text, values.*calculation.result, calculation.unit);
  return ask_again(context, calculation.sub_menu);
}

Single stored_quotient(Single dividend, Single divisor, FaultSite site) {
  return store(divide(wide(dividend), wide(divisor), site), site);
}

Single stored_product(Single a, Single b, FaultSite site) {
  return store(wide(a) * wide(b), site);
}

}  // namespace quorbel
