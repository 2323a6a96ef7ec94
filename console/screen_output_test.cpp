/*
 * Checks how the screen output places text and redraws a line entry, using a RecordingDisplay as
 * the output under test. An entry begins with begin_entry, which fixes its first cell; each
 * show_entry then gives the line, the first changed index, the old length and the cursor index.
 */
#include "console/screen_output.h"

#include <gtest/gtest.h>

#include <string>

#include "console/testkit/console_fakes.h"

namespace quorbel {
namespace {

using testing::RecordingDisplay;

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

// The full row leaves the cursor in column 81. begin_entry must resolve that wrap first, or the
// entry's cells would be counted from a column that doesn't exist.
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
  // Indexes 2 to 5 are rewritten: the X, then three blanks for the lost characters. The "!" stands
  // at index 6 and must survive.
  screen.show_entry({"abX", 2, 6, 1});
  EXPECT_EQ(screen.model().row_text(1).substr(0, 10), "? abX   ! ");
  EXPECT_EQ(screen.model().column(), 4);
}

TEST(ScreenOutput, EntryPastRow24ScrollsTheTextRows) {
  RecordingDisplay screen;
  for (int row = 1; row < ScreenModel::kTextRows; ++row) screen.line_end();
  screen.write(std::string(75, '>'));  // row 24
  screen.begin_entry();
  // The entry starts in column 76 of row 24, so five characters fit. The sixth scrolls the text
  // rows, and the start moves up to row 23.
  screen.show_entry({"0123456789", 0, 0, 10});
  EXPECT_EQ(screen.model().row_text(23).substr(75), "01234");
  EXPECT_EQ(screen.model().row_text(24).substr(0, 6), "56789 ");
  EXPECT_EQ(screen.model().row(), 24);
  EXPECT_EQ(screen.model().column(), 6);
  screen.show_entry({"0123456789", 10, 10, 0});  // back to the start, which moved up
  EXPECT_EQ(screen.model().row(), 23);
  EXPECT_EQ(screen.model().column(), 76);
}

}  // namespace
}  // namespace quorbel
