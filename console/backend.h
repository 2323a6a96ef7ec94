#pragma once

#include <string_view>

#include "console/key_codes.h"
#include "console/screen_model.h"

namespace quorbel {

// What one wait for the keyboard gave.
struct KeyEvent {
  enum class Kind { key, none, end_of_input, brk };
  Kind kind = Kind::none;
  KeyText key;  // for Kind::key

  static KeyEvent of(KeyText k) { return {Kind::key, std::move(k)}; }
  static KeyEvent nothing() { return {Kind::none, {}}; }
  static KeyEvent end() { return {Kind::end_of_input, {}}; }
  static KeyEvent break_key() { return {Kind::brk, {}}; }
};

// Where keys come from: the terminal, redirected bytes, or a test script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key if one arrives soon; waits only briefly (a menu's polling loop must
  // not spin). A break is ignored while polling.
  virtual KeyEvent poll() = 0;
  // Blocks until a key, a break or the end of the input.
  virtual KeyEvent wait() = 0;
  // True when a further key is ready right now (typed ahead or pasted).
  virtual bool key_waiting() = 0;
  // Drops every key typed so far.
  virtual void discard() = 0;
  // The keyboard of a terminal, as opposed to redirected input.
  virtual bool is_terminal() const = 0;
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

// The program's end, carried up to the screen loop: the exit status.
struct ProgramEnd {
  int status = 0;
};

}  // namespace quorbel
