#include "console/stream_backend.h"

#include <unistd.h>

#include <cerrno>

#include "console/signals.h"

namespace quorbel {

namespace {
constexpr std::size_t kReadSize = 4096;
constexpr std::size_t kFlushSize = 16384;
}  // namespace

bool StreamKeys::fill() {
  if (ended_) return false;
  if (before_read_ != nullptr) before_read_(before_read_data_);
  char bytes[kReadSize];
  for (;;) {
    const ssize_t n = ::read(fd_, bytes, sizeof bytes);
    if (n > 0) {
      buffer_.assign(bytes, static_cast<std::size_t>(n));
      next_ = 0;
      return true;
    }
    if (n == 0) break;
    if (errno == EINTR) {
      if (signals::take_break()) return true;  // the caller sees the break next
      continue;
    }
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
  pending.swap(buffer_);
  write_all(fd_, pending);
}

void StreamOutput::write(std::string_view text) {
  sink_.write(text);
  column_ += static_cast<int>(text.size());
}

void StreamOutput::line_end() {
  sink_.write("\r\n");
  column_ = 1;
}

void StreamOutput::present(CursorMark) {
  if (flush_before_waits_) sink_.flush();
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    throw OutputFailed{errno};
  }
}

}  // namespace quorbel
