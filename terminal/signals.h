#pragma once

#include <termios.h>

#include <span>
#include <string_view>

namespace quorbel::signals {

// What the handlers do. Ending signals and crashes put the terminal back and then
// take their default action; the others only note the event and wake the main loop.
struct Setup {
  bool break_on_interrupt = false;  // SIGINT is a break (keyboard is the terminal)
  bool watch_resize = false;        // SIGWINCH noted
};

void install(const Setup& setup);

// One terminal's modes: as found, and as the program set them.
struct Modes {
  int fd = -1;
  termios saved{};
  termios raw{};
};

// The terminals' state to put back from a handler: the modes of up to two terminals
// (keyboard and screen) and the bytes, written to `undo_fd`, that undo what the
// program sent.
void set_restore(std::span<const Modes> modes, int undo_fd, std::string_view undo);
void clear_restore();

// Events noted since the last call of each.
bool take_break();
bool take_resize();
bool take_resume();  // the program was stopped and continued: raw mode is back, redraw

// A descriptor that becomes readable when a handler noted something (for poll(2)).
int wake_fd();
void drain_wake();

}  // namespace quorbel::signals
