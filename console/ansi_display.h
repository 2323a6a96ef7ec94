#pragma once

#include <optional>
#include <string>

#include "console/backend.h"
#include "console/screen_model.h"
#include "console/screen_painter.h"

namespace quorbel {

// The terminal's size in rows and columns.
struct WindowSize {
  int rows = 0;
  int columns = 0;
};

// The rows of the screen model that the window shows, from its top row down.
struct ScreenView {
  int first_row = 1;
  int rows = ScreenModel::kRows;
  friend bool operator==(const ScreenView&, const ScreenView&) = default;
};

// A window of 25 rows or more shows the whole screen. One of 24 rows shows rows 1 to
// 24, or rows 2 to 25 while row 25 must be seen: it holds something (the key labels,
// an error report that scrolled the whole screen) or the cursor stands on it.
ScreenView view_for(const ScreenModel& model, std::optional<WindowSize> size);

// Where a display learns that its window changed: resized, or handed back after a stop.
class WindowWatch {
 public:
  virtual ~WindowWatch() = default;
  // True when the window was resized or the program continued since the last call.
  virtual bool changed() = 0;
  // The window's size as the terminal now reports it; nothing when it cannot tell.
  virtual std::optional<WindowSize> reported_size() = 0;
};

// The colours the screens are drawn in: the PC's grey on black, or the terminal's own
// (NO_COLOR), with no colour attribute sent.
enum class Colours { screen, terminal };

// How the terminal is told the cursor's shape.
enum class CursorShapeControl { decscusr, linux_console };

// Shows the screen model on a terminal: only the cells that changed (a view moved by
// one row scrolls the window), each update in one write, the cursor mark shown only
// when asked for. A window smaller than 80 x 24
// gets a short notice instead, until it is large enough again.
class TerminalDisplay : public Display {
 public:
  static constexpr WindowSize kSmallest{ScreenModel::kTextRows, ScreenModel::kColumns};

  // Each update's bytes into `out` (written, then flushed once); the window's changes
  // told by `watch` (none: a screen that stays as it is, such as a web page's), its size
  // by set_window_size (unset: always large enough).
  TerminalDisplay(ByteSink& out, bool utf8,
                  CursorShapeControl shapes = CursorShapeControl::decscusr,
                  WindowWatch* watch = nullptr);

  void present(const ScreenModel& model, CursorMark mark) override;
  void bell() override { pending_ += '\a'; }
  void set_colours(Colours colours) { colours_ = colours; }
  // A terminal that is not UTF-8 shows the glyphs of its own set (null: ASCII stand-ins).
  void set_charset(const EightBitCharset* charset) { painter_.set_charset(charset); }

  // The last screen stays; the cursor is shown at the model's cursor in the user's
  // own shape, and the colours are reset for the shell.
  void finish(const ScreenModel& model);
  // Everything is drawn anew at the next update (after a stop, or a resize).
  void redraw();
  // Shows the last model again, drawn anew.
  void repaint();
  // Takes note of a resize or of a return from a stop, as the watch tells them; true
  // when the window must be drawn anew.
  bool follow_terminal();
  // The window's size as the terminal now reports it; nothing when it cannot tell.
  void set_window_size(std::optional<WindowSize> size);
  bool too_small() const;
  // The bytes that undo what the program changed on the terminal: every way out
  // ends with them.
  std::string undo_sequence() const;

 private:
  using Grid = ScreenModel::Grid;
  void draw_changes(const ScreenModel& model, ScreenView view);
  // Scrolls the window one row onto `view`; false when `view` is not one row away.
  bool scroll_to(ScreenView view);
  // True when scrolling the window one row onto `view` shows `model` without a cell more.
  bool only_scrolls(const ScreenModel& model, ScreenView view) const;
  void move_to(int row, int column);
  void place_cursor(const ScreenModel& model, CursorMark mark, ScreenView view);
  // The modes and attributes the screens are drawn for; only where the screen is drawn
  // anew, so ordinary key presses cost nothing.
  void reset_terminal();
  void hide_cursor();
  void send();
  void show_size_notice();
  std::string_view shape_sequence(std::optional<CursorShape> shape) const;

  ByteSink& out_;
  WindowWatch* watch_;
  ScreenPainter painter_;
  CursorShapeControl shapes_;
  Colours colours_ = Colours::screen;
  std::optional<WindowSize> size_;
  bool notice_shown_ = false;
  const ScreenModel* last_model_ = nullptr;
  CursorMark last_mark_;
  Grid shown_{};  // in the window's rows
  bool shown_valid_ = false;
  ScreenView view_;
  TerminalCursor at_;                 // where the terminal's cursor stands
  bool cursor_visible_ = true;        // the terminal's state as we found it
  std::optional<CursorShape> shape_;  // what we set; none: the user's own
  std::string pending_;
};

}  // namespace quorbel
