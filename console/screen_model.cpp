/*
 * Keeps the character grid and the cursor, and decides where each character lands. A wrap is
 * delayed: writing column 80 leaves the cursor in column 81, and the next put ends the line first.
 * The plain calls scroll rows 1 to 24, the whole-screen ones all 25.
 */
#include "console/screen_model.h"

#include <algorithm>

namespace quorbel {

void ScreenModel::set_cursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns + 1);
}

std::string ScreenModel::row_text(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (const Cell& c : rows_[row - 1]) text.push_back(static_cast<char>(c.character));
  return text;
}

void ScreenModel::clear() {
  rows_.fill(Row{});
  row_ = 1;
  column_ = 1;
}

// The column must be 80 or less here, since 81 would index past the row; both put methods wrap
// beforehand.
void ScreenModel::set_cell(std::uint8_t character) {
  rows_[row_ - 1][column_ - 1] = Cell{character, kAttribute};
  ++column_;
}

void ScreenModel::put(std::uint8_t character) {
  if (column_ > kColumns) line_end();
  set_cell(character);
}

void ScreenModel::line_end() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
  } else {
    row_ = kTextRows;
    scroll_text_rows();
  }
}

void ScreenModel::scroll_text_rows() {
  std::move(rows_.begin() + 1, rows_.begin() + kTextRows, rows_.begin());
  rows_[kTextRows - 1] = Row{};
}

void ScreenModel::put_whole_screen(std::uint8_t character) {
  if (column_ > kColumns) line_end_whole_screen();
  set_cell(character);
}

void ScreenModel::line_end_whole_screen() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
  rows_[kRows - 1] = Row{};
}

// Text past 80 characters is cut and shorter text is padded with blanks, so nothing old remains.
void ScreenModel::write_row(int row, std::string_view text) {
  Row& cells = rows_[row - 1];
  for (int c = 0; c < kColumns; ++c) {
    const std::uint8_t ch =
        c < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[c]) : std::uint8_t{' '};
    cells[c] = Cell{ch, kAttribute};
  }
}

}  // namespace quorbel
