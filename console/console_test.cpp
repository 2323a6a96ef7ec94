#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen_output.h"
#include "console/stream_backend.h"
#include "tests/scripted_run.h"

namespace quorbel {
namespace {

using testing::RecordingDisplay;
using testing::Script;
using testing::ScriptedKeys;
using testing::StringSink;
using namespace std::string_view_literals;

std::string trimmed_row(const ScreenOutput& screen, int row) {
  std::string text = screen.model().row_text(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ScreenConsole : public ::testing::Test {
 protected:
  explicit ScreenConsole(Script script = {}, bool terminal = true)
      : keys_(script, terminal), console_(keys_, display_) {}
  std::string row(int r) const { return trimmed_row(display_, r); }
  ScriptedKeys keys_;
  RecordingDisplay display_;
  Console console_;
};

TEST_F(ScreenConsole, BlanksGiveIndents) {
  EXPECT_EQ(Console::blanks(0), "");
  console_.print_text(Console::blanks(26), Ending::stay);
  console_.print_text("1 - ANTENNA DESIGN MATH", Ending::new_line);
  EXPECT_EQ(display_.model().cell(1, 27).character, '1');
}

TEST_F(ScreenConsole, EmptyTextWithLineEndGivesEmptyRow) {
  for (int i = 0; i < 4; ++i) console_.print_text("x", Ending::new_line);
  console_.end_line();
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(display_.model().row(), 6);
  EXPECT_EQ(display_.model().column(), 1);
}

TEST_F(ScreenConsole, EightyColumnsThenLineEndTakesOneRow) {
  console_.print_text(std::string(80, 'a'), Ending::new_line);
  EXPECT_EQ(display_.model().row(), 2);
  EXPECT_EQ(display_.model().column(), 1);
}

TEST_F(ScreenConsole, TextThatDoesNotFitMovesWhole) {
  console_.print_text(std::string(75, 'a'), Ending::stay);
  console_.print_text("0123456789", Ending::stay);
  EXPECT_EQ(row(1), std::string(75, 'a'));
  EXPECT_EQ(row(2), "0123456789");
}

TEST_F(ScreenConsole, LongTextFromColumnOneWraps) {
  console_.print_text(std::string(100, 'b'), Ending::new_line);
  EXPECT_EQ(row(1), std::string(80, 'b'));
  EXPECT_EQ(row(2), std::string(20, 'b'));
  EXPECT_EQ(display_.model().row(), 3);
}

TEST_F(ScreenConsole, NumberPlacementAtTheRightEdge) {
  struct Case {
    int column;
    int number_row;
    int number_column;
  };
  for (const Case& c : {Case{73, 1, 73}, Case{74, 2, 1}, Case{1, 1, 1}}) {
    SCOPED_TRACE(c.column);
    console_.clear_screen();
    console_.print_text(std::string(c.column - 1, '-'), Ending::stay);
    console_.print_number(139.02f, Ending::stay);
    EXPECT_EQ(display_.model().cell(c.number_row, c.number_column + 1).character, '1');
  }
}

TEST_F(ScreenConsole, NumberBetweenLabelAndUnit) {
  console_.print_text("DESIGN FREQ: ", Ending::stay);
  console_.print_number(14.2f, Ending::stay);
  console_.print_text(" MHZ --- DIMENSIONS IN FEET", Ending::new_line);
  EXPECT_EQ(row(1), "DESIGN FREQ:  14.2  MHZ --- DIMENSIONS IN FEET");
}

TEST_F(ScreenConsole, KeyLabelRowLayout) {
  EXPECT_EQ(ScreenOutput::key_label_row().substr(0, 18), "1       2       3 ");
  EXPECT_EQ(ScreenOutput::key_label_row().substr(72), "10      ");
  EXPECT_EQ(ScreenOutput::key_label_row().size(), 80u);
}

TEST_F(ScreenConsole, DivisionByZeroReportRows) {
  console_.print_text("ENTER THE RESISTANCE IN OHMS: ? 0", Ending::new_line);
  try {
    console_.fatal_error(kErrorDivisionByZero, FaultSite{0x6, 0x1});
    FAIL() << "fatal_error returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Division by zero in module QUORBEL  at address 0006:0001");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(5), "Hit any key to return to system");
  EXPECT_EQ(display_.model().row(), 6);
}

// The console keeps no time of its own: the pause is the key source's to give.
TEST_F(ScreenConsole, ReportPausesThroughTheKeySourceOnce) {
  EXPECT_THROW(console_.fatal_error(kErrorOverflow, FaultSite{1, 2}), ProgramEnd);
  EXPECT_EQ(keys_.pauses, std::vector<std::chrono::milliseconds>{Console::kReportPause});
}

TEST_F(ScreenConsole, ReportAtTheBottomUsesRow25) {
  for (int i = 0; i < 30; ++i) console_.print_text("line", Ending::new_line);
  EXPECT_THROW(console_.fatal_error(kErrorOverflow, FaultSite{0xA, 0xBC}), ProgramEnd);
  // Each line end on row 25 moves the whole screen up, the last one after the key.
  EXPECT_EQ(row(20), "line");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), "Overflow in module QUORBEL  at address 000A:00BC");
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(row(24), "Hit any key to return to system");
  EXPECT_EQ(row(25), "");
}

class RedirectedKeysConsole : public ScreenConsole {
 protected:
  RedirectedKeysConsole() : ScreenConsole(Script{}, false) {}
};

TEST_F(RedirectedKeysConsole, ReportAsksForNoKey) {
  EXPECT_THROW(console_.fatal_error(kErrorOverflow, FaultSite{1, 2}), ProgramEnd);
  EXPECT_EQ(row(2), "Overflow in module QUORBEL  at address 0001:0002");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(display_.model().row(), 3);
  EXPECT_TRUE(keys_.pauses.empty());
}

class StreamConsole : public ::testing::Test {
 protected:
  StreamConsole() : keys_(Script{}, false), output_(sink_), console_(keys_, output_) {}
  ScriptedKeys keys_;
  StringSink sink_;
  StreamOutput output_;
  Console console_;
};

TEST_F(StreamConsole, LineEndsAreCarriageReturnLineFeedAndClearWritesNothing) {
  console_.print_text("A", Ending::new_line);
  console_.clear_screen();
  console_.end_line();
  console_.print_text("B", Ending::stay);
  EXPECT_EQ(sink_.text, "A\r\n\r\nB");
}

TEST_F(StreamConsole, PlacementCountsTheOutputsOwnColumn) {
  console_.print_text(std::string(75, 'a'), Ending::stay);
  console_.print_text("0123456789", Ending::stay);
  console_.print_text(std::string(200, 'c'), Ending::stay);
  const std::string expected = std::string(75, 'a') + "\r\n0123456789\r\n" + std::string(200, 'c');
  EXPECT_EQ(sink_.text, expected);
}

TEST_F(StreamConsole, ReportGoesToTheStream) {
  EXPECT_THROW(console_.fatal_error(kErrorDivisionByZero, FaultSite{0xC, 2}), ProgramEnd);
  EXPECT_EQ(sink_.text, "\r\nDivision by zero in module QUORBEL  at address 000C:0002\r\n");
}

TEST(Key, ComparesWithKeyTextsCharacterForCharacter) {
  struct Case {
    const char* name;
    Key key;
    std::string_view text;
    bool equal;
  };
  const Case cases[] = {
      {"the Right arrow is no M", scan_key(scan::right), "M", false},
      {"the Right arrow's text", scan_key(scan::right), "\0M"sv, true},
      {"M is no Right arrow", char_key('M'), "\0M"sv, false},
      {"M", char_key('M'), "M", true},
      {"no key is the empty text", Key{}, "", true},
      {"no key is no zero byte", Key{}, "\0"sv, false},
      {"the zero byte of redirected input", char_key(0), "\0"sv, true},
      {"F1 is no key of its scan code's character", scan_key(scan::f1), ";", false},
      {"a text of no key's form", Key{}, "ab", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key == c.text, c.equal);
    EXPECT_EQ(c.key.text() == c.text, c.equal);
  }
  // Literals count to their end, not to their first 0 byte.
  EXPECT_TRUE(scan_key(scan::right) == "\0M");
  EXPECT_FALSE(Key{} == "\0M");
  EXPECT_TRUE("x" == char_key('x'));
  EXPECT_TRUE(scan_key(scan::right) != "M");
}

TEST(Key, CodesOfOneKindOnly) {
  EXPECT_EQ(scan_key(scan::right).char_code(), std::nullopt);
  EXPECT_EQ(scan_key(scan::right).scan_code(), scan::right);
  EXPECT_EQ(char_key('M').char_code(), 'M');
  EXPECT_EQ(char_key('M').scan_code(), std::nullopt);
  EXPECT_EQ(Key{}.char_code(), std::nullopt);
  EXPECT_EQ(Key{}.scan_code(), std::nullopt);
  EXPECT_TRUE(Key{}.empty());
  EXPECT_FALSE(char_key(0).empty());
}

TEST(Key, TextAndBackForEveryCode) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const Key character = char_key(static_cast<std::uint8_t>(code));
    const Key scan = scan_key(static_cast<std::uint8_t>(code));
    EXPECT_EQ(character.text(), std::string(1, static_cast<char>(code)));
    EXPECT_EQ(scan.text(), std::string({'\0', static_cast<char>(code)}));
    EXPECT_EQ(Key::from_text(character.text()), character);
    EXPECT_EQ(Key::from_text(scan.text()), scan);
    EXPECT_NE(character, scan);
  }
  EXPECT_EQ(Key::from_text(""), Key{});
  EXPECT_EQ(Key::from_text("ab"), Key{});
}

TEST(PollKey, GivesEachKeyOnceAndNoKeyWhenNoneWaits) {
  ScriptedKeys keys(Script().type("x").pause().scan(scan::right).pause(), true);
  RecordingDisplay screen;
  Console console(keys, screen);
  EXPECT_EQ(console.poll_key(), "x");
  EXPECT_TRUE(console.poll_key().empty());
  EXPECT_EQ(console.poll_key(), scan_key(scan::right));
  EXPECT_TRUE(console.poll_key().empty());
  EXPECT_THROW(console.poll_key(), ProgramEnd);  // the end of the input
}

// The screen output's own rules, below the console's placement of whole items.
TEST(ScreenOutput, CharactersWrapFromBehindTheLastColumn) {
  RecordingDisplay screen;
  screen.write(std::string(80, 'a'));
  EXPECT_EQ(screen.column(), 81);
  EXPECT_EQ(screen.model().row(), 1);
  screen.write("b");
  EXPECT_EQ(screen.model().row(), 2);
  EXPECT_EQ(screen.column(), 2);
  screen.line_end();
  EXPECT_EQ(screen.model().row(), 3);
  EXPECT_EQ(screen.column(), 1);
}

TEST(ScreenOutput, ClearKeepsTheLabelRowWhileItIsOn) {
  RecordingDisplay screen;
  screen.toggle_key_labels();
  screen.write("text");
  screen.clear();
  EXPECT_EQ(screen.model().row_text(1), std::string(80, ' '));
  EXPECT_EQ(screen.model().row_text(25), ScreenOutput::key_label_row());
  screen.toggle_key_labels();
  EXPECT_EQ(screen.model().row_text(25), std::string(80, ' '));
  EXPECT_FALSE(screen.labels_shown());
}

TEST(ScreenOutput, EntryStartsOnTheNextRowAfterAFullRow) {
  RecordingDisplay screen;
  screen.write(std::string(80, '>'));
  screen.begin_entry();
  screen.show_entry({"ab", 0, 0, 2});
  EXPECT_EQ(screen.model().row_text(2).substr(0, 3), "ab ");
  EXPECT_EQ(screen.model().row(), 2);
  EXPECT_EQ(screen.model().column(), 3);
}

TEST(ScreenOutput, EntryRewritesFromTheFirstChangeAndBlanksWhatItLost) {
  RecordingDisplay screen;
  screen.write("? ");
  screen.begin_entry();
  screen.show_entry({"abcdef", 0, 0, 6});
  screen.write("!");  // behind the line: no cell of the entry
  screen.show_entry({"abX", 2, 6, 1});
  EXPECT_EQ(screen.model().row_text(1).substr(0, 10), "? abX   ! ");
  EXPECT_EQ(screen.model().column(), 4);
}

TEST(ScreenOutput, EntryPastRow24ScrollsTheTextRows) {
  RecordingDisplay screen;
  for (int row = 1; row < ScreenModel::kTextRows; ++row) screen.line_end();
  screen.write(std::string(75, '>'));  // row 24
  screen.begin_entry();
  screen.show_entry({"0123456789", 0, 0, 10});
  EXPECT_EQ(screen.model().row_text(23).substr(75), "01234");
  EXPECT_EQ(screen.model().row_text(24).substr(0, 6), "56789 ");
  EXPECT_EQ(screen.model().row(), 24);
  EXPECT_EQ(screen.model().column(), 6);
  screen.show_entry({"0123456789", 10, 10, 0});  // back to the start, which moved up
  EXPECT_EQ(screen.model().row(), 23);
  EXPECT_EQ(screen.model().column(), 76);
}

// The stream output's own rules.
TEST(StreamOutput, CountsItsOwnColumnWithoutWrap) {
  StringSink sink;
  StreamOutput stream(sink);
  stream.write(std::string(200, 'a'));
  EXPECT_EQ(stream.column(), 201);
  stream.line_end();
  EXPECT_EQ(stream.column(), 1);
  stream.write("abc");
  stream.clear();  // nothing for a clear, and the column stays
  EXPECT_EQ(stream.column(), 4);
  EXPECT_EQ(sink.text, std::string(200, 'a') + "\r\nabc");
}

TEST(StreamOutput, ReportAndEntryAreBytesToo) {
  StringSink sink;
  StreamOutput stream(sink);
  stream.write("? ");
  stream.begin_entry();
  stream.show_entry({"12", 0, 0, 2});
  stream.toggle_key_labels();
  stream.bell();
  EXPECT_EQ(sink.text, "? ");  // an entry shows once, as it ends
  stream.end_entry("12");
  EXPECT_EQ(stream.column(), 5);
  stream.report_line_end();
  stream.write_report("Overflow");
  EXPECT_EQ(sink.text, "? 12\r\nOverflow");
}

TEST(StreamOutput, FlushesBeforeAWaitOnlyForSomeoneTyping) {
  for (const bool typing : {false, true}) {
    SCOPED_TRACE(typing);
    StringSink sink;
    StreamOutput stream(sink, typing);
    stream.write("MENU");
    stream.present({});
    EXPECT_EQ(sink.flushed, typing ? 4u : 0u);
    stream.finish();
    EXPECT_EQ(sink.flushed, 4u);
  }
}

}  // namespace
}  // namespace quorbel
