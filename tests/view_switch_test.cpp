// The whole program in process on the terminal display of an 80 x 24 window: what a
// switch between rows 1-24 and rows 2-25 costs, and that it shows exactly the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ansi_display.h"
#include "console/screen_output.h"
#include "console/testkit/mini_terminal.h"
#include "tests/scripted_run.h"

namespace quorbel::testing {
namespace {

constexpr WindowSize kWindow24{24, 80};
// What a program that scrolls the window needs for the switch, with room to spare.
constexpr std::size_t kMostBytesOfASwitch = 100;
constexpr Key kCtrlT = char_key(0x14);

// The screen and how many bytes had been written when a key was taken.
struct Taken {
  ScreenModel screen;
  std::size_t written = 0;
};

// Scripted keys that note, as each key is taken, what had been shown by then.
class NotingKeys : public KeySource {
 public:
  NotingKeys(const Script& script, const ScreenOutput& screen, const StringSink& sink)
      : keys_(script, true), screen_(screen), sink_(sink) {}
  KeyEvent poll() override { return noted(keys_.poll()); }
  KeyEvent wait() override { return noted(keys_.wait()); }
  bool key_waiting() override { return keys_.key_waiting(); }
  void discard() override { keys_.discard(); }
  bool is_terminal() const override { return true; }
  const std::vector<Taken>& taken() const { return taken_; }

 private:
  KeyEvent noted(KeyEvent event) {
    if (event.kind == KeyEvent::Kind::key) taken_.push_back({screen_.model(), sink_.text.size()});
    return event;
  }
  ScriptedKeys keys_;
  const ScreenOutput& screen_;
  const StringSink& sink_;
  std::vector<Taken> taken_;
};

// The rows of `model` that an 80 x 24 window shows.
ScreenModel::Grid window_rows(const ScreenModel& model) {
  const ScreenView view = view_for(model, kWindow24);
  ScreenModel::Grid grid{};
  for (int r = 0; r < view.rows; ++r) grid[r] = model.grid()[view.first_row - 1 + r];
  return grid;
}

TEST(ViewSwitchOfTheProgram, CtrlTAtTheAntennaPromptScrollsTheWindowForAFewBytes) {
  Script script;
  script.type("k1").key(kCtrlT).key(kCtrlT).type("7").key(kCtrlT).type("\rmx");
  struct Switch {
    const char* name;
    std::size_t key;  // the index of the Ctrl-T in the script
    int first_row;    // the window's top row once it is taken
  };
  const Switch switches[] = {
      {"labels on", 2, 2}, {"labels off", 3, 1}, {"labels on behind an entry", 5, 2}};

  StringSink sink;
  TerminalDisplay display(sink, true);
  display.set_window_size(kWindow24);
  ScreenOutput screen(display);
  NotingKeys keys(script, screen, sink);
  Console console(keys, screen);
  ASSERT_EQ(run_program(console), 0);
  const std::vector<Taken>& taken = keys.taken();
  ASSERT_EQ(taken.size(), 9u);

  MiniTerminal terminal(true, kWindow24.rows);
  terminal.allow_scrolling();
  std::size_t fed = 0;
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    // Up to the switch, then the switch itself: everything until the next key is taken.
    terminal.feed(sink.text.substr(fed, taken[s.key].written - fed));
    const std::size_t end = taken[s.key + 1].written;
    const std::string bytes = sink.text.substr(taken[s.key].written, end - taken[s.key].written);
    fed = end;
    const int scrolled = terminal.scrolled_up() - terminal.scrolled_down();
    terminal.feed(bytes);
    const ScreenModel& shown = taken[s.key + 1].screen;
    EXPECT_EQ(view_for(shown, kWindow24).first_row, s.first_row);
    EXPECT_EQ(terminal.scrolled_up() - terminal.scrolled_down() - scrolled,
              s.first_row == 2 ? 1 : -1);
    EXPECT_LE(bytes.size(), kMostBytesOfASwitch);
    EXPECT_EQ(difference(terminal.grid(), window_rows(shown)), "");
    EXPECT_EQ(terminal.row(), shown.row() - s.first_row + 1);
    EXPECT_EQ(terminal.column(), shown.column());
    EXPECT_TRUE(terminal.cursor_visible());
  }
}

}  // namespace
}  // namespace quorbel::testing
