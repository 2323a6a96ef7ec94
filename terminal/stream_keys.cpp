#include "terminal/stream_keys.h"

#include <optional>

#include "posix/fd_io.h"
#include "terminal/signals.h"

namespace quorbel {

namespace {
constexpr std::size_t kReadSize = 4096;
}  // namespace

bool StreamKeys::wait_until_readable() {
  const int wake_fd = signals::wake_fd();
  for (;;) {
    const bool reading = !hooks_->holding();
    const Readiness seen = wait_readable(reading ? fd_ : -1, wake_fd, std::nullopt);
    if (seen.woken) {
      signals::drain_wake();
      hooks_->woken();
      if (signals::take_break()) return false;
    }
    if (seen.readable) return true;
  }
}

bool StreamKeys::fill() {
  if (ended_) return false;
  hooks_->before_wait();
  char bytes[kReadSize];
  for (;;) {
    if (!wait_until_readable()) {
      buffer_.clear();  // the caller sees the break next
      next_ = 0;
      return true;
    }
    const std::optional<std::size_t> n = read_now(fd_, bytes, sizeof bytes);
    if (!n) continue;
    if (*n == 0) break;
    buffer_.assign(bytes, *n);
    next_ = 0;
    return true;
  }
  ended_ = true;
  return false;
}

KeyEvent StreamKeys::wait() {
  if (signals::take_break()) return KeyEvent::break_key();
  if (next_ >= buffer_.size()) {
    if (!fill()) return KeyEvent::end();
    if (next_ >= buffer_.size()) return KeyEvent::break_key();
  }
  return KeyEvent::of(char_key(static_cast<std::uint8_t>(buffer_[next_++])));
}

}  // namespace quorbel
