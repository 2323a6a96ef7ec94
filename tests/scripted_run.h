#pragma once

#include <string_view>

#include "calculators/frame/testkit/screen_run.h"
#include "console/console.h"
#include "console/stream_output.h"
#include "console/testkit/console_fakes.h"
#include "shell/program.h"

// Whole runs of the program, scripted in-process: the screens and the exit status.
namespace quorbel::testing {

// Runs the program from `first` on a scripted screen.
RunResult run_scripted(const Script& script, Screen first = startup_notice,
                       bool keyboard_is_terminal = true);
// Runs the program with redirected input and output.
RunResult run_redirected(std::string_view input, Screen first = startup_notice);

}  // namespace quorbel::testing
