#include "console/ansi_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/testkit/mini_terminal.h"

namespace quorbel {
namespace {

constexpr WindowSize kWindow24{24, 80};
constexpr WindowSize kWindow25{25, 80};

TEST(ScreenView, RowTwentyFiveIsShownOnlyWhenItMustBeSeen) {
  ScreenModel labels = model_with_rows(10);
  labels.write_row(25, "1       2");
  ScreenModel cursor_below = model_with_rows(24);
  cursor_below.set_cursor(25, 1);  // after a report scrolled the whole screen
  const ScreenModel full_text = model_with_rows(24);
  struct Case {
    const char* name;
    const ScreenModel& model;
    std::optional<WindowSize> size;
    ScreenView view;
  };
  const Case cases[] = {
      {"25 rows", labels, kWindow25, {1, 25}},
      {"40 rows", labels, WindowSize{40, 132}, {1, 25}},
      {"size unknown", labels, std::nullopt, {1, 25}},
      {"24 rows, text rows only", full_text, kWindow24, {1, 24}},
      {"24 rows, labels on", labels, kWindow24, {2, 24}},
      {"24 rows, cursor on row 25", cursor_below, kWindow24, {2, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view_for(c.model, c.size), c.view);
  }
}

// Bytes kept in a string.
struct StringBytes : ByteSink {
  void write(std::string_view bytes) override { text.append(bytes); }
  void flush() override {}
  std::string text;
};

// A window whose changes the test makes: resized, or back from a stop at the same size.
class WindowOfATest : public WindowWatch {
 public:
  void change_to(std::optional<WindowSize> size) {
    size_ = size;
    changed_ = true;
  }
  bool changed() override { return std::exchange(changed_, false); }
  std::optional<WindowSize> reported_size() override { return size_; }

 private:
  std::optional<WindowSize> size_ = kWindow25;
  bool changed_ = false;
};

TEST(WindowWatch, EachChangeItTellsIsFollowedAtTheNextUpdate) {
  StringBytes out;
  WindowOfATest window;
  TerminalDisplay display(out, true, CursorShapeControl::decscusr, &window);
  display.set_window_size(kWindow25);
  const ScreenModel model = model_with_rows(5);
  display.present(model, {});
  out.text.clear();
  display.present(model, {});
  EXPECT_EQ(out.text, "") << "nothing changed, yet something was sent";

  window.change_to(WindowSize{20, 60});
  display.present(model, {});
  EXPECT_NE(out.text.find("This one is 60 x 20."), std::string::npos) << out.text;
  EXPECT_TRUE(display.too_small());

  // Back at a size that fits: drawn anew, whatever the window showed meanwhile.
  window.change_to(kWindow25);
  out.text.clear();
  display.present(model, {});
  EXPECT_FALSE(display.too_small());
  MiniTerminal terminal(true);
  terminal.feed(out.text);
  EXPECT_EQ(difference(terminal.grid(), model.grid()), "");

  // A return from a stop at the same size is drawn anew too: the shell wrote over it.
  window.change_to(kWindow25);
  out.text.clear();
  display.present(model, {});
  MiniTerminal after_stop(true);
  after_stop.feed(out.text);
  EXPECT_EQ(difference(after_stop.grid(), model.grid()), "");
}

// What a window of 24 rows is sent to show `model` on a terminal just started.
std::string drawn_anew(const ScreenModel& model, CursorMark mark) {
  StringBytes out;
  TerminalDisplay display(out, true);
  display.set_window_size(kWindow24);
  display.present(model, mark);
  return out.text;
}

// The trimmed length of a row's text.
std::size_t text_length(const ScreenModel& model, int row) {
  const std::string text = model.row_text(row);
  return text.find_last_not_of(' ') + 1;
}

TEST(ViewSwitch, TheWindowScrollsOneRowAndOnlyTheRowsThatDifferArePainted) {
  // Besides the new row's text: hiding and showing the cursor mark, the moves, the scroll.
  constexpr std::size_t kControls = 32;
  const ScreenModel text_rows = [] {
    ScreenModel model = model_with_rows(24);
    model.set_cursor(12, 5);
    return model;
  }();
  ScreenModel labels = text_rows;
  labels.write_row(25, "1       2       3       4       5");
  // The row that scrolls out is the one coming in: the scroll's blank row must be painted.
  ScreenModel like_labels = text_rows;
  like_labels.write_row(1, labels.row_text(25));
  ScreenModel like_labels_and_labels = like_labels;
  like_labels_and_labels.write_row(25, labels.row_text(25));
  ScreenModel report = text_rows;
  report.write_row(25, "DIVISION BY ZERO  Hit any key");
  report.set_cursor(25, 30);
  // A new screen at the same time as the switch: nothing of the old one stays.
  ScreenModel other_screen;
  for (int r = 1; r <= 25; r += 2) other_screen.write_row(r, std::string(60, 'A' + r % 26));
  other_screen.set_cursor(25, 61);
  const CursorMark entry{true, CursorShape::underline};
  struct Case {
    const char* name;
    const ScreenModel& from;
    const ScreenModel& to;
    int up;
    int down;
    std::size_t most;
  };
  const Case cases[] = {
      {"labels on", text_rows, labels, 1, 0, text_length(labels, 25) + kControls},
      {"labels off", labels, text_rows, 0, 1, text_length(text_rows, 1) + kControls},
      {"labels on under a row like them", like_labels, like_labels_and_labels, 1, 0,
       text_length(labels, 25) + kControls},
      {"labels off under a row like them", like_labels_and_labels, like_labels, 0, 1,
       text_length(like_labels, 1) + kControls},
      {"report on row 25", text_rows, report, 1, 0, text_length(report, 25) + kControls},
      {"back from the report", report, text_rows, 0, 1, text_length(text_rows, 1) + kControls},
      {"a new screen needing row 25", text_rows, other_screen, 1, 0,
       drawn_anew(other_screen, entry).size()},
      {"a new screen on rows 1 to 24", other_screen, text_rows, 0, 1,
       drawn_anew(text_rows, entry).size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringBytes out;
    TerminalDisplay display(out, true);
    display.set_window_size(kWindow24);
    MiniTerminal terminal(true, 24);
    terminal.allow_scrolling();
    display.present(c.from, entry);
    terminal.feed(out.text);
    out.text.clear();

    display.present(c.to, entry);
    terminal.feed(out.text);
    const ScreenView view = view_for(c.to, kWindow24);
    EXPECT_EQ(terminal.scrolled_up(), c.up);
    EXPECT_EQ(terminal.scrolled_down(), c.down);
    EXPECT_EQ(difference(terminal.grid(), rows_from(c.to, view.first_row, 24)), "");
    EXPECT_EQ(terminal.written_with_cursor_shown(), 0);
    EXPECT_EQ(terminal.row(), c.to.row() - view.first_row + 1);
    EXPECT_EQ(terminal.column(), c.to.column());
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_LE(out.text.size(), c.most);
  }
}

TEST(ViewSwitch, AScrollThatBringsInOnlyWhatTheRowShowsKeepsTheCursorMarkShown) {
  // Rows 2 to 24 hold text, row 1 is blank: back from the label row, the window's
  // reverse index alone shows the screen.
  ScreenModel text_rows = model_with_rows(24);
  text_rows.write_row(1, "");
  text_rows.set_cursor(24, 22);
  ScreenModel labels = text_rows;
  labels.write_row(25, "1       2       3");
  const CursorMark entry{true, CursorShape::underline};
  StringBytes out;
  TerminalDisplay display(out, true);
  display.set_window_size(kWindow24);
  MiniTerminal terminal(true, 24);
  terminal.allow_scrolling();
  display.present(labels, entry);
  terminal.feed(out.text);
  out.text.clear();

  display.present(text_rows, entry);
  terminal.feed(out.text);
  EXPECT_EQ(terminal.scrolled_down(), 1);
  EXPECT_EQ(difference(terminal.grid(), rows_from(text_rows, 1, 24)), "");
  EXPECT_EQ(out.text.find("\x1b[?25l"), std::string::npos) << out.text;
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_EQ(terminal.row(), 24);
  EXPECT_EQ(terminal.column(), 22);
  // Up to row 1, the reverse index, back down: no cell is written.
  EXPECT_LE(out.text.size(), 12u) << out.text;
}

}  // namespace
}  // namespace quorbel

namespace quorbel {
namespace {

// What another program may leave on the terminal: an interrupted progress bar's scroll
// region, origin and insert mode, auto-wrap off, line drawing selected.
struct LeftModes {
  const char* name;
  const char* bytes;
};
constexpr LeftModes kLeftModes[] = {
    {"a scroll region", "\x1b[1;20r"},
    {"origin mode in a region", "\x1b[3;20r\x1b[?6h"},
    {"insert mode", "\x1b[4h"},
    {"auto-wrap off", "\x1b[?7l"},
    {"line drawing in G0", "\x1b(0"},
    {"line drawing in G1, shifted out", "\x1b)0\x0e"},
    {"all of them", "\x1b[1;20r\x1b[?6h\x1b[4h\x1b[?7l\x1b(0"},
};

TEST(ModesLeftBehind, TheScreenIsDrawnForItsOwnModesAtStartAndAfterAResume) {
  ScreenModel first = model_with_rows(24);
  first.write_row(3, "lower case and a row of eighty: " + std::string(48, 'x'));
  first.write_row(6, "ENTER THE FREQUENCY? 1234");
  first.set_cursor(6, 23);
  ScreenModel labels = first;
  labels.write_row(25, "1       2       3       4       5");
  // A character typed over one in the middle of the line.
  ScreenModel typed = labels;
  typed.write_row(6, "ENTER THE FREQUENCY? 1934");
  typed.set_cursor(6, 24);
  const CursorMark entry{true, CursorShape::underline};
  for (const WindowSize size : {kWindow24, kWindow25}) {
    for (const LeftModes& left : kLeftModes) {
      SCOPED_TRACE(std::string(left.name) + ", " + std::to_string(size.rows) + " rows");
      StringBytes out;
      WindowOfATest window;
      window.change_to(size);
      TerminalDisplay display(out, true, CursorShapeControl::decscusr, &window);
      MiniTerminal terminal(true, size.rows);
      terminal.allow_scrolling();
      terminal.feed(left.bytes);
      for (const ScreenModel* model : {&first, &labels, &typed}) {
        display.present(*model, entry);
        terminal.feed(out.text);
        out.text.clear();
        const ScreenView view = view_for(*model, size);
        EXPECT_EQ(difference(terminal.grid(), rows_from(*model, view.first_row, size.rows)), "");
      }
      // A stop: the shell ran another program that left the same modes.
      terminal.feed(left.bytes);
      window.change_to(size);
      display.present(typed, entry);
      terminal.feed(out.text);
      const ScreenView view = view_for(typed, size);
      EXPECT_EQ(difference(terminal.grid(), rows_from(typed, view.first_row, size.rows)), "");
      EXPECT_EQ(terminal.row(), typed.row() - view.first_row + 1);
      EXPECT_EQ(terminal.column(), typed.column());
    }
  }
}

TEST(ModesLeftBehind, AKeyPressSendsNoResetOfModes) {
  StringBytes out;
  TerminalDisplay display(out, true);
  display.set_window_size(kWindow25);
  ScreenModel model = model_with_rows(5);
  model.set_cursor(6, 21);
  const CursorMark entry{true, CursorShape::underline};
  display.present(model, entry);
  EXPECT_NE(out.text.find("\x1b[r"), std::string::npos) << "no reset when drawn anew";
  out.text.clear();
  model.write_row(6, std::string(20, ' ') + "7");
  model.set_cursor(6, 22);
  display.present(model, entry);
  EXPECT_EQ(out.text.find("\x1b[r"), std::string::npos) << out.text;
  EXPECT_LE(out.text.size(), 8u) << "a key press costs more than its cell and a move";
}

// Every colour attribute of SGR: 30-49 and 90-107.
bool has_colour_attribute(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::stringstream params(bytes.substr(at + 2, end - at - 2));
    for (std::string p; std::getline(params, p, ';');) {
      const int n = p.empty() ? 0 : std::stoi(p);
      if ((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) return true;
    }
  }
  return false;
}

TEST(Colours, TheTerminalsOwnColoursSendNoColourAttribute) {
  for (const Colours colours : {Colours::screen, Colours::terminal}) {
    SCOPED_TRACE(colours == Colours::screen ? "grey on black" : "the terminal's own");
    StringBytes out;
    WindowOfATest window;
    TerminalDisplay display(out, true, CursorShapeControl::decscusr, &window);
    display.set_colours(colours);
    display.set_window_size(kWindow25);
    const ScreenModel model = model_with_rows(5);
    display.present(model, {});
    window.change_to(WindowSize{20, 60});
    display.present(model, {});
    window.change_to(kWindow25);
    display.present(model, {});
    display.finish(model);
    EXPECT_EQ(has_colour_attribute(out.text), colours == Colours::screen);
    EXPECT_NE(out.text.find("\x1b[0"), std::string::npos) << "attributes are not reset";
  }
}

}  // namespace
}  // namespace quorbel

namespace quorbel {
namespace {

// The notice's lines as a window `columns` wide shows them.
std::vector<std::string> notice_lines(int columns) {
  StringBytes out;
  TerminalDisplay display(out, false);
  display.set_window_size(WindowSize{10, columns});
  display.present(model_with_rows(3), {});
  const std::size_t start = out.text.find("QUORBEL");
  std::vector<std::string> lines;
  for (std::size_t at = start; at != std::string::npos && at < out.text.size();) {
    const std::size_t end = out.text.find("\r\n", at);
    lines.push_back(out.text.substr(at, end == std::string::npos ? end : end - at));
    at = end == std::string::npos ? end : end + 2;
  }
  return lines;
}

// A terminal in a single-byte set gets the glyphs it has as its own bytes.
TEST(Charset, GlyphsGoOutInTheTerminalsOwnSet) {
  std::array<char32_t, 128> upper{};
  for (std::size_t i = 0; i < upper.size(); ++i) upper[i] = static_cast<char32_t>(128 + i);
  const EightBitCharset latin1(upper);
  ScreenModel model;
  model.write_row(1, "\x82\x81\xe6\x9b\xb0");  // e acute, u diaeresis, micro, cent, shade
  for (const bool with_set : {true, false}) {
    SCOPED_TRACE(with_set ? "Latin-1" : "ASCII");
    StringBytes out;
    TerminalDisplay display(out, false);
    if (with_set) display.set_charset(&latin1);
    display.present(model, {});
    const std::string wanted = with_set ? "\xe9\xfc\xb5\xa2#" : "euuc#";
    EXPECT_NE(out.text.find(wanted), std::string::npos) << out.text;
  }
}

TEST(SizeNotice, WrapsBetweenWordsAtEveryWidthDownToTwenty) {
  for (int columns = 20; columns < 80; ++columns) {
    SCOPED_TRACE(std::to_string(columns) + " columns");
    const std::vector<std::string> lines = notice_lines(columns);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << line;
      ASSERT_FALSE(line.empty());
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.back(), ' ');
      joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, "QUORBEL needs a window of at least 80 x 24. This one is " +
                          std::to_string(columns) + " x 10.");
    // The size stands on a line of its own, as in a wide window.
    const bool own_line = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("This one is", 0) == 0;
    });
    EXPECT_TRUE(own_line);
  }
  EXPECT_EQ(notice_lines(60),
            (std::vector<std::string>{"QUORBEL needs a window of at least 80 x 24.",
                                      "This one is 60 x 10."}));
}

}  // namespace
}  // namespace quorbel
