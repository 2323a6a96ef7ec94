#include "shell/program.h"

#include <array>
#include <cstdint>

#include "calculators/calculators.h"
#include "calculators/frame/frame.h"
#include "shell/main_menu.h"

namespace quorbel {

namespace {

// The shell's own screens and their segments; the calculators' come from their table.
struct ShellScreen {
  Screen::Function run;
  std::uint16_t segment;
};

constexpr std::array kShellScreens{
    ShellScreen{.run = startup_notice, .segment = 1},
    ShellScreen{.run = main_menu, .segment = 2},
};

Screen::Function function_of(Screen screen) {
  return screen == Screen::main_menu ? main_menu : screen.function();
}

std::uint16_t segment_of(Screen::Function screen) {
  for (const ShellScreen& row : kShellScreens) {
    if (row.run == screen) return row.segment;
  }
  return calculator_segment(screen);
}

}  // namespace

int run_program(Console& console, Screen first) {
  Context context{console};
  Screen current = first;
  try {
    for (;;) {
      const Screen::Function run = function_of(current);
      current = run_screen(context, run, segment_of(run));
    }
  } catch (const ProgramEnd& end) {
    console.close();
    return end.status;
  }
}

}  // namespace quorbel
