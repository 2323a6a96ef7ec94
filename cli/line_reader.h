#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::cli {

// Where a table's bytes come from: standard input, or a test's text.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the input.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// A file descriptor as a ByteSource; a failed read throws InputFailed.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// One line of a table, without its LF or CR LF.
struct Line {
  std::string_view text;  // empty when too long
  bool too_long = false;  // longer than kLongest: dropped up to its line end
};

// Lines of at most kLongest bytes from a source, in a buffer of fixed size, so that a
// table of any length takes the same memory.
class LineReader {
 public:
  static constexpr std::size_t kLongest = 4096;
  explicit LineReader(ByteSource& source);
  // The next line, valid until the next call; nothing at the end of the input.
  std::optional<Line> next();

 private:
  bool fill();
  void skip_rest_of_line();
  ByteSource& source_;
  std::string buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

}  // namespace quorbel::cli
