#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/stream_output.h"
#include "console/testkit/console_fakes.h"
#include "shell/program.h"

// Whole runs of the program, scripted in-process: the screens and the exit status.
namespace quorbel::testing {

struct RunResult {
  int status = -1;
  std::vector<std::string> rows;  // 25 rows, trailing blanks removed
  int cursor_row = 0;
  int cursor_column = 0;
  int bells = 0;
  bool labels_shown = false;
  std::vector<std::string> resistors;  // the resistors the screens named, in order
  std::string output;                  // redirected output
};

// Runs the program from `first` on a scripted screen.
RunResult run_scripted(const Script& script, Screen first = startup_notice,
                       bool keyboard_is_terminal = true);
// Runs the program with redirected input and output.
RunResult run_redirected(std::string_view input, Screen first = startup_notice);

// The rows from `first` to `last` (1-based, inclusive).
std::vector<std::string> rows(const RunResult& result, int first, int last);
// The whole screen as one text, rows joined with line feeds, trailing empty rows dropped.
std::string screen_text(const RunResult& result);

}  // namespace quorbel::testing
