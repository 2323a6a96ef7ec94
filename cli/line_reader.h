#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::cli {

// Where a table's bytes come from: standard input, or a test's text.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the input. May block.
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

// One line of a table, without its line end.
struct Line {
  std::string_view text;  // empty when too long
  bool too_long = false;  // longer than kLongest: dropped up to its line end
};

// Lines of at most kLongest bytes (the line end not counted) from a source, in a buffer
// of fixed size, so that a table of any length takes the same memory. LF, CR LF and a
// lone CR each end a line; a UTF-8 byte-order mark at the start is skipped.
class LineReader {
 public:
  static constexpr std::size_t kLongest = 4096;
  // `before_read` runs before each read of the source, which may wait for its bytes.
  explicit LineReader(ByteSource& source, std::function<void()> before_read = {});
  // The next line, valid until the next call; nothing at the end of the input.
  std::optional<Line> next();
  // How many bytes the search for line ends has looked at so far.
  std::size_t bytes_scanned() const { return scanned_; }

 private:
  bool fill();
  std::size_t find_line_end(std::size_t from);
  void step_over_line_end(std::size_t at);
  bool skip_pending_lf();
  void skip_byte_order_mark();
  void skip_rest_of_line();
  ByteSource& source_;
  std::function<void()> before_read_;
  std::string buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool at_start_ = true;
  std::size_t scanned_ = 0;
  bool after_cr_ = false;  // a CR ended the last line: an LF right behind it belongs to it
};

}  // namespace quorbel::cli
