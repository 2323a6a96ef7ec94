#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/screen_model.h"

namespace quorbel {

// Where the terminal's cursor stands; 0 in a field: not known.
struct TerminalCursor {
  int row = 0;
  int column = 0;
  bool known() const { return row > 0 && column > 0; }
};

// Works out the bytes that turn what a terminal shows into what the model holds, with
// as few bytes as it can find: cursor moves by the cheapest of the absolute and the
// relative forms, rewriting a short gap instead of jumping over it, and erasing a row's
// end (or the whole row, then painting its text) where that is shorter. The terminal is
// assumed to start on light grey on black, without output processing (raw mode).
class ScreenPainter {
 public:
  using Grid = ScreenModel::Grid;
  // Clears the display and homes the cursor.
  static constexpr std::string_view kClear = "\x1b[H\x1b[2J";

  explicit ScreenPainter(bool utf8) : utf8_(utf8) {}
  // Outside UTF-8, the glyphs the terminal's own set has are sent as its bytes.
  void set_charset(const EightBitCharset* charset) { charset_ = charset; }

  // Appends to `out` what makes `shown` look like `wanted` on the terminal's first
  // `rows` rows; `shown` and `cursor` follow what the terminal then shows.
  void paint(const Grid& wanted, Grid& shown, TerminalCursor& cursor, std::string& out,
             int rows = ScreenModel::kRows) const;

  // Like paint, but erases the whole display first, or scrolls text that moved up,
  // where that costs fewer bytes.
  void update(const Grid& wanted, Grid& shown, TerminalCursor& cursor, std::string& out,
              int rows = ScreenModel::kRows) const;

  // Clears the display, whatever it showed, and paints `wanted` on it.
  void redraw(const Grid& wanted, Grid& shown, TerminalCursor& cursor, std::string& out,
              int rows = ScreenModel::kRows) const;

  // Appends the cheapest move from `cursor` to (row, column); `shown` is what the
  // terminal shows, for rewriting cells on the way.
  void move(const Grid& shown, TerminalCursor& cursor, int row, int column,
            std::string& out) const {
    move_within(shown[row - 1], cursor, row, column, out);
  }

  // The bytes of one cell's glyph.
  void glyph(std::uint8_t character, std::string& out) const;

 private:
  using Row = ScreenModel::Row;
  // A move onto `row`, whose cells the terminal shows as `cells`.
  void move_within(const Row& cells, TerminalCursor& cursor, int row, int column,
                   std::string& out) const;
  void paint_row(const Row& wanted, Row& shown, int row, TerminalCursor& cursor,
                 std::string& out) const;
  void paint_incrementally(const Row& wanted, Row& shown, int row, TerminalCursor& cursor,
                           std::string& out) const;
  void paint_after_erase(const Row& wanted, Row& shown, int row, int erase_from,
                         TerminalCursor& cursor, std::string& out) const;
  void put(const Row& wanted, Row& shown, int row, int column, TerminalCursor& cursor,
           std::string& out) const;
  // Like update, without a scroll.
  void update_in_place(const Grid& wanted, Grid& shown, TerminalCursor& cursor, std::string& out,
                       int rows) const;
  // Scrolls rows 1 to `bottom` of the first `rows` up by `by`; the rows below stay.
  void scroll_up(Grid& shown, TerminalCursor& cursor, int by, int bottom, int rows,
                 std::string& out) const;
  bool utf8_;
  const EightBitCharset* charset_ = nullptr;
};

}  // namespace quorbel
