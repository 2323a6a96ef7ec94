#include "console/screen_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/cp437.h"

namespace quorbel {
namespace {

using Grid = ScreenPainter::Grid;

// Just enough of a VT100 to replay what the painter sends: cursor moves, CR, LF, erase
// in line and display, and UTF-8 text with the pending wrap at the right edge.
class MiniTerminal {
 public:
  explicit MiniTerminal(bool utf8) : utf8_(utf8) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }
  const Grid& grid() const { return grid_; }
  int row() const { return row_; }
  int column() const { return column_; }
  void set_cursor(int row, int column) {
    row_ = row;
    column_ = column;
  }

 private:
  std::size_t step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == '\r') {
      column_ = 1;
      return i + 1;
    }
    if (c == '\n') {
      row_ = std::min(row_ + 1, ScreenModel::kRows);
      return i + 1;
    }
    if (c == 0x1b) return escape(b, i);
    if (!utf8_) {
      put(static_cast<std::uint8_t>(c));
      return i + 1;
    }
    char32_t code = c;
    std::size_t length = 1;
    if (c >= 0xF0) {
      code = c & 0x07;
      length = 4;
    } else if (c >= 0xE0) {
      code = c & 0x0F;
      length = 3;
    } else if (c >= 0xC0) {
      code = c & 0x1F;
      length = 2;
    }
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (b[i + k] & 0x3F);
    const int cp = cp437_from_unicode(code);
    put(static_cast<std::uint8_t>(cp < 0 ? '?' : cp));
    return i + length;
  }

  std::size_t escape(const std::string& b, std::size_t i) {
    EXPECT_EQ(b[i + 1], '[') << "unexpected escape at " << i;
    std::size_t j = i + 2;
    std::string params;
    while (j < b.size() && ((b[j] >= '0' && b[j] <= '?') || b[j] == ' ')) params += b[j++];
    const char final = b[j];
    const int n = params.empty() || params[0] == '?' ? 1 : std::stoi(params);
    switch (final) {
      case 'H': {
        const auto semi = params.find(';');
        row_ = params.empty() ? 1 : std::stoi(params);
        column_ = semi == std::string::npos ? 1 : std::stoi(params.substr(semi + 1));
        break;
      }
      case 'A': row_ -= n; break;
      case 'B': row_ += n; break;
      case 'C': column_ += n; break;
      case 'D': column_ -= n; break;
      case 'K':
        for (int c = column_; c <= ScreenModel::kColumns; ++c) grid_[row_ - 1][c - 1] = {};
        break;
      case 'J': grid_ = Grid{}; break;
      default: break;  // colours, cursor mark and shape do not change cells
    }
    pending_wrap_ = false;
    EXPECT_GE(row_, 1);
    EXPECT_LE(row_, ScreenModel::kRows);
    EXPECT_GE(column_, 1);
    EXPECT_LE(column_, ScreenModel::kColumns);
    return j + 1;
  }

  void put(std::uint8_t character) {
    if (pending_wrap_) {
      ADD_FAILURE() << "text written in the pending-wrap state";
      return;
    }
    grid_[row_ - 1][column_ - 1] = {character, ScreenModel::kAttribute};
    if (column_ == ScreenModel::kColumns) {
      pending_wrap_ = true;
    } else {
      ++column_;
    }
  }

  bool utf8_;
  Grid grid_{};
  int row_ = 1;
  int column_ = 1;
  bool pending_wrap_ = false;
};

// The first cell where two screens differ, or the empty text; grids are too big to print.
std::string difference(const Grid& got, const Grid& wanted) {
  for (int r = 0; r < ScreenModel::kRows; ++r) {
    for (int c = 0; c < ScreenModel::kColumns; ++c) {
      if (got[r][c] == wanted[r][c]) continue;
      return "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": " +
             std::to_string(got[r][c].character) + " instead of " +
             std::to_string(wanted[r][c].character);
    }
  }
  return {};
}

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
          for (auto& cell : row) cell.character = static_cast<std::uint8_t>(cp437_ascii(cell.character));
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
      {{3, 16}, 3, 1, "\r"},       {{3, 16}, 4, 16, "\n"},   {{3, 16}, 4, 1, "\n\r"},
      {{3, 16}, 3, 40, "\x1b[24C"}, {{3, 16}, 20, 5, "\x1b[20;5H"}, {{}, 1, 1, "\x1b[H"},
      {{3, 16}, 3, 18, "  "},      {{10, 10}, 9, 10, "\x1b[A"},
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

}  // namespace
}  // namespace quorbel
