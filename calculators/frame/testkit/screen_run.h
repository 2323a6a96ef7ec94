#pragma once

#include <string>
#include <vector>

#include "calculators/frame/screen.h"
#include "console/testkit/console_fakes.h"

// Scripted runs of calculator screens, and the facts a test reads from a run.
namespace quorbel::testing {

struct RunResult {
  int status = -1;  // the exit status; -1 while the program goes on (at the main menu)
  std::vector<std::string> rows;  // 25 rows, trailing blanks removed
  int cursor_row = 0;
  int cursor_column = 0;
  int bells = 0;
  bool labels_shown = false;
  std::vector<std::string> resistors;  // the resistors the screens named, in order
  std::string output;                  // redirected output
  bool at_main_menu = false;           // the screens returned to the main menu
};

// What `screen` shows, with the exit status of the run.
RunResult result_of(const RecordingDisplay& screen, int status);

// Runs `first` and the screens it leads to on a scripted screen, until one returns to
// the main menu or the program ends (the script's end, a break, a run-time error).
// Faults are located in segment 0: the calculator table, above the frame, numbers the
// screens, and a formula's fault carries its own segment.
RunResult run_screens(const Script& script, Screen first, bool keyboard_is_terminal = true);

// The rows from `first` to `last` (1-based, inclusive).
std::vector<std::string> rows(const RunResult& result, int first, int last);
// The whole screen as one text, rows joined with line feeds, trailing empty rows dropped.
std::string screen_text(const RunResult& result);

}  // namespace quorbel::testing
