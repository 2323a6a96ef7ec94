#pragma once

#include "console/console.h"
#include "shell/screen.h"
#include "shell/workspace.h"

namespace quorbel {

// What every screen works with: the console and the working values.
struct Context {
  Console& console;
  Workspace& workspace;
};

void reset_workspace(Workspace& workspace);

// Clears the screen and draws the program's two-line header; cursor at row 3, column 1.
void show_header(Console& console);

// x rounded to two decimals, halves upward: floor(x * 100 + 0.5) / 100.
Single round2(Single x);

// "N - TRY AGAIN" / "M - MAIN MENU": N or n yields `retry`, M or m the main menu.
Screen ask_again(Context& context, Screen retry);

// The guard on a screen's first entry: true when the screen goes on.
bool passes_guard(Single first_entry);
bool passes_guard(const std::string& first_entry);

// Shown above a guarded first entry.
inline constexpr const char* kMainMenuHint = "0 for MAIN MENU";

}  // namespace quorbel
