#include "tests/scripted_run.h"

#include "shell/program.h"

namespace quorbel::testing {

namespace {

RunResult result_of(const RecordingDisplay& screen, int status) {
  RunResult result;
  result.status = status;
  for (int r = 1; r <= ScreenModel::kRows; ++r) {
    std::string text = screen.model().row_text(r);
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

}  // namespace

RunResult run_scripted(const Script& script, Screen first, bool keyboard_is_terminal) {
  ScriptedKeys keys(script, keyboard_is_terminal);
  RecordingDisplay display;
  Console console(keys, display);
  return result_of(display, run_program(console, first));
}

RunResult run_redirected(std::string_view input, Screen first) {
  Script script;
  script.type(input);
  ScriptedKeys keys(script, false);
  StringSink sink;
  StreamOutput output(sink);
  Console console(keys, output);
  const int status = run_program(console, first);
  RunResult result;
  result.status = status;
  result.output = sink.text;
  return result;
}

std::vector<std::string> rows(const RunResult& result, int first, int last) {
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
