/*
 * Asks the terminal for its size and reports window changes from the flags that the signal
 * handlers set.
 */
#include "terminal/terminal_window.h"

#include <sys/ioctl.h>

#include "terminal/signals.h"

namespace quorbel {

std::optional<WindowSize> window_size(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return WindowSize{size.ws_row, size.ws_col};
}

bool SignalledWindow::changed() {
  // Both calls run each time; joined by || directly, a resume would skip take_resize().
  const bool resumed = signals::take_resume();
  const bool resized = signals::take_resize();
  return resumed || resized;
}

}  // namespace quorbel
