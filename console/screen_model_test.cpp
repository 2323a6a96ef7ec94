/*
 * Checks the placement rules of the screen model on its own, without a display: the pending wrap,
 * the two kinds of scrolling and clearing. Rows and columns count from 1, as in the model.
 */
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testkit/console_fakes.h"

namespace quorbel {
namespace {

std::string trimmed(const ScreenModel& model, int row) {
  std::string text = model.row_text(row);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void put_text(ScreenModel& model, std::string_view text) {
  for (char c : text) model.put(static_cast<std::uint8_t>(c));
}

TEST(ScreenModel, StartsBlankWithAttributeSevenAndCursorHome) {
  ScreenModel model;
  for (int r = 1; r <= ScreenModel::kRows; ++r) {
    for (int c = 1; c <= ScreenModel::kColumns; ++c) {
      ASSERT_EQ(model.cell(r, c), (ScreenModel::Cell{' ', 7})) << r << "," << c;
    }
  }
  EXPECT_EQ(model.row(), 1);
  EXPECT_EQ(model.column(), 1);
}

TEST(ScreenModel, TextEndingInColumn80LeavesPendingWrap) {
  ScreenModel model;
  put_text(model, std::string(80, 'a'));
  EXPECT_EQ(model.row(), 1);
  EXPECT_EQ(model.column(), 81);
  // The wrap happens only now: "b" goes to row 2, column 1, and the cursor moves on to column 2.
  model.put('b');
  EXPECT_EQ(model.row(), 2);
  EXPECT_EQ(model.column(), 2);
  EXPECT_EQ(trimmed(model, 2), "b");
}

TEST(ScreenModel, LineEndOnRow24ScrollsTextRowsOnly) {
  ScreenModel model;
  model.write_row(25, "labels");
  for (int r = 1; r <= 24; ++r) {
    put_text(model, "row" + std::to_string(r));
    // No line end after row 24, so that the single call below causes the one scroll being checked.
    if (r < 24) model.line_end();
  }
  model.line_end();
  EXPECT_EQ(trimmed(model, 1), "row2");
  EXPECT_EQ(trimmed(model, 23), "row24");
  EXPECT_EQ(trimmed(model, 24), "");
  EXPECT_EQ(trimmed(model, 25), "labels");
  EXPECT_EQ(model.row(), 24);
  EXPECT_EQ(model.column(), 1);
}

TEST(ScreenModel, WholeScreenLineEndOnRow25MovesAllRows) {
  ScreenModel model;
  put_text(model, "top");
  model.set_cursor(25, 1);
  put_text(model, "bottom");
  model.line_end_whole_screen();
  EXPECT_EQ(trimmed(model, 24), "bottom");
  EXPECT_EQ(trimmed(model, 25), "");
  EXPECT_EQ(model.row(), 25);
}

TEST(ScreenModel, ClearBlanksEverythingAndHomesCursor) {
  ScreenModel model;
  // 30 full rows exceed the 24 text rows, so the model has scrolled before it is cleared. Row 25
  // is out of their reach and gets its text separately.
  for (int r = 0; r < 30; ++r) {
    put_text(model, std::string(80, 'x'));
    model.line_end();
  }
  model.write_row(25, "x");
  model.clear();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(trimmed(model, r), "") << r;
  EXPECT_EQ(model.row(), 1);
  EXPECT_EQ(model.column(), 1);
}

}  // namespace
}  // namespace quorbel
