/*
 * Drives calculator screens with scripted keys against a recording display, then copies the
 * display's state into a plain result. Each screen run names the next one, and the loop follows
 * that chain until the main menu is named or a ProgramEnd is thrown. Both ways out take the same
 * snapshot.
 */
#include "calculators/frame/testkit/screen_run.h"

#include "calculators/frame/frame.h"
#include "console/console.h"

namespace quorbel::testing {

RunResult result_of(const RecordingDisplay& screen, int status) {
  RunResult result;
  result.status = status;
  for (int r = 1; r <= ScreenModel::kRows; ++r) {
    std::string text = screen.model().row_text(r);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    result.rows.push_back(text);
  }
  result.cursor_row = screen.model().row();
  result.cursor_column = screen.model().column();
  result.labels_shown = screen.labels_shown();
  result.bells = screen.bells;
  result.resistors = screen.resistors;
  return result;
}

RunResult run_screens(const Script& script, Screen first, bool keyboard_is_terminal) {
  ScriptedKeys keys(script, keyboard_is_terminal);
  RecordingDisplay display;
  Console console(keys, display);
  Context context{console};
  try {
    for (Screen current = first; current != Screen::main_menu;) {
      current = run_screen(context, current.function(), 0);
    }
  } catch (const ProgramEnd& end) {
    console.close();
    return result_of(display, end.status);
  }
  RunResult result = result_of(display, -1);
  result.at_main_menu = true;
  return result;
}

std::vector<std::string> rows(const RunResult& result, int first, int last) {
  // Rows 3 to 5 are indexes 2 to 4; `last` is already the past-the-end position.
  return {result.rows.begin() + (first - 1), result.rows.begin() + last};
}

std::string screen_text(const RunResult& result) {
  std::size_t used = result.rows.size();
  while (used > 0 && result.rows[used - 1].empty()) --used;
  std::string text;
  for (std::size_t i = 0; i < used; ++i) {
    text += result.rows[i];
    text += '\n';
  }
  return text;
}

}  // namespace quorbel::testing
