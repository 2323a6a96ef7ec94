#include "terminal/stream_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "posix/fd_io.h"
#include "terminal/signals.h"

namespace quorbel {

namespace {
constexpr std::size_t kReadSize = 4096;
}  // namespace

bool StreamKeys::wait_until_readable() {
  const int wake_fd = signals::wake_fd();
  for (;;) {
    pollfd fds[2];
    nfds_t count = 0;
    if (wake_fd >= 0) fds[count++] = {wake_fd, POLLIN, 0};
    const bool reading = !hooks_->holding();
    if (reading) fds[count++] = {fd_, POLLIN, 0};
    if (::poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      throw InputFailed{errno};
    }
    if (wake_fd >= 0 && (fds[0].revents & POLLIN)) {
      signals::drain_wake();
      hooks_->woken();
      if (signals::take_break()) return false;
    }
    if (reading && fds[count - 1].revents != 0) return true;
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
    const ssize_t n = ::read(fd_, bytes, sizeof bytes);
    if (n > 0) {
      buffer_.assign(bytes, static_cast<std::size_t>(n));
      next_ = 0;
      return true;
    }
    if (n == 0) break;
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    throw InputFailed{errno};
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
