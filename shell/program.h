#pragma once

#include "calculators/frame/screen.h"
#include "console/console.h"
#include "shell/startup_notice.h"

namespace quorbel {

// Runs the screen loop from `first` until the program ends; returns the exit status.
int run_program(Console& console, Screen first = startup_notice);

}  // namespace quorbel
