#pragma once

#include <string_view>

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

// `indent` blanks, then `text`, then the line end: the lines of titles and menus.
void print_indented(Console& console, int indent, std::string_view text);
void empty_lines(Console& console, int count);

// A screen's own title instead of the header: clears the screen, then `indent` blanks
// and the title, and 20 blanks and the rule under it.
void show_title(Console& console, int indent, std::string_view title, std::string_view rule);

// x rounded to two decimals, halves upward: floor(x * 100 + 0.5) / 100.
Single round2(Single x);

// A one-operation formula on two Singles, stored once as a Single at `site`.
Single stored_quotient(Single dividend, Single divisor, FaultSite site);
Single stored_product(Single a, Single b, FaultSite site);

// "N - TRY AGAIN" / "M - MAIN MENU": N or n yields `retry`, M or m the main menu.
Screen ask_again(Context& context, Screen retry);

// The guard on a screen's first entry: true when the screen goes on.
bool passes_guard(Single first_entry);
bool passes_guard(const std::string& first_entry);

// Shown above a guarded first entry.
inline constexpr const char* kMainMenuHint = "0 for MAIN MENU";

}  // namespace quorbel
