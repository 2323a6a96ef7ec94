/*
 * Buffered output and waiting input on raw descriptors, with failures of the system calls thrown
 * as errno values. FdSink gathers small pieces and passes them to write_all, which sleeps in
 * poll(2) while the descriptor is full. On the input side read_waiting alternates read_now and
 * wait_readable until there are bytes or the end.
 */
#include "posix/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace quorbel {

namespace {
constexpr std::size_t kFlushSize = 16384;

// For a descriptor that a parent left non-blocking.
void wait_until_writable(int fd) {
  // An error or hang-up also ends this wait; the next write(2) in write_all then reports it.
  pollfd out{fd, POLLOUT, 0};
  while (::poll(&out, 1, -1) < 0) {
    if (errno != EINTR) throw OutputFailed{errno};
  }
}
}  // namespace

FdSink::~FdSink() {
  // An exception leaving a destructor would terminate the program, so a failure here is swallowed;
  // call flush() beforehand to learn of it.
  try {
    flush();
  } catch (const OutputFailed&) {
  }
}

void FdSink::write(std::string_view bytes) {
  // A table's answers come in pieces larger than the buffer: written as they are, not copied.
  if (buffer_.empty() && bytes.size() >= kFlushSize) return write_all(fd_, bytes);
  // Bytes already held must go out first, so a large piece queues behind them: 100 held and 20000
  // new make 20100, flushed together.
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushSize) flush();
}

void FdSink::flush() {
  if (buffer_.empty()) return;
  // Bytes that could not be written are dropped, and the buffer keeps its room.
  struct Emptied {
    std::string& bytes;
    // Runs also when write_all throws, so a later flush cannot send the part already written a
    // second time.
    ~Emptied() { bytes.clear(); }
  } emptied{buffer_};
  write_all(fd_, buffer_);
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

Readiness wait_readable(int fd, int wake_fd, std::optional<std::chrono::milliseconds> timeout) {
  pollfd fds[2];
  nfds_t count = 0;
  if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
  if (wake_fd >= 0) fds[count++] = {wake_fd, POLLIN, 0};
  const int wait_ms = timeout ? static_cast<int>(timeout->count()) : -1;
  if (::poll(fds, count, wait_ms) < 0) {
    if (errno == EINTR) return {};
    throw InputFailed{errno};
  }
  Readiness seen;
  if (fd >= 0) seen.readable = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  // The wake entry was filled last: index 1 when both are watched, 0 when `fd` is negative.
  if (wake_fd >= 0) seen.woken = (fds[count - 1].revents & POLLIN) != 0;
  return seen;
}

std::optional<std::size_t> read_now(int fd, char* buffer, std::size_t size) {
  const ssize_t n = ::read(fd, buffer, size);
  if (n >= 0) return static_cast<std::size_t>(n);
  if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
  throw InputFailed{errno};
}

std::size_t read_waiting(int fd, char* buffer, std::size_t size) {
  for (;;) {
    // The end of input is an optional holding 0, which still tests true and is returned, not
    // waited on.
    if (const std::optional<std::size_t> n = read_now(fd, buffer, size)) return *n;
    wait_readable(fd, -1, std::nullopt);
  }
}

}  // namespace quorbel
