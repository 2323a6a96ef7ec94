#pragma once

#include <string>
#include <string_view>

#include "console/backend.h"

namespace quorbel {

// What a wait for redirected keys attends to besides the bytes.
class KeyWaitHooks {
 public:
  virtual ~KeyWaitHooks() = default;
  // Before a read would block, so that what was written shows first.
  virtual void before_wait() {}
  // A signal handler woke the wait (a resize, a return from a stop).
  virtual void woken() {}
  // While true no byte is taken: the keys wait in the pipe for a screen that shows them.
  virtual bool holding() const { return false; }
};

// Output into `sink` that must be out before each wait for a key.
class FlushBeforeWait : public KeyWaitHooks {
 public:
  explicit FlushBeforeWait(ByteSink& sink) : sink_(sink) {}
  void before_wait() override { sink_.flush(); }

 private:
  ByteSink& sink_;
};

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

  // `hooks` (kept by the caller) are attended to while the keys are awaited.
  void set_hooks(KeyWaitHooks* hooks) { hooks_ = hooks; }

 private:
  bool fill();
  // Waits until the input may be read (a pipe left non-blocking waits here too);
  // false when a break came first.
  bool wait_until_readable();
  int fd_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool ended_ = false;
  KeyWaitHooks no_hooks_;
  KeyWaitHooks* hooks_ = &no_hooks_;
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

// The console's output as bytes to a file or a pipe: line ends as 13 10, no wrap,
// no scrolling, nothing for a clear; the placement counts the stream's own column.
// A line entry is written once, as it ends.
class StreamOutput : public Output {
 public:
  // `flush_before_waits`: someone types at the terminal, and what they answer must be
  // out before each wait for a key (redirected input flushes before each read instead).
  explicit StreamOutput(ByteSink& sink, bool flush_before_waits = false)
      : sink_(sink), flush_before_waits_(flush_before_waits) {}

  int column() const override { return column_; }
  void write(std::string_view text) override;
  void line_end() override;
  void clear() override {}
  void write_report(std::string_view text) override { write(text); }
  void report_line_end() override { line_end(); }

  void begin_entry() override {}
  void show_entry(const EntryChange&) override {}
  void end_entry(std::string_view line) override { write(line); }
  void toggle_key_labels() override {}
  void bell() override {}

  void present(CursorMark) override;
  void finish() override { sink_.flush(); }

  bool is_terminal() const override { return false; }

 private:
  ByteSink& sink_;
  bool flush_before_waits_;
  int column_ = 1;
};

// A write to standard output failed; carries errno.
struct OutputFailed {
  int error;
};
// Reading standard input failed (not its end); carries errno.
struct InputFailed {
  int error;
};

// Writes all of `bytes` to `fd`, retrying after interruptions and waiting while a
// non-blocking descriptor is full; throws OutputFailed.
void write_all(int fd, std::string_view bytes);

}  // namespace quorbel
