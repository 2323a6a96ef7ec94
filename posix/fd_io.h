#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"

namespace quorbel {

// A write to standard output failed; carries errno.
struct OutputFailed {
  int error;
};
// Reading standard input failed (not its end); carries errno.
struct InputFailed {
  int error;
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

// Writes all of `bytes` to `fd`, retrying after interruptions and waiting while a
// non-blocking descriptor is full; throws OutputFailed.
void write_all(int fd, std::string_view bytes);

// What a wait on a descriptor and on the signal handlers' wake pipe saw.
struct Readiness {
  bool readable = false;  // the descriptor has bytes, its end or an error to read
  bool woken = false;     // the wake pipe has a byte: a signal came
};

// Waits until `fd` is readable or `wake_fd` has a byte (either negative: not watched),
// for at most `timeout` (none: for ever). A signal's interruption returns with nothing
// seen, so that the caller looks at what the signal noted; a failure throws InputFailed.
Readiness wait_readable(int fd, int wake_fd, std::optional<std::chrono::milliseconds> timeout);

// One read of at most `size` bytes: the count, 0 at the end, or nothing when there is
// nothing now (interrupted, or a non-blocking descriptor that is empty); throws
// InputFailed.
std::optional<std::size_t> read_now(int fd, char* buffer, std::size_t size);

// Like read_now, but waits for bytes or the end, also on a descriptor that a parent
// left non-blocking.
std::size_t read_waiting(int fd, char* buffer, std::size_t size);

}  // namespace quorbel
