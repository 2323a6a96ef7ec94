#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/stream_backend.h"

namespace quorbel::cli {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
static_assert(kBufferSize > 2 * LineReader::kLongest);

std::string_view without_cr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::size_t FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw InputFailed{errno};
  }
}

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(kBufferSize, '\0') {}

// Moves what is left to the front and reads behind it; false when nothing came.
bool LineReader::fill() {
  if (ended_) return false;
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  const std::size_t n = source_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) ended_ = true;
  end_ += n;
  return n > 0;
}

void LineReader::skip_rest_of_line() {
  for (;;) {
    const void* lf = std::memchr(buffer_.data() + start_, '\n', end_ - start_);
    if (lf != nullptr) {
      start_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data()) + 1;
      return;
    }
    start_ = end_;
    if (!fill()) return;
  }
}

std::optional<Line> LineReader::next() {
  std::size_t searched = start_;
  for (;;) {
    const void* lf = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (lf != nullptr) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data());
      const std::string_view text(buffer_.data() + start_, at - start_);
      if (text.size() > kLongest) break;
      start_ = at + 1;
      return Line{without_cr(text), false};
    }
    if (end_ - start_ > kLongest) break;
    searched = end_ - start_;  // where the search goes on once fill() has moved the bytes
    if (!fill()) {
      if (start_ == end_) return std::nullopt;
      const std::string_view text(buffer_.data() + start_, end_ - start_);
      start_ = end_;
      return Line{without_cr(text), false};
    }
  }
  skip_rest_of_line();
  return Line{{}, true};
}

}  // namespace quorbel::cli
