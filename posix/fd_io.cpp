#include "posix/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace quorbel {

namespace {
constexpr std::size_t kFlushSize = 16384;

// For a descriptor that a parent left non-blocking.
void wait_until_writable(int fd) {
  pollfd out{fd, POLLOUT, 0};
  while (::poll(&out, 1, -1) < 0) {
    if (errno != EINTR) throw OutputFailed{errno};
  }
}
}  // namespace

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

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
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
