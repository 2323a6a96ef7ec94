#pragma once

// For the tests: a small terminal that replays what the painter and the display send.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/cp437.h"
#include "console/screen_model.h"

namespace quorbel {

// Just enough of a VT100 to replay what the painter sends: cursor moves, CR, LF, erase
// in line and display, deleting and inserting lines, and UTF-8 text with the pending wrap at the
// right edge. Scrolling (a line feed on the bottom row, a reverse index on the top row) is a fault
// unless allowed. The modes another program may leave behind act as a VT100's would: a scroll
// region, origin mode, insert mode, auto-wrap off, and line drawing in G0 or G1 (whose cells then
// read as '#').
class MiniTerminal {
 public:
  using Grid = ScreenModel::Grid;
  using Row = ScreenModel::Row;

  explicit MiniTerminal(bool utf8, int rows = ScreenModel::kRows) : utf8_(utf8), rows_(rows) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }
  const Grid& grid() const { return grid_; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  // Cells written while the cursor mark was shown: the mark flickers over the screen.
  int written_with_cursor_shown() const { return written_with_cursor_shown_; }
  int bells() const { return bells_; }
  void set_cursor(int row, int column) {
    row_ = row;
    column_ = column;
  }
  void allow_scrolling() { scrolling_allowed_ = true; }
  // Lines the window scrolled: up by a line feed, down by a reverse index.
  int scrolled_up() const { return scrolled_up_; }
  int scrolled_down() const { return scrolled_down_; }

 private:
  std::size_t step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == '\r') {
      column_ = 1;
      return i + 1;
    }
    if (c == '\n') {
      if (row_ == bottom()) {
        scroll_up();
      } else if (row_ < rows_) {
        ++row_;
      }
      return i + 1;
    }
    if (c == 0x0e || c == 0x0f) {
      shifted_out_ = c == 0x0e;
      return i + 1;
    }
    if (c == 0x1b) return escape(b, i);
    if (c == '\a') {
      ++bells_;
      return i + 1;
    }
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
    if (b[i + 1] == 'M') {
      reverse_index();
      return i + 2;
    }
    if (b[i + 1] == '(' || b[i + 1] == ')') {
      line_drawing_[b[i + 1] == ')'] = b[i + 2] == '0';
      return i + 3;
    }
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
        if (origin_) row_ = std::min(row_ + top_ - 1, bottom());
        break;
      }
      case 'r': {
        const auto semi = params.find(';');
        top_ = params.empty() ? 1 : std::stoi(params);
        bottom_ = semi == std::string::npos ? 0 : std::stoi(params.substr(semi + 1));
        row_ = origin_ ? top_ : 1;
        column_ = 1;
        break;
      }
      case 'A':
        row_ -= n;
        break;
      case 'B':
        row_ += n;
        break;
      case 'C':
        column_ += n;
        break;
      case 'D':
        column_ -= n;
        break;
      case 'K':
        for (int c = column_; c <= ScreenModel::kColumns; ++c) grid_[row_ - 1][c - 1] = {};
        break;
      case 'J':
        grid_ = Grid{};
        break;
      case 'M':  // delete lines: the rows below move up, blank rows come in at the bottom
        std::rotate(grid_.begin() + row_ - 1, grid_.begin() + std::min(row_ - 1 + n, rows_),
                    grid_.begin() + rows_);
        std::fill(grid_.begin() + std::max(rows_ - n, row_ - 1), grid_.begin() + rows_, Row{});
        column_ = 1;
        break;
      case 'L':  // insert lines: the rows from the cursor's move down, the last ones drop out
        std::rotate(grid_.begin() + row_ - 1, grid_.begin() + std::max(rows_ - n, row_ - 1),
                    grid_.begin() + rows_);
        std::fill(grid_.begin() + row_ - 1, grid_.begin() + std::min(row_ - 1 + n, rows_), Row{});
        column_ = 1;
        break;
      case 'h':
      case 'l':
        set_mode(params, final == 'h');
        break;
      default:
        break;  // colours, cursor mark and shape do not change cells
    }
    pending_wrap_ = false;
    EXPECT_GE(row_, 1);
    EXPECT_LE(row_, rows_);
    EXPECT_GE(column_, 1);
    EXPECT_LE(column_, ScreenModel::kColumns);
    // A fault reported above must not take the replay out of the grid.
    row_ = std::clamp(row_, 1, rows_);
    column_ = std::clamp(column_, 1, ScreenModel::kColumns);
    return j + 1;
  }

  void set_mode(const std::string& params, bool on) {
    if (params == "?25") cursor_visible_ = on;
    if (params == "?6") {
      origin_ = on;
      row_ = on ? top_ : 1;
      column_ = 1;
    }
    if (params == "?7") autowrap_ = on;
    if (params == "4") inserting_ = on;
  }

  // The last row of the scroll region.
  int bottom() const { return bottom_ == 0 ? rows_ : std::min(bottom_, rows_); }

  void scroll_up() {
    EXPECT_TRUE(scrolling_allowed_) << "a line feed on the last row scrolls the window";
    std::rotate(grid_.begin() + top_ - 1, grid_.begin() + top_, grid_.begin() + bottom());
    grid_[bottom() - 1] = {};
    ++scrolled_up_;
  }

  void reverse_index() {
    pending_wrap_ = false;
    if (row_ != top_) {
      row_ = std::max(row_ - 1, 1);
      return;
    }
    EXPECT_TRUE(scrolling_allowed_) << "a reverse index on the top row scrolls the window";
    std::rotate(grid_.begin() + top_ - 1, grid_.begin() + bottom() - 1, grid_.begin() + bottom());
    grid_[top_ - 1] = {};
    ++scrolled_down_;
  }

  void put(std::uint8_t character) {
    if (pending_wrap_) {
      ADD_FAILURE() << "text written in the pending-wrap state";
      return;
    }
    auto& cells = grid_[row_ - 1];
    if (inserting_) std::rotate(cells.begin() + column_ - 1, cells.end() - 1, cells.end());
    if (line_drawing_[shifted_out_] && character >= 0x5F && character <= 0x7E) character = '#';
    cells[column_ - 1] = {character, ScreenModel::kAttribute};
    written_with_cursor_shown_ += cursor_visible_;
    if (column_ == ScreenModel::kColumns) {
      pending_wrap_ = autowrap_;
    } else {
      ++column_;
    }
  }

  bool utf8_;
  int rows_;
  Grid grid_{};
  int row_ = 1;
  int column_ = 1;
  bool pending_wrap_ = false;
  int top_ = 1;
  int bottom_ = 0;  // 0: the last row
  bool origin_ = false;
  bool inserting_ = false;
  bool autowrap_ = true;
  bool line_drawing_[2] = {false, false};  // G0, G1
  bool shifted_out_ = false;               // G1 in use
  bool scrolling_allowed_ = false;
  int scrolled_up_ = 0;
  int scrolled_down_ = 0;
  bool cursor_visible_ = true;  // as a terminal starts
  int written_with_cursor_shown_ = 0;
  int bells_ = 0;
};

// The first cell where two screens differ, or the empty text; grids are too big to print.
inline std::string difference(const ScreenModel::Grid& got, const ScreenModel::Grid& wanted) {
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

// A model with "ROW n" on its first `rows` rows and the cursor below them.
inline ScreenModel model_with_rows(int rows) {
  ScreenModel model;
  for (int r = 1; r <= rows; ++r) model.write_row(r, "ROW " + std::to_string(r));
  model.set_cursor(std::min(rows + 1, ScreenModel::kTextRows), 1);
  return model;
}

// The model's rows from `first` as a window of `rows` rows shows them.
inline ScreenModel::Grid rows_from(const ScreenModel& model, int first, int rows) {
  ScreenModel::Grid grid{};
  for (int r = 0; r < rows; ++r) grid[r] = model.grid()[first - 1 + r];
  return grid;
}

}  // namespace quorbel
