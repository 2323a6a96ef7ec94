#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/byte_search.h"
#include "posix/fd_io.h"

namespace quorbel::cli {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
static_assert(kBufferSize > 2 * LineReader::kLongest);

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::size_t FdSource::read(char* buffer, std::size_t size) {
  return read_waiting(fd_, buffer, size);
}

LineReader::LineReader(ByteSource& source, std::function<void()> before_read)
    : source_(source), before_read_(std::move(before_read)), buffer_(kBufferSize, '\0') {}

// Moves what is left to the front and reads behind it; false when nothing came.
bool LineReader::fill() {
  if (ended_) return false;
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  if (before_read_) before_read_();
  const std::size_t n = source_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) ended_ = true;
  end_ += n;
  return n > 0;
}

// The place of the first CR or LF from `from` on, or end_. One pass, eight bytes at a
// time, over the bytes of this line only, so that a line costs its length whatever ends it.
std::size_t LineReader::find_line_end(std::size_t from) {
  const std::size_t at = find_stop(
      std::string_view(buffer_.data(), end_), from, [](char c) { return c == '\n' || c == '\r'; },
      [](std::uint64_t word) { return bytes_equal(word, '\n') | bytes_equal(word, '\r'); });
  scanned_ += at - from;
  return at;
}

void LineReader::step_over_line_end(std::size_t at) {
  after_cr_ = buffer_[at] == '\r';
  start_ = at + 1;
}

// The LF of a CR LF whose CR ended the last line; false at the end of the input.
bool LineReader::skip_pending_lf() {
  if (!after_cr_) return true;
  if (start_ == end_ && !fill()) return false;
  after_cr_ = false;
  if (buffer_[start_] == '\n') ++start_;
  return true;
}

void LineReader::skip_byte_order_mark() {
  at_start_ = false;
  while (end_ - start_ < kByteOrderMark.size() &&
         kByteOrderMark.starts_with(std::string_view(buffer_.data() + start_, end_ - start_))) {
    if (!fill()) break;
  }
  if (std::string_view(buffer_.data() + start_, end_ - start_).starts_with(kByteOrderMark)) {
    start_ += kByteOrderMark.size();
  }
}

void LineReader::skip_rest_of_line() {
  for (;;) {
    const std::size_t at = find_line_end(start_);
    if (at < end_) return step_over_line_end(at);
    start_ = end_;
    if (!fill()) return;
  }
}

std::optional<Line> LineReader::next() {
  if (at_start_) skip_byte_order_mark();
  if (!skip_pending_lf()) return std::nullopt;
  std::size_t searched = start_;
  for (;;) {
    const std::size_t at = find_line_end(searched);
    if (at < end_) {
      const std::string_view text(buffer_.data() + start_, at - start_);
      if (text.size() > kLongest) break;
      step_over_line_end(at);
      return Line{text, false};
    }
    if (end_ - start_ > kLongest) break;
    searched = end_ - start_;  // where the search goes on once fill() has moved the bytes
    if (!fill()) {
      if (start_ == end_) return std::nullopt;
      const std::string_view text(buffer_.data() + start_, end_ - start_);
      start_ = end_;
      return Line{text, false};
    }
  }
  skip_rest_of_line();
  return Line{{}, true};
}

}  // namespace quorbel::cli
