#include "console/screen_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "console/cp437.h"
#include "console/testkit/mini_terminal.h"

namespace quorbel {
namespace {

using Grid = ScreenPainter::Grid;

Grid random_screen(std::mt19937& random) {
  Grid grid{};
  std::uniform_int_distribution<int> kind(0, 4);
  std::uniform_int_distribution<int> column(1, 80);
  std::uniform_int_distribution<int> character(1, 255);  // 0 never reaches the screen
  for (auto& row : grid) {
    if (kind(random) == 0) continue;  // a blank row
    const int from = column(random);
    const int to = std::min(80, from + column(random) / 2);
    for (int c = from; c <= to; ++c) {
      const int ch = kind(random) == 0 ? ' ' : character(random);
      row[c - 1] = {static_cast<std::uint8_t>(ch), ScreenModel::kAttribute};
    }
  }
  return grid;
}

TEST(ScreenPainter, ReplayedBytesGiveTheModelsScreen) {
  std::mt19937 random(2026);
  for (bool utf8 : {true, false}) {
    const ScreenPainter painter(utf8);
    MiniTerminal terminal(utf8);
    Grid shown{};
    TerminalCursor cursor{1, 1};
    for (int frame = 0; frame < 300; ++frame) {
      SCOPED_TRACE(frame);
      Grid wanted = random_screen(random);
      if (!utf8) {
        // Without glyphs the terminal can only show the stand-ins.
        for (auto& row : wanted) {
          for (auto& cell : row)
            cell.character = static_cast<std::uint8_t>(cp437_ascii(cell.character));
        }
      }
      if (frame % 3 == 0 && frame > 0) wanted[5] = shown[5];  // some rows unchanged
      std::string bytes;
      painter.paint(wanted, shown, cursor, bytes);
      terminal.feed(bytes);
      ASSERT_EQ(difference(shown, wanted), "");
      ASSERT_EQ(difference(terminal.grid(), wanted), "") << utf8;
      if (cursor.known()) {
        EXPECT_EQ(terminal.row(), cursor.row);
        EXPECT_EQ(terminal.column(), cursor.column);
      } else {
        // A cursor the painter does not know is placed absolutely before its next use.
        std::string move;
        painter.move(shown, cursor, 1, 1, move);
        terminal.feed(move);
      }
    }
  }
}

// Updates choose between changing cells and erasing the display first; either way the
// terminal shows the wanted rows, never touches a row below the window, and pays no
// more than the cell-by-cell change would.
TEST(ScreenPainter, UpdatesInAWindowOfTwentyFourOrTwentyFiveRows) {
  std::mt19937 random(7);
  const ScreenPainter painter(true);
  for (const int rows : {ScreenModel::kRows, ScreenModel::kTextRows}) {
    SCOPED_TRACE(rows);
    MiniTerminal terminal(true, rows);
    Grid shown{};
    TerminalCursor cursor{1, 1};
    int erased = 0;
    for (int frame = 0; frame < 200; ++frame) {
      SCOPED_TRACE(frame);
      Grid wanted = frame % 2 == 0 ? random_screen(random) : shown;
      if (frame % 2 == 1) wanted[frame % rows][frame % 80] = {'#', ScreenModel::kAttribute};
      for (int r = rows; r < ScreenModel::kRows; ++r) wanted[r] = {};
      Grid by_cells = shown;
      TerminalCursor by_cells_at = cursor;
      std::string cell_bytes;
      painter.paint(wanted, by_cells, by_cells_at, cell_bytes, rows);
      std::string bytes;
      painter.update(wanted, shown, cursor, bytes, rows);
      EXPECT_LE(bytes.size(), cell_bytes.size());
      erased += bytes.find("\x1b[2J") != std::string::npos;
      terminal.feed(bytes);
      ASSERT_EQ(difference(terminal.grid(), wanted), "");
      if (!cursor.known()) {
        std::string move;
        painter.move(shown, cursor, 1, 1, move);
        terminal.feed(move);
      }
    }
    EXPECT_GT(erased, 20) << "a new screen is cheaper drawn on an erased display";
    EXPECT_LT(erased, 100) << "a change of one cell never erases the display";
  }
}

TEST(ScreenPainter, ChangesCostWhatTheyShould) {
  const ScreenPainter painter(true);
  Grid shown{};
  Grid wanted{};
  wanted[5][21] = {'7', ScreenModel::kAttribute};
  TerminalCursor cursor{6, 22};
  std::string bytes;
  painter.paint(wanted, shown, cursor, bytes);
  EXPECT_EQ(bytes, "7");  // the cursor already stands there

  struct Move {
    TerminalCursor from;
    int row;
    int column;
    const char* bytes;
  };
  const Move moves[] = {
      {{3, 16}, 3, 1, "\r"},        {{3, 16}, 4, 16, "\n"},         {{3, 16}, 4, 1, "\n\r"},
      {{3, 16}, 3, 40, "\x1b[24C"}, {{3, 16}, 20, 5, "\x1b[20;5H"}, {{}, 1, 1, "\x1b[H"},
      {{3, 16}, 3, 18, "  "},       {{10, 10}, 9, 10, "\x1b[A"},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.bytes);
    TerminalCursor at = m.from;
    std::string out;
    painter.move(Grid{}, at, m.row, m.column, out);
    EXPECT_EQ(out, m.bytes);
    EXPECT_EQ(at.row, m.row);
    EXPECT_EQ(at.column, m.column);
  }
}

TEST(ScreenPainter, ARowThatBecomesBlankIsErased) {
  const ScreenPainter painter(true);
  Grid shown{};
  for (int c = 10; c < 60; ++c) shown[2][c] = {'x', ScreenModel::kAttribute};
  TerminalCursor cursor{3, 1};
  std::string bytes;
  painter.paint(Grid{}, shown, cursor, bytes);
  EXPECT_EQ(bytes, "\x1b[K");
}

// Rows of text, each unlike the others, from `first` on: what a screen of text shows.
Grid text_rows(int first, int rows) {
  Grid grid{};
  for (int r = 0; r < rows; ++r) {
    const std::string text = "LINE " + std::to_string(first + r) + " of a text that scrolls up";
    for (std::size_t c = 0; c < text.size(); ++c) {
      grid[r][c] = {static_cast<std::uint8_t>(text[c]), ScreenModel::kAttribute};
    }
  }
  return grid;
}

TEST(ScreenPainter, TextThatMovedUpIsScrolledAndOnlyTheRowsBroughtInArePainted) {
  const ScreenPainter painter(true);
  const ScreenModel::Row labels = text_rows(900, 1)[0];
  struct Case {
    const char* name;
    int rows;        // the window's
    int text_rows;   // the rows that scroll
    int by;          // rows scrolled
    bool last_kept;  // the row below the text rows holds the labels, which stay
  };
  const Case cases[] = {
      {"one row, 25 rows", 25, 24, 1, false},        {"three rows, 25 rows", 25, 24, 3, false},
      {"one row above the labels", 25, 24, 1, true}, {"two rows above the labels", 25, 24, 2, true},
      {"one row, 24 rows", 24, 24, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid before = text_rows(1, c.text_rows);
    Grid after = text_rows(1 + c.by, c.text_rows);
    if (c.last_kept) before[c.rows - 1] = after[c.rows - 1] = labels;
    MiniTerminal terminal(true, c.rows);
    Grid shown{};
    TerminalCursor cursor{1, 1};
    std::string bytes;
    painter.update(before, shown, cursor, bytes, c.rows);
    terminal.feed(bytes);
    bytes.clear();

    painter.update(after, shown, cursor, bytes, c.rows);
    terminal.feed(bytes);
    EXPECT_EQ(difference(terminal.grid(), after), "");
    EXPECT_EQ(difference(shown, after), "");
    // Deleting lines at the top, inserting above the labels, a move to each row brought
    // in and its text: nothing of the rows that only moved.
    std::size_t most = 6 + (c.last_kept ? 8 : 0);
    for (int r = c.text_rows - c.by; r < c.text_rows; ++r) {
      const auto last =
          std::find_if(after[r].rbegin(), after[r].rend(),
                       [](const ScreenModel::Cell& cell) { return cell != ScreenModel::Cell{}; });
      most += 8 + static_cast<std::size_t>(after[r].rend() - last);
    }
    EXPECT_LE(bytes.size(), most) << bytes;
  }
}

}  // namespace
}  // namespace quorbel
