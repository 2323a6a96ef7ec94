#pragma once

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

}  // namespace quorbel
