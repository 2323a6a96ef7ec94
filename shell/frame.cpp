/*
 * Helpers shared by the screens: titles and headers, rounding, one-operation formulas, the closing
 * question and the guard on a first entry. Drawing goes through the Console, while arithmetic is
 * carried in Wide and narrowed to Single only at the end.
 */
#include "shell/frame.h"

#include "numbers/wide.h"

namespace quorbel {

void reset_workspace(Workspace& workspace) {
  workspace = Workspace{};
}

void print_indented(Console& console, int indent, std::string_view text) {
  console.print_text(Console::blanks(indent), Ending::stay);
  console.print_text(text, Ending::new_line);
}

void empty_lines(Console& console, int count) {
  for (int i = 0; i < count; ++i) console.end_line();
}

void show_title(Console& console, int indent, std::string_view title, std::string_view rule) {
  console.clear_screen();
  print_indented(console, indent, title);
  print_indented(console, 20, rule);
}

void show_header(Console& console) {
  show_title(console, 20, "    ARVENDO's QUORBEL", "______________________________");
}

Single round2(Single x) {
  // Carried in the wide format: x * 100 always fits, and the result never overflows.
  const Wide hundred = Wide::from_int(100);
  // Adding a half before the floor sends ties upward for both signs: 0.125 gives 13 and so 0.13,
  // -0.125 gives -12 and so -0.12.
  const Wide s = wide(x) * hundred + Wide::from(0.5f);
  return (s.floor() / hundred).to_single();
}

Single stored_quotient(Single dividend, Single divisor, FaultSite site) {
  // Division and store get the same `site`, as either step may fault.
  return store(divide(wide(dividend), wide(divisor), site), site);
}

Single stored_product(Single a, Single b, FaultSite site) {
  return store(wide(a) * wide(b), site);
}

Screen ask_again(Context& context, Screen retry) {
  Console& console = context.console;
  console.end_line();
  console.print_text("N - TRY AGAIN", Ending::new_line);
  console.print_text("M - MAIN MENU", Ending::new_line);
  for (;;) {
    // The key stays in the workspace after the return; any other key just polls again.
    context.workspace.key = console.poll_key();
    const std::string& key = context.workspace.key;
    if (key == "N" || key == "n") return retry;
    if (key == "M" || key == "m") return Screen::main_menu;
  }
}

bool passes_guard(Single first_entry) {
  return first_entry > 0;
}
// Compares text, not value: "00" or an empty entry goes on, whereas the numeric form stops zero
// and negatives alike.
bool passes_guard(const std::string& first_entry) {
  return first_entry != "0";
}

}  // namespace quorbel
