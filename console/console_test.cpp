/*
 * Drives a Console with scripted keys and checks the rows, cells and cursor position that its
 * output leaves in the screen model. The fixture joins the keys, the recording display and the
 * console under test, and a derived fixture makes the keys redirected. Calls that end the program
 * throw ProgramEnd here, so a test gets control back and can look at the screen afterwards. Rows
 * and columns count from 1, on a screen of 25 rows by 80 columns.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/testkit/console_fakes.h"

namespace quorbel {
namespace {

using testing::RecordingDisplay;
using testing::Script;
using testing::ScriptedKeys;

// On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
// erased and the row reads as "".
std::string trimmed_row(const ScreenOutput& screen, int row) {
  std::string text = screen.model().row_text(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The console holds references to the keys and the display, so both must stay declared above it:
// members are built in that order and destroyed in reverse.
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
  // The 26 blanks fill columns 1 to 26, which puts the "1" in column 27.
  console_.print_text(Console::blanks(26), Ending::stay);
  console_.print_text("1 - ANTENNA DESIGN MATH", Ending::new_line);
  EXPECT_EQ(display_.model().cell(1, 27).character, '1');
}

TEST_F(ScreenConsole, EmptyTextWithLineEndGivesEmptyRow) {
  // Four ended lines leave the cursor at the start of row 5, so the bare line end has an empty row
  // to leave behind.
  for (int i = 0; i < 4; ++i) console_.print_text("x", Ending::new_line);
  console_.end_line();
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(display_.model().row(), 6);
  EXPECT_EQ(display_.model().column(), 1);
}

// The text fills row 1 to its last column. The line end must then lead to row 2, not leave an
// empty row and go on to row 3.
TEST_F(ScreenConsole, EightyColumnsThenLineEndTakesOneRow) {
  console_.print_text(std::string(80, 'a'), Ending::new_line);
  EXPECT_EQ(display_.model().row(), 2);
  EXPECT_EQ(display_.model().column(), 1);
}

// 75 + 10 = 85 columns are more than 80, so the second text starts on row 2 instead of being cut
// after five characters.
TEST_F(ScreenConsole, TextThatDoesNotFitMovesWhole) {
  console_.print_text(std::string(75, 'a'), Ending::stay);
  console_.print_text("0123456789", Ending::stay);
  EXPECT_EQ(row(1), std::string(75, 'a'));
  EXPECT_EQ(row(2), "0123456789");
}

// A text longer than a row cannot be helped by moving it, so it is cut at the edge: 80 characters,
// then 20.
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
  // The number takes eight columns: a blank for the sign, "139.02" and a blank behind. From column
  // 73 it ends exactly in column 80; from 74 it would need column 81, so it moves to row 2. The
  // digit looked for stands one column after the number's start.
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
  // The doubled blanks are the number's own blank on each side next to those of the label and the
  // unit.
  EXPECT_EQ(row(1), "DESIGN FREQ:  14.2  MHZ --- DIMENSIONS IN FEET");
}

TEST_F(ScreenConsole, KeyLabelRowLayout) {
  // Ten labels of eight columns each fill the 80 columns, so the tenth starts at offset 72.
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
  // The report starts with an empty row below the cursor's last line. The cursor reaches row 6
  // only through the line end that follows the key.
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Division by zero in module QUORBEL  at address 0006:0001");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(5), "Hit any key to return to system");
  EXPECT_EQ(display_.model().row(), 6);
}

// The console keeps no time of its own: the pause is the key source's to give.
TEST_F(ScreenConsole, ReportPausesThroughTheKeySourceOnce) {
  EXPECT_THROW(console_.fatal_error(kErrorOverflow, FaultSite{1, 2}), ProgramEnd);
  // Comparing the whole list checks the number of pauses as well as the length.
  EXPECT_EQ(keys_.pauses, std::vector<std::chrono::milliseconds>{Console::kReportPause});
}

TEST_F(ScreenConsole, ReportAtTheBottomUsesRow25) {
  // Thirty lines leave 24 of them on rows 1 to 24 and the cursor on row 25. The report's four line
  // ends then push the last of them up to row 20.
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

// What the screen showed while the program waited for the report's key.
struct ShownAtTheWait : Display {
  // Each call replaces the copy, so the rows are those of the latest presentation, not of the
  // model's final state.
  void present(const ScreenModel& model, CursorMark) override { rows = model.grid(); }
  void bell() override {}
  std::string row(int r) const {
    // Rows count from 1 but the grid from 0, hence r - 1 below.
    std::string text;
    for (const ScreenModel::Cell& cell : rows[r - 1]) text += static_cast<char>(cell.character);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  ScreenModel::Grid rows{};
};

// The closing row lands on the key-label row: the labels behind it must not read as
// part of it, neither while it waits for the key nor after.
TEST(ReportRows, TheClosingRowClearsTheLabelsBehindItAsSoonAsItShows) {
  struct Case {
    const char* name;
    bool by_break;
  };
  for (const Case& c : {Case{"a break", true}, Case{"a run-time error", false}}) {
    SCOPED_TRACE(c.name);
    ShownAtTheWait shown;
    ScreenOutput output(shown);
    ScriptedKeys keys(Script().type("12").brk(), true);
    Console console(keys, output);
    // The labels must be on before the text is printed, or row 25 would have nothing to clear.
    output.toggle_key_labels();
    // Both counts bring the closing row to row 25. After 23 lines the prompt is on row 24 and the
    // closing row follows it; after 21 lines the error report takes rows 22 to 24 with its empty
    // rows.
    const int text_rows = c.by_break ? 23 : 21;
    for (int i = 0; i < text_rows; ++i) console.print_text("Redo from start", Ending::new_line);
    try {
      if (c.by_break) {
        console.prompt_number("ENTER THE FREQUENCY");
      } else {
        console.fatal_error(kErrorDivisionByZero, FaultSite{6, 1});
      }
      FAIL() << "the program did not end";
    } catch (const ProgramEnd&) {
    }
    EXPECT_EQ(shown.row(25), "Hit any key to return to system") << "while it waits";
    // The last line end scrolled the whole screen up one row.
    EXPECT_EQ(trimmed_row(output, 24), "Hit any key to return to system") << "after the key";
  }
}

// The display is still a screen, but the keys are no terminal, which is enough to make the console
// not interactive.
class RedirectedKeysConsole : public ScreenConsole {
 protected:
  RedirectedKeysConsole() : ScreenConsole(Script{}, false) {}
};

TEST_F(RedirectedKeysConsole, ReportAsksForNoKey) {
  EXPECT_THROW(console_.fatal_error(kErrorOverflow, FaultSite{1, 2}), ProgramEnd);
  EXPECT_EQ(row(2), "Overflow in module QUORBEL  at address 0001:0002");
  // With nobody to press a key the report stops after its own line, so the cursor stays on row 3.
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(display_.model().row(), 3);
  EXPECT_TRUE(keys_.pauses.empty());
}

TEST(PollKey, GivesEachKeyOnceAndNoKeyWhenNoneWaits) {
  // Each pause in the script stands for one poll that finds no key, which must differ from the end
  // of the script, where polling ends the program.
  ScriptedKeys keys(Script().type("x").pause().scan(scan::right).pause(), true);
  RecordingDisplay screen;
  Console console(keys, screen);
  EXPECT_EQ(console.poll_key(), "x");
  EXPECT_TRUE(console.poll_key().empty());
  EXPECT_EQ(console.poll_key(), scan_key(scan::right));
  EXPECT_TRUE(console.poll_key().empty());
  EXPECT_THROW(console.poll_key(), ProgramEnd);  // the end of the input
}

}  // namespace
}  // namespace quorbel
