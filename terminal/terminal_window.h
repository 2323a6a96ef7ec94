#pragma once

#include <optional>

#include "console/ansi_display.h"
#include "posix/fd_io.h"

namespace quorbel {

// The terminal's size, or nothing when it cannot be told.
std::optional<WindowSize> window_size(int fd);

// A window on the terminal `fd`: its changes as the signal handlers noted them, its size
// as the terminal reports it.
class SignalledWindow : public WindowWatch {
 public:
  explicit SignalledWindow(int fd) : fd_(fd) {}
  bool changed() override;
  std::optional<WindowSize> reported_size() override { return window_size(fd_); }

 private:
  int fd_;
};

// What a display on a terminal's descriptor holds besides the display itself; a base,
// so that it is there before the display and gone after it.
struct TerminalOnFd {
  explicit TerminalOnFd(int fd) : sink(fd), window(fd) {}
  FdSink sink;
  SignalledWindow window;
};

// The display on the terminal `fd`: each update written there in one write, the size
// read there.
class FdTerminalDisplay : private TerminalOnFd, public TerminalDisplay {
 public:
  FdTerminalDisplay(int fd, bool utf8, CursorShapeControl shapes = CursorShapeControl::decscusr)
      : TerminalOnFd(fd), TerminalDisplay(sink, utf8, shapes, &window) {}
};

}  // namespace quorbel
