#include "shell/frame.h"

#include "console/wide.h"

namespace quorbel {

void reset_workspace(Workspace& workspace) { workspace = Workspace{}; }

void show_header(Console& console) {
  console.clear_screen();
  console.print_text(Console::blanks(20), Ending::stay);
  console.print_text("    ARVENDO's QUORBEL", Ending::new_line);
  console.print_text(Console::blanks(20), Ending::stay);
  console.print_text("______________________________", Ending::new_line);
}

Single round2(Single x) {
  // Carried in the wide format: x * 100 always fits, and the result never overflows.
  const Wide hundred = Wide::from_int(100);
  const Wide s = wide(x) * hundred + Wide::from(0.5f);
  return (s.floor() / hundred).to_single();
}

Screen ask_again(Context& context, Screen retry) {
  Console& console = context.console;
  console.end_line();
  console.print_text("N - TRY AGAIN", Ending::new_line);
  console.print_text("M - MAIN MENU", Ending::new_line);
  for (;;) {
    context.workspace.key = console.poll_key();
    const std::string& key = context.workspace.key;
    if (key == "N" || key == "n") return retry;
    if (key == "M" || key == "m") return Screen::main_menu;
  }
}

bool passes_guard(Single first_entry) { return first_entry > 0; }
bool passes_guard(const std::string& first_entry) { return first_entry != "0"; }

}  // namespace quorbel
