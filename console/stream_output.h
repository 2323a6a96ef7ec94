#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/cp437.h"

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

// Someone who types the keys at a terminal and reads this output.
struct Typist {
  bool at_terminal = false;  // what was written is out before each wait for a key, and
                             // typed characters come back in the terminal's encoding
  bool utf8 = false;         // that encoding is UTF-8 (otherwise ASCII stand-ins)
  // Otherwise the terminal's single-byte set, for the glyphs it has (null: none).
  const EightBitCharset* charset = nullptr;
  bool echo = false;  // a dumb terminal: typed text shows as it is typed
};

// The console's output as bytes to a file or a pipe: line ends as 13 10, no wrap,
// no scrolling, nothing for a clear; the placement counts the stream's own column.
// A line entry is written once, as it ends, unless it is echoed as it is typed.
class StreamOutput : public Output {
 public:
  explicit StreamOutput(ByteSink& sink, Typist typist = {}) : sink_(sink), typist_(typist) {}

  int column() const override { return column_; }
  void write(std::string_view text) override;
  void line_end() override;
  void clear() override {}
  void write_report(std::string_view text) override { write(text); }
  void report_line_end() override { line_end(); }

  void begin_entry() override;
  void show_entry(const EntryChange& change) override { entry_.assign(change.line); }
  void end_entry(std::string_view line) override;
  void toggle_key_labels() override {}
  void bell() override {}

  void present(CursorMark mark) override;
  void finish() override { sink_.flush(); }

  // A dumb terminal is watched as a screen is: a report waits there for its key.
  bool is_terminal() const override { return typist_.echo; }

  // The entry now ending was shown, with its line end, by what sent it.
  void entry_shown_by_sender() { shown_by_sender_ = true; }

 private:
  // What the terminal shows of the entry becomes `line`.
  void echo(std::string_view line);
  std::string typed_text(std::string_view line) const;

  ByteSink& sink_;
  Typist typist_;
  int column_ = 1;
  int entry_column_ = 1;
  std::string entry_;   // the line as edited so far
  std::string echoed_;  // what of it the terminal shows
  bool shown_by_sender_ = false;
  bool typing_echoed_ = false;   // the echo showed some of the entry as it was typed
  bool line_end_shown_ = false;  // the next line end is the sender's, already shown
};

// Keys from an editor's shell buffer on a dumb terminal (Emacs shell-mode, vim's
// :terminal in line mode). The buffer lets its user type a whole line, shows it as it is
// typed, and sends it only then, ending in LF: so LF is Enter for an entry and the entry
// is not shown again. A menu key comes as a line of its own; its LF is dropped, or it
// would answer the next entry with an empty line.
class ShellBufferKeys : public KeySource {
 public:
  ShellBufferKeys(KeySource& keys, StreamOutput& output) : keys_(keys), output_(output) {}
  KeyEvent poll() override { return next(true); }
  KeyEvent wait() override { return next(false); }
  bool key_waiting() override { return keys_.key_waiting(); }
  void discard() override { keys_.discard(); }
  bool is_terminal() const override { return keys_.is_terminal(); }
  void pause(std::chrono::milliseconds duration) override { keys_.pause(duration); }

 private:
  KeyEvent next(bool for_menu);
  KeySource& keys_;
  StreamOutput& output_;
  bool after_menu_key_ = false;
  bool after_return_ = false;
};

}  // namespace quorbel
