#pragma once

#include "console/console.h"
#include "shell/screen.h"

namespace quorbel {

// Runs the screen loop from `first` until the program ends; returns the exit status.
int run_program(Console& console, Screen first = Screen::startup_notice);

}  // namespace quorbel
