#pragma once

#include <string>
#include <termios.h>

namespace quorbel::signals {

// What the handlers do. Ending signals and crashes put the terminal back and then
// take their default action; the others only note the event and wake the main loop.
struct Setup {
  bool break_on_interrupt = false;  // SIGINT is a break (keyboard is the terminal)
  bool watch_resize = false;        // SIGWINCH noted
};

void install(const Setup& setup);

// The terminal's state to put back from a handler: the saved modes (if any) and the
// bytes that undo what the program sent (cursor shown, colours reset).
void set_restore(int fd, const termios* saved, const termios* raw, const std::string& undo);
void clear_restore();

// Events noted since the last call of each.
bool take_break();
bool take_resize();
bool take_resume();  // the program was stopped and continued: raw mode is back, redraw

// A descriptor that becomes readable when a handler noted something (for poll(2)).
int wake_fd();
void drain_wake();

}  // namespace quorbel::signals
