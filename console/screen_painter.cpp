#include "console/screen_painter.h"

#include <algorithm>

#include "console/cp437.h"

namespace quorbel {

namespace {

using Cell = ScreenModel::Cell;
using Row = ScreenModel::Row;
constexpr int kColumns = ScreenModel::kColumns;
constexpr std::string_view kEraseToEnd = "\x1b[K";
constexpr std::string_view kEraseDisplay = "\x1b[2J";  // the cursor stays where it is
// A change of fewer rows than this is never cheaper drawn on an erased display.
constexpr int kRowsWorthErasing = 3;
// Text that moved up by at most this many rows is tried as a scroll.
constexpr int kMostRowsScrolled = 3;
// A scroll costs a few sequences; it is tried where it saves painting this many rows.
constexpr int kRowsWorthScrolling = 2;

bool is_blank(const Cell& cell) {
  return cell == Cell{};
}

std::string csi(int count, char final) {
  std::string s = "\x1b[";
  if (count != 1) s += std::to_string(count);
  s += final;
  return s;
}

std::string absolute_move(int row, int column) {
  std::string s = "\x1b[";
  if (row != 1 || column != 1) s += std::to_string(row);
  if (column != 1) s += ';' + std::to_string(column);
  s += 'H';
  return s;
}

// The column of the first cell from which the row is blank to its end (81: none).
int blank_from(const Row& row) {
  int column = kColumns + 1;
  while (column > 1 && is_blank(row[column - 2])) --column;
  return column;
}

// Rows 1 to `bottom` moved up by `by`, blank rows coming in at `bottom`.
ScreenModel::Grid scrolled_up(ScreenModel::Grid grid, int by, int bottom) {
  const auto first = grid.begin();
  std::rotate(first, first + by, first + bottom);
  std::fill(first + bottom - by, first + bottom, Row{});
  return grid;
}

// Rows that a scroll of rows 1 to `bottom` by `by` would show as wanted, where they
// are not shown so now.
int rows_a_scroll_mends(const ScreenModel::Grid& wanted, const ScreenModel::Grid& shown, int by,
                        int bottom) {
  int mended = 0;
  for (int r = 0; r + by < bottom; ++r) {
    mended += wanted[r] != shown[r] && wanted[r] == shown[r + by];
  }
  return mended;
}

}  // namespace

void ScreenPainter::glyph(std::uint8_t character, std::string& out) const {
  if (utf8_) {
    out += cp437_utf8(character);
  } else if (const int byte = charset_ ? charset_->byte_of_code(character) : -1; byte >= 0) {
    out += static_cast<char>(byte);
  } else {
    out += cp437_ascii(character);
  }
}

void ScreenPainter::move_within(const Row& cells, TerminalCursor& cursor, int row, int column,
                                std::string& out) const {
  if (cursor.row == row && cursor.column == column) return;
  std::string best = absolute_move(row, column);
  if (cursor.known()) {
    // Vertical part: stay, line feeds (the column stays), or a relative move.
    std::string down;
    if (row > cursor.row) {
      down =
          row - cursor.row <= 3 ? std::string(row - cursor.row, '\n') : csi(row - cursor.row, 'B');
    } else if (row < cursor.row) {
      down = csi(cursor.row - row, 'A');
    }
    const auto horizontal = [&](int from) {
      std::string h;
      if (column > from) {
        std::string gap;
        for (int c = from; c < column; ++c) glyph(cells[c - 1].character, gap);
        h = gap.size() <= csi(column - from, 'C').size() ? gap : csi(column - from, 'C');
      } else if (column < from) {
        h = csi(from - column, 'D');
      }
      return h;
    };
    for (const std::string& candidate :
         {down + horizontal(cursor.column), down + "\r" + horizontal(1)}) {
      if (candidate.size() < best.size()) best = candidate;
    }
  }
  out += best;
  cursor = {row, column};
}

void ScreenPainter::put(const Row& wanted, Row& shown, int row, int column, TerminalCursor& cursor,
                        std::string& out) const {
  move_within(shown, cursor, row, column, out);
  glyph(wanted[column - 1].character, out);
  shown[column - 1] = wanted[column - 1];
  // Behind the last column terminals differ in where the cursor is: forget it.
  cursor = column < kColumns ? TerminalCursor{row, column + 1} : TerminalCursor{};
}

void ScreenPainter::paint_incrementally(const Row& wanted, Row& shown, int row,
                                        TerminalCursor& cursor, std::string& out) const {
  const int tail = blank_from(wanted);
  for (int c = 1; c <= kColumns; ++c) {
    if (wanted[c - 1] == shown[c - 1]) continue;
    if (c >= tail) {
      move_within(shown, cursor, row, c, out);
      out += kEraseToEnd;
      for (int k = c; k <= kColumns; ++k) shown[k - 1] = Cell{};
      return;
    }
    put(wanted, shown, row, c, cursor, out);
  }
}

void ScreenPainter::paint_after_erase(const Row& wanted, Row& shown, int row, int erase_from,
                                      TerminalCursor& cursor, std::string& out) const {
  move_within(shown, cursor, row, erase_from, out);
  out += kEraseToEnd;
  for (int k = erase_from; k <= kColumns; ++k) shown[k - 1] = Cell{};
  for (int c = erase_from; c <= kColumns; ++c) {
    if (!is_blank(wanted[c - 1])) put(wanted, shown, row, c, cursor, out);
  }
}

void ScreenPainter::paint_row(const Row& wanted, Row& shown, int row, TerminalCursor& cursor,
                              std::string& out) const {
  int first_change = 1;
  while (first_change <= kColumns && wanted[first_change - 1] == shown[first_change - 1]) {
    ++first_change;
  }
  if (first_change > kColumns) return;

  struct Attempt {
    Row shown;
    TerminalCursor cursor;
    std::string bytes;
  };
  Attempt best{shown, cursor, {}};
  paint_incrementally(wanted, best.shown, row, best.cursor, best.bytes);

  // Erasing can start anywhere in the blank run that ends at the first change.
  int run_start = first_change;
  while (run_start > 1 && is_blank(wanted[run_start - 2])) --run_start;
  for (int erase_from : {first_change, run_start}) {
    Attempt attempt{shown, cursor, {}};
    paint_after_erase(wanted, attempt.shown, row, erase_from, attempt.cursor, attempt.bytes);
    if (attempt.bytes.size() < best.bytes.size()) best = std::move(attempt);
  }
  shown = best.shown;
  cursor = best.cursor;
  out += best.bytes;
}

void ScreenPainter::paint(const Grid& wanted, Grid& shown, TerminalCursor& cursor, std::string& out,
                          int rows) const {
  for (int row = 1; row <= rows; ++row) {
    paint_row(wanted[row - 1], shown[row - 1], row, cursor, out);
  }
}

void ScreenPainter::redraw(const Grid& wanted, Grid& shown, TerminalCursor& cursor,
                           std::string& out, int rows) const {
  out += kClear;
  shown = Grid{};
  cursor = {1, 1};
  paint(wanted, shown, cursor, out, rows);
}

void ScreenPainter::scroll_up(Grid& shown, TerminalCursor& cursor, int by, int bottom, int rows,
                              std::string& out) const {
  // Deleting lines at the top and, where rows below `bottom` must stay, inserting as
  // many above them: unlike a line feed on the last row, this holds in a window of any
  // height. Terminals differ in the column these leave the cursor in: forget it (so the
  // top row's first column, the shortest move there, will do).
  move_within(shown[0], cursor, 1, 1, out);
  out += csi(by, 'M');
  if (bottom < rows) {
    out += absolute_move(bottom - by + 1, 1);
    out += csi(by, 'L');
  }
  shown = scrolled_up(shown, by, bottom);
  cursor = {};
}

void ScreenPainter::update(const Grid& wanted, Grid& shown, TerminalCursor& cursor,
                           std::string& out, int rows) const {
  struct Attempt {
    Grid shown;
    TerminalCursor cursor;
    std::string bytes;
  };
  Attempt best{shown, cursor, {}};
  update_in_place(wanted, best.shown, best.cursor, best.bytes, rows);
  for (int bottom : {rows, rows - 1}) {
    for (int by = 1; by <= kMostRowsScrolled && by < bottom; ++by) {
      if (rows_a_scroll_mends(wanted, shown, by, bottom) < kRowsWorthScrolling) continue;
      Attempt attempt{shown, cursor, {}};
      scroll_up(attempt.shown, attempt.cursor, by, bottom, rows, attempt.bytes);
      update_in_place(wanted, attempt.shown, attempt.cursor, attempt.bytes, rows);
      if (attempt.bytes.size() < best.bytes.size()) best = std::move(attempt);
    }
  }
  shown = best.shown;
  cursor = best.cursor;
  out += best.bytes;
}

void ScreenPainter::update_in_place(const Grid& wanted, Grid& shown, TerminalCursor& cursor,
                                    std::string& out, int rows) const {
  Grid changed = shown;
  TerminalCursor changed_at = cursor;
  std::string changes;
  paint(wanted, changed, changed_at, changes, rows);
  int rows_changed = 0;
  for (int r = 0; r < rows; ++r) rows_changed += shown[r] != wanted[r];
  bool erase = false;
  Grid erased{};
  TerminalCursor erased_at = cursor.known() ? cursor : TerminalCursor{1, 1};
  std::string fresh{cursor.known() ? kEraseDisplay : kClear};
  if (rows_changed >= kRowsWorthErasing) {
    paint(wanted, erased, erased_at, fresh, rows);
    erase = fresh.size() < changes.size();
  }
  out += erase ? fresh : changes;
  shown = erase ? erased : changed;
  cursor = erase ? erased_at : changed_at;
}

}  // namespace quorbel
