#pragma once

#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/cp437.h"

namespace quorbel {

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

}  // namespace quorbel
