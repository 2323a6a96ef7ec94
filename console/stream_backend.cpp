/*
 * Takes keys byte by byte from one descriptor and sends console text to another through a buffer.
 * StreamKeys::wait serves its buffer and refills it through fill, which sleeps until input arrives
 * or a signal handler wakes it. Text passes from StreamOutput to its sink; FdSink gathers it until
 * a flush hands it to write_all. An entry starts with begin_entry, is echoed by present and
 * completed by end_entry, while echoed_ remembers what the terminal already shows of it.
 */
#include "console/stream_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/cp437.h"
#include "console/signals.h"

namespace quorbel {

namespace {
constexpr std::size_t kReadSize = 4096;
constexpr std::size_t kFlushSize = 16384;

// For a descriptor that a parent left non-blocking.
void wait_until_writable(int fd) {
  pollfd out{fd, POLLOUT, 0};
  // An error condition on the descriptor ends the wait too; the write that follows then reports
  // it.
  while (::poll(&out, 1, -1) < 0) {
    if (errno != EINTR) throw OutputFailed{errno};
  }
}
}  // namespace

bool StreamKeys::wait_until_readable() {
  const int wake_fd = signals::wake_fd();
  for (;;) {
    pollfd fds[2];
    nfds_t count = 0;
    if (wake_fd >= 0) fds[count++] = {wake_fd, POLLIN, 0};
    // Asked anew on each turn, since woken() may change the answer; while held, input is left out
    // of the set and cannot end the wait.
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
    // Input was added last, so it is at count - 1 with or without a wake descriptor. A hang-up may
    // come without POLLIN and must still reach read(), which finds the end.
    if (reading && fds[count - 1].revents != 0) return true;
  }
}

bool StreamKeys::fill() {
  if (ended_) return false;
  hooks_->before_wait();
  char bytes[kReadSize];
  for (;;) {
    // A break is told as true with an empty buffer, because false means the end of input.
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
  // Makes the end final: later calls return at once without reading again.
  ended_ = true;
  return false;
}

KeyEvent StreamKeys::wait() {
  // A break overtakes bytes already buffered; they stay for later calls.
  if (signals::take_break()) return KeyEvent::break_key();
  if (next_ >= buffer_.size()) {
    if (!fill()) return KeyEvent::end();
    if (next_ >= buffer_.size()) return KeyEvent::break_key();
  }
  return KeyEvent::of(char_key(static_cast<std::uint8_t>(buffer_[next_++])));
}

// An exception leaving a destructor would terminate the program, so a failed last flush goes
// unreported here.
FdSink::~FdSink() {
  try {
    flush();
  } catch (const OutputFailed&) {
  }
}

void FdSink::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushSize) flush();
}

void FdSink::flush() {
  if (buffer_.empty()) return;
  std::string pending;
  // Emptied before writing, so that after a failure the destructor does not send the same bytes
  // again.
  pending.swap(buffer_);
  write_all(fd_, pending);
}

void StreamOutput::write(std::string_view text) {
  line_end_shown_ = false;
  sink_.write(text);
  column_ += static_cast<int>(text.size());
}

void StreamOutput::line_end() {
  if (!line_end_shown_) sink_.write("\r\n");
  line_end_shown_ = false;
  column_ = 1;
}

void StreamOutput::begin_entry() {
  entry_column_ = column_;
  entry_.clear();
  echoed_.clear();
  shown_by_sender_ = false;
}

void StreamOutput::end_entry(std::string_view line) {
  if (shown_by_sender_) {
    line_end_shown_ = true;
  } else if (typist_.echo) {
    echo(line);
  } else {
    sink_.write(typed_text(line));
  }
  // Counted from the entry's start because echoing bypasses column_; typed codes count, not the
  // bytes sent for them.
  column_ = entry_column_ + static_cast<int>(line.size());
}

void StreamOutput::present(CursorMark mark) {
  // Only while an entry waits for its next key: keys that came together (a line from a
  // shell buffer) are not echoed one by one.
  if (typist_.echo && mark.visible) echo(entry_);
  if (typist_.at_terminal) sink_.flush();
}

// With "10 PRIMT" shown and "10 PRINT" wanted, six characters match, two are rubbed out and "NT"
// is sent.
void StreamOutput::echo(std::string_view line) {
  std::size_t same = 0;
  while (same < line.size() && same < echoed_.size() && line[same] == echoed_[same]) ++same;
  // A dumb terminal can go back a character and blank it, but not much more.
  for (std::size_t i = same; i < echoed_.size(); ++i) sink_.write("\b \b");
  sink_.write(typed_text(line.substr(same)));
  echoed_.assign(line);
}

std::string StreamOutput::typed_text(std::string_view line) const {
  if (!typist_.at_terminal) return std::string(line);
  // Typed characters are code page 437 codes; raw, 0x9B would be a C1 control.
  std::string text;
  for (const char c : line) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code >= 0x20 && code < 0x7F) {
      text += c;
    } else if (typist_.utf8) {
      text += cp437_utf8(code);
    } else {
      text += cp437_ascii(code);
    }
  }
  return text;
}

// After a key from poll(), an LF is dropped: 'y' LF gives just 'y'. Otherwise LF becomes code 13.
KeyEvent ShellBufferKeys::next(bool for_menu) {
  constexpr Key kLineFeed = char_key(10);
  for (;;) {
    const KeyEvent event = for_menu ? keys_.poll() : keys_.wait();
    if (event.kind != KeyEvent::Kind::key) return event;
    const bool line_feed = event.key == kLineFeed;
    const bool ends_menu_line = line_feed && after_menu_key_;
    after_menu_key_ = for_menu && !line_feed;
    if (!line_feed) return event;
    if (ends_menu_line) continue;
    output_.entry_shown_by_sender();
    return KeyEvent::of(char_key(13));
  }
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      // A write may take only part: after 4096 of 10000 bytes, 5904 remain for the next turn.
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_until_writable(fd);
      continue;
    }
    throw OutputFailed{errno};
  }
}

}  // namespace quorbel
