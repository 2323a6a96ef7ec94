#include "console/ansi_display.h"

#include <algorithm>

namespace quorbel {

namespace {

constexpr std::string_view kColours = "\x1b[0;37;40m";  // light grey on black
// Attributes off, the terminal's own colours kept (NO_COLOR).
constexpr std::string_view kPlainAttributes = "\x1b[0m";
// What another program may have left set (a progress bar's scroll region, origin or
// insert mode, line drawing in G0 or G1 shifted in): the whole window scrolls, the
// cursor counts from the top left, text overwrites, auto-wrap is on and G0 is ASCII.
constexpr std::string_view kScreenModes = "\x1b[r\x1b[?6l\x1b[4l\x1b[?7h\x1b(B\x0f";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kResetColours = "\x1b[0m";
constexpr std::string_view kUserShape = "\x1b[0 q";
// DECSCUSR: blinking underline for overwrite, blinking block for insert.
constexpr std::string_view kUnderlineShape = "\x1b[3 q";
constexpr std::string_view kBlockShape = "\x1b[1 q";
// The Linux console's own form: underline, lower half, and its default.
constexpr std::string_view kLinuxUnderline = "\x1b[?2c";
constexpr std::string_view kLinuxBlock = "\x1b[?4c";
constexpr std::string_view kLinuxDefault = "\x1b[?0c";
// Reverse index: on the top row it scrolls the window down one line.
constexpr std::string_view kReverseIndex = "\x1bM";

bool row_is_blank(const ScreenModel::Row& row) {
  return std::all_of(row.begin(), row.end(),
                     [](const ScreenModel::Cell& cell) { return cell == ScreenModel::Cell{}; });
}

// The window's rows: the view's rows of the model from the top, blank below them.
ScreenModel::Grid window_grid(const ScreenModel& model, ScreenView view) {
  ScreenModel::Grid grid{};
  for (int r = 0; r < view.rows; ++r) grid[r] = model.grid()[view.first_row - 1 + r];
  return grid;
}

// What the window shows once it scrolled `by` one row up (1) or down (-1): the row
// brought in is blank.
ScreenModel::Grid scrolled(ScreenModel::Grid grid, int by, int rows) {
  const auto first = grid.begin();
  const auto last = first + rows;
  if (by > 0) {
    std::rotate(first, first + 1, last);
    *(last - 1) = {};
  } else {
    std::rotate(first, last - 1, last);
    *first = {};
  }
  return grid;
}

// `text` in lines of at most `width` columns, broken between words (a word longer than
// the line stands alone and wraps where it must).
std::string wrapped(std::string_view text, int width) {
  std::string lines;
  std::size_t line_length = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::size_t word = end - start;
    if (line_length > 0 && line_length + 1 + word > static_cast<std::size_t>(std::max(width, 1))) {
      lines += "\r\n";
      line_length = 0;
    } else if (line_length > 0) {
      lines += ' ';
      ++line_length;
    }
    lines += text.substr(start, word);
    line_length += word;
    start = end + 1;
  }
  return lines;
}

}  // namespace

ScreenView view_for(const ScreenModel& model, std::optional<WindowSize> size) {
  if (!size || size->rows >= ScreenModel::kRows) return {};
  const bool last_row_needed =
      model.row() == ScreenModel::kRows || !row_is_blank(model.row_cells(ScreenModel::kRows));
  return {last_row_needed ? 2 : 1, ScreenModel::kRows - 1};
}

TerminalDisplay::TerminalDisplay(ByteSink& out, bool utf8, CursorShapeControl shapes,
                                 WindowWatch* watch)
    : out_(out), watch_(watch), painter_(utf8), shapes_(shapes) {}

void TerminalDisplay::redraw() {
  shown_valid_ = false;
  // The notice names the window's size, and a resize or a stop may have changed it or
  // left the shell's lines over it.
  notice_shown_ = false;
  // After a stop the terminal was handed back with the cursor shown in the user's shape.
  cursor_visible_ = true;
  shape_.reset();
}

void TerminalDisplay::repaint() {
  redraw();
  if (last_model_ != nullptr) present(*last_model_, last_mark_);
}

bool TerminalDisplay::follow_terminal() {
  if (watch_ == nullptr || !watch_->changed()) return false;
  set_window_size(watch_->reported_size());
  redraw();
  return true;
}

void TerminalDisplay::set_window_size(std::optional<WindowSize> size) {
  size_ = size;
}

bool TerminalDisplay::too_small() const {
  return size_ && (size_->rows < kSmallest.rows || size_->columns < kSmallest.columns);
}

void TerminalDisplay::reset_terminal() {
  pending_ += kScreenModes;
  pending_ += colours_ == Colours::screen ? kColours : kPlainAttributes;
}

void TerminalDisplay::hide_cursor() {
  if (cursor_visible_) pending_ += kHideCursor;
  cursor_visible_ = false;
}

void TerminalDisplay::show_size_notice() {
  hide_cursor();
  reset_terminal();
  pending_ += ScreenPainter::kClear;
  const std::string need = "QUORBEL needs a window of at least " +
                           std::to_string(kSmallest.columns) + " x " +
                           std::to_string(kSmallest.rows) + ".";
  const std::string have =
      "This one is " + std::to_string(size_->columns) + " x " + std::to_string(size_->rows) + ".";
  pending_ += wrapped(need, size_->columns) + "\r\n" + wrapped(have, size_->columns);
  notice_shown_ = true;
  shown_valid_ = false;
  at_ = {};
}

std::string_view TerminalDisplay::shape_sequence(std::optional<CursorShape> shape) const {
  const bool linux_console = shapes_ == CursorShapeControl::linux_console;
  if (!shape) return linux_console ? kLinuxDefault : kUserShape;
  if (*shape == CursorShape::block) return linux_console ? kLinuxBlock : kBlockShape;
  return linux_console ? kLinuxUnderline : kUnderlineShape;
}

void TerminalDisplay::move_to(int row, int column) {
  painter_.move(shown_, at_, row, column, pending_);
}

bool TerminalDisplay::scroll_to(ScreenView view) {
  const int by = view.first_row - view_.first_row;
  if (view.rows != view_.rows || (by != 1 && by != -1)) return false;
  const int column = at_.known() ? at_.column : 1;
  // A line feed on the bottom row and a reverse index on the top row scroll the whole
  // window on every terminal; the row they bring in is erased in the current colours,
  // which are always ours while the window is drawn.
  move_to(by > 0 ? view.rows : 1, column);
  pending_ += by > 0 ? std::string_view("\n") : kReverseIndex;
  shown_ = scrolled(shown_, by, view.rows);
  view_ = view;
  return true;
}

bool TerminalDisplay::only_scrolls(const ScreenModel& model, ScreenView view) const {
  const int by = view.first_row - view_.first_row;
  return shown_valid_ && view.rows == view_.rows && (by == 1 || by == -1) &&
         scrolled(shown_, by, view.rows) == window_grid(model, view);
}

void TerminalDisplay::draw_changes(const ScreenModel& model, ScreenView view) {
  const Grid wanted = window_grid(model, view);
  // A view one row away is reached as a program that scrolls would: the window scrolls,
  // then only the rows that differ are painted.
  if (shown_valid_ && (view == view_ || scroll_to(view))) {
    painter_.update(wanted, shown_, at_, pending_, view.rows);
    return;
  }
  // Drawn anew: the first time, after a stop or a resize, when the terminal may hold
  // modes that another program left.
  reset_terminal();
  // The entry cursor's shape is set once, while the cursor is still hidden.
  if (shape_ != CursorShape::underline) pending_ += shape_sequence(CursorShape::underline);
  shape_ = CursorShape::underline;
  painter_.redraw(wanted, shown_, at_, pending_, view.rows);
  shown_valid_ = true;
  view_ = view;
}

void TerminalDisplay::place_cursor(const ScreenModel& model, CursorMark mark, ScreenView view) {
  const int row = model.row() - view.first_row + 1;
  if (!mark.visible || row < 1) {
    hide_cursor();
    return;
  }
  move_to(row, std::min(model.column(), ScreenModel::kColumns));
  if (shape_ != mark.shape) {
    pending_ += shape_sequence(mark.shape);
    shape_ = mark.shape;
  }
  if (!cursor_visible_) pending_ += kShowCursor;
  cursor_visible_ = true;
}

void TerminalDisplay::present(const ScreenModel& model, CursorMark mark) {
  follow_terminal();
  last_model_ = &model;
  last_mark_ = mark;
  if (too_small()) {
    if (!notice_shown_) show_size_notice();
    send();
    return;
  }
  notice_shown_ = false;
  const ScreenView view = view_for(model, size_);
  // A screen drawn anew is drawn with the cursor mark hidden; only a line entry's few
  // changed cells are written with it shown, and a scroll that writes none.
  const bool paints_cells = !shown_valid_ || (view != view_ && !only_scrolls(model, view));
  if (!mark.visible || paints_cells) hide_cursor();
  draw_changes(model, view);
  place_cursor(model, mark, view);
  send();
}

void TerminalDisplay::send() {
  if (pending_.empty()) return;
  std::string bytes;
  bytes.swap(pending_);
  out_.write(bytes);
  out_.flush();
}

std::string TerminalDisplay::undo_sequence() const {
  std::string undo{kResetColours};
  undo += kShowCursor;
  undo += shape_sequence(std::nullopt);
  return undo;
}

void TerminalDisplay::finish(const ScreenModel& model) {
  if (too_small()) {
    // Nothing of the screen fits; leave the shell a clean line below the notice.
    pending_ += "\r\n";
  } else {
    const ScreenView view = view_for(model, size_);
    draw_changes(model, view);
    const int row = std::max(model.row() - view.first_row + 1, 1);
    move_to(row, std::min(model.column(), ScreenModel::kColumns));
  }
  pending_ += undo_sequence();
  cursor_visible_ = true;
  shape_.reset();
  send();
}

}  // namespace quorbel
