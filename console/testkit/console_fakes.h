#pragma once

// The console's fakes for tests: scripted keys, a display that records, a string sink.
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/screen_output.h"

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
  // A script's time is its own: the pause is recorded, and nothing waits.
  void pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }
  std::vector<std::chrono::milliseconds> pauses;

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

}  // namespace quorbel::testing
