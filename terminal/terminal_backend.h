#pragma once

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>

#include "console/ansi_display.h"
#include "console/backend.h"
#include "console/key_decoder.h"
#include "posix/fd_io.h"

namespace quorbel {

// What raw mode takes over on a terminal: the keyboard (keys arrive one by one, Ctrl-C
// as a key, nothing echoed), the screen (bytes go out as written), or both.
struct RawParts {
  bool keyboard = true;
  bool screen = true;
};

// Raw mode on the terminal for as long as the object lives.
class RawMode {
 public:
  explicit RawMode(int fd, RawParts parts = {});
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
  bool active() const { return active_; }
  int fd() const { return fd_; }
  const termios& saved() const { return saved_; }
  const termios& raw() const { return raw_; }

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
  termios raw_{};
};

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

// Keys from a terminal in raw mode, decoded from the bytes it sends. The terminal is
// read only when no decoded key waits, so that a paste of any size stays in the
// terminal's own buffer and is taken at the pace of the program.
class TerminalKeys : public KeySource {
 public:
  using Clock = KeyDecoder::Clock;
  static constexpr std::size_t kReadSize = 256;
  // While the size notice shows, keys are kept for later, up to this many: enough for
  // a Ctrl-C typed behind a long paste to be seen, little enough to stay small.
  static constexpr std::size_t kMaxWaitingKeys = std::size_t{1} << 16;

  // `display` (may be null) is repainted after a resize or a stop, and while it is
  // too small the keys wait.
  TerminalKeys(int fd, KeyDecoder::Options options, TerminalDisplay* display);

  // A menu's poll waits for the key: nothing else can happen meanwhile.
  KeyEvent poll() override { return next(false); }
  KeyEvent wait() override { return next(true); }
  bool key_waiting() override;
  void discard() override;
  bool is_terminal() const override { return true; }
  // Keys typed meanwhile stay in the terminal, for the discard after the pause.
  void pause(std::chrono::milliseconds duration) override;

 private:
  KeyEvent next(bool breaks);
  bool held() const { return display_ != nullptr && display_->too_small(); }
  bool may_read() const;
  // Waits up to `timeout` (none: for ever) for bytes or a signal; feeds what came.
  void read_into_decoder(std::optional<std::chrono::milliseconds> timeout);
  std::optional<std::chrono::milliseconds> time_to_deadline(Clock::time_point now) const;
  void handle_signals();
  // Ctrl-C is the way out of the size notice.
  void end_on_ctrl_c_while_held() const;

  int fd_;
  KeyDecoder decoder_;
  TerminalDisplay* display_;
};

// How long a lone Esc waits for the rest of a key's sequence: `escdelay` milliseconds
// (the ESCDELAY of ncurses programs; the default when unset or not a number), and at
// least three character times on a line slower than 9600 baud.
std::chrono::milliseconds esc_wait_for(const char* escdelay, speed_t speed);
// The terminal's line speed as termios gives it.
speed_t line_speed(int fd);

}  // namespace quorbel
