#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

#include "console/key_codes.h"
#include "console/screen_model.h"

namespace quorbel {

// What one wait for the keyboard gave.
struct KeyEvent {
  enum class Kind { key, none, end_of_input, brk };
  Kind kind = Kind::none;
  Key key;  // for Kind::key

  static KeyEvent of(Key k) { return {Kind::key, k}; }
  static KeyEvent nothing() { return {Kind::none, {}}; }
  static KeyEvent end() { return {Kind::end_of_input, {}}; }
  static KeyEvent break_key() { return {Kind::brk, {}}; }
};

// Where keys come from: the terminal, redirected bytes, or a test script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key for a menu, which ignores a break. It may wait for the key, with no
  // timeout (the terminal: nothing else happens meanwhile), or give none when none is
  // waiting (a script's pause), and the menu polls again.
  virtual KeyEvent poll() = 0;
  // Blocks until a key, a break or the end of the input.
  virtual KeyEvent wait() = 0;
  // True when a further key is ready right now (typed ahead or pasted).
  virtual bool key_waiting() = 0;
  // Drops every key typed so far.
  virtual void discard() = 0;
  // The keyboard of a terminal, as opposed to redirected input.
  virtual bool is_terminal() const = 0;
  // Lets `duration` pass with the keys left where they are (the report's pause, so that
  // keys still arriving are among those it then discards). Every wait of the console is
  // asked of its key source: the terminal's sleeps, a page suspends; by default no time
  // passes, as for a script, which has none.
  virtual void pause(std::chrono::milliseconds /*duration*/) {}
};

enum class CursorShape { underline, block };

// How the cursor mark should look once the screen is shown.
struct CursorMark {
  bool visible = false;
  CursorShape shape = CursorShape::underline;
  friend bool operator==(const CursorMark&, const CursorMark&) = default;
};

// A screen that shows the model: the terminal, or a test's recorder.
class Display {
 public:
  virtual ~Display() = default;
  // Brings the visible screen in line with the model, in one update.
  virtual void present(const ScreenModel& model, CursorMark mark) = 0;
  virtual void bell() = 0;
};

// Output that is not a terminal: plain bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void flush() = 0;
};

// A change of the line being entered: from `first_changed` on, the line differs
// from what was shown, which was `old_length` long; the editing cursor is at `cursor`.
struct EntryChange {
  std::string_view line;
  std::size_t first_changed = 0;
  std::size_t old_length = 0;
  std::size_t cursor = 0;
};

// Where the console's text goes: a screen (the model shown through a Display) or a
// redirected stream of bytes. The placement rule for whole items is the console's;
// an output only places characters and line ends.
class Output {
 public:
  virtual ~Output() = default;

  // The column of the next character, 1 at the start of a line (81 on a screen:
  // behind its last column).
  virtual int column() const = 0;
  virtual void write(std::string_view text) = 0;
  virtual void line_end() = 0;
  virtual void clear() = 0;
  // The error report, whose rows a screen counts to row 25.
  virtual void write_report(std::string_view text) = 0;
  virtual void report_line_end() = 0;

  // A line entry from the cursor: shown as it changes, or once as it ends.
  virtual void begin_entry() = 0;
  virtual void show_entry(const EntryChange& change) = 0;
  virtual void end_entry(std::string_view line) = 0;
  virtual void toggle_key_labels() = 0;
  virtual void bell() = 0;
  // The colour bands of the resistor a result now shows, for a screen that can also
  // draw it; the terminal and the streams ignore it.
  virtual void show_resistor(std::string_view /*first*/, std::string_view /*second*/,
                             std::string_view /*multiplier*/) {}

  // What was written is brought before the user, who is about to be asked for a key.
  virtual void present(CursorMark mark) = 0;
  // The end of the run: everything still unshown goes out, the cursor mark hidden.
  virtual void finish() = 0;

  // A screen that someone watches (the terminal, or a test's stand-in for it).
  virtual bool is_terminal() const = 0;
};

// The program's end, carried up to the screen loop: the exit status.
struct ProgramEnd {
  int status = 0;
};

}  // namespace quorbel
