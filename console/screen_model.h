#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel {

// The 25 x 80 text screen: cells of one 8-bit character and an attribute, and a
// cursor whose column may be 81 ("behind the last column", a pending wrap).
// Plain data and the placement rules; no I/O.
class ScreenModel {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kTextRows = 24;           // rows 1 to 24 scroll; row 25 stays put
  static constexpr std::uint8_t kAttribute = 7;  // light grey on black

  struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = kAttribute;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  using Row = std::array<Cell, kColumns>;
  using Grid = std::array<Row, kRows>;

  ScreenModel() = default;

  int row() const { return row_; }
  int column() const { return column_; }
  void set_cursor(int row, int column);

  const Cell& cell(int row, int column) const { return rows_[row - 1][column - 1]; }
  const Row& row_cells(int row) const { return rows_[row - 1]; }
  const Grid& grid() const { return rows_; }
  std::string row_text(int row) const;  // the 80 characters of a row

  // Blank every row and put the cursor at row 1, column 1.
  void clear();
  // One character at the cursor, wrapping first from column 81 (text rows only).
  void put(std::uint8_t character);
  // Column 1 of the next text row; on row 24 the text rows scroll up instead.
  void line_end();
  // Scrolls rows 1 to 24 up by one; row 24 becomes blank; row 25 is untouched.
  void scroll_text_rows();

  // The error report counts rows on the whole screen: a line end on row 25 moves
  // all 25 rows up by one.
  void put_whole_screen(std::uint8_t character);
  void line_end_whole_screen();

  // Writes a row's cells from column 1 without moving the cursor (the key-label row).
  void write_row(int row, std::string_view text);

 private:
  void set_cell(std::uint8_t character);
  Grid rows_{};
  int row_ = 1;
  int column_ = 1;
};

}  // namespace quorbel
