/*
 * Runs the whole program in process on scripted keys and returns its output and exit status. Each
 * run builds its own keys, output and console, with either a recording display or a stream into a
 * string.
 */
#include "tests/scripted_run.h"

#include "shell/program.h"

namespace quorbel::testing {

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

}  // namespace quorbel::testing
