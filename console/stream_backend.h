#pragma once

#include <string>

#include "console/backend.h"

namespace quorbel {

// Keys read as bytes from redirected standard input: each byte is one key.
class StreamKeys : public KeySource {
 public:
  explicit StreamKeys(int fd) : fd_(fd) {}
  KeyEvent poll() override { return wait(); }  // redirected input waits for the next byte
  KeyEvent wait() override;
  // Redirected input is taken one byte at a time: grouping the bytes by how reads
  // happened to split them would make a long line's fate depend on the pipe.
  bool key_waiting() override { return false; }
  void discard() override { next_ = buffer_.size(); }
  bool is_terminal() const override { return false; }

  // Called before a read would block, so that what was written shows first.
  void set_before_read(void (*hook)(void*), void* data) {
    before_read_ = hook;
    before_read_data_ = data;
  }

 private:
  bool fill();
  int fd_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool ended_ = false;
  void (*before_read_)(void*) = nullptr;
  void* before_read_data_ = nullptr;
};

// Output to a file or pipe, buffered, written with write(2).
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  ~FdSink() override;
  void write(std::string_view bytes) override;
  void flush() override;

 private:
  int fd_;
  std::string buffer_;
};

// A write to standard output failed; carries errno.
struct OutputFailed {
  int error;
};
// Reading standard input failed (not its end); carries errno.
struct InputFailed {
  int error;
};

// Writes all of `bytes` to `fd`, retrying after interruptions; throws OutputFailed.
void write_all(int fd, std::string_view bytes);

}  // namespace quorbel
