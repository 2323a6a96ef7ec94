#pragma once

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>

#include "console/ansi_display.h"
#include "console/backend.h"
#include "console/key_decoder.h"
#include "console/key_loop.h"

namespace quorbel {

// Keys from a terminal in raw mode, decoded from the bytes it sends. The terminal is
// read only when no decoded key waits, so that a paste of any size stays in the
// terminal's own buffer and is taken at the pace of the program.
class TerminalKeys : public KeySource, private KeyBytes {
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
  void feed_arrived(KeyDecoder& decoder) override;
  void wait_and_feed(KeyDecoder& decoder,
                     std::optional<std::chrono::milliseconds> timeout) override;
  Clock::time_point now() const override { return Clock::now(); }
  void handle_signals();
  // Ctrl-C is the way out of the size notice.
  void end_on_ctrl_c_while_held();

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
