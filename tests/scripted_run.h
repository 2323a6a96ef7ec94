#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/screen_output.h"
#include "console/stream_backend.h"
#include "shell/program.h"

namespace quorbel::testing {

// Keys for a scripted run. A pause stands for the user stopping to look: keys
// discarded by the program (typed ahead) end there.
class Script {
 public:
  Script() = default;
  Script& type(std::string_view characters);  // each character one key
  Script& key(Key key);
  Script& scan(std::uint8_t scan_code) { return key(scan_key(scan_code)); }
  Script& brk();    // Ctrl-Break
  Script& pause();  // the user waits
  const std::deque<KeyEvent>& events() const { return events_; }

 private:
  std::deque<KeyEvent> events_;
};

// Keys from a script; at its end the input ends, as redirected input does.
class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys(const Script& script, bool terminal)
      : events_(script.events()), terminal_(terminal) {}
  KeyEvent poll() override;
  KeyEvent wait() override;
  bool key_waiting() override;
  void discard() override;
  bool is_terminal() const override { return terminal_; }

 private:
  std::deque<KeyEvent> events_;
  bool terminal_;
};

// What a screen was asked to show: one cursor mark per update, and the bells.
struct DisplayRecord : Display {
  void present(const ScreenModel&, CursorMark mark) override {
    ++presents;
    marks.push_back(mark);
  }
  void bell() override { ++bells; }
  int presents = 0;
  int bells = 0;
  std::vector<CursorMark> marks;
};

// A test's screen: the console's screen output, shown on a display that records.
class RecordingDisplay : public DisplayRecord, public ScreenOutput {
 public:
  RecordingDisplay() : ScreenOutput(static_cast<DisplayRecord&>(*this)) {}
  void show_resistor(std::string_view first, std::string_view second,
                     std::string_view multiplier) override {
    resistors.push_back(std::string(first) + " " + std::string(second) + " " +
                        std::string(multiplier));
  }
  std::vector<std::string> resistors;  // the bands of each resistor named, space-separated
};

// Bytes kept in a string; `flushed` is how much of them a flush has let out.
class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  void flush() override { flushed = text.size(); }
  std::string text;
  std::size_t flushed = 0;
};

struct RunResult {
  int status = -1;
  std::vector<std::string> rows;  // 25 rows, trailing blanks removed
  int cursor_row = 0;
  int cursor_column = 0;
  int bells = 0;
  bool labels_shown = false;
  std::vector<std::string> resistors;  // the resistors the screens named, in order
  std::string output;                  // redirected output
};

// Runs the program from `first` on a scripted screen.
RunResult run_scripted(const Script& script, Screen first = startup_notice,
                       bool keyboard_is_terminal = true);
// Runs the program with redirected input and output.
RunResult run_redirected(std::string_view input, Screen first = startup_notice);

// The rows from `first` to `last` (1-based, inclusive).
std::vector<std::string> rows(const RunResult& result, int first, int last);
// The whole screen as one text, rows joined with line feeds, trailing empty rows dropped.
std::string screen_text(const RunResult& result);

}  // namespace quorbel::testing
