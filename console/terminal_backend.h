#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <termios.h>

#include "console/backend.h"
#include "console/key_decoder.h"
#include "console/screen_model.h"
#include "console/screen_painter.h"

namespace quorbel {

// Raw mode on the terminal for as long as the object lives.
class RawMode {
 public:
  explicit RawMode(int fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
  bool active() const { return active_; }
  const termios& saved() const { return saved_; }
  const termios& raw() const { return raw_; }

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
  termios raw_{};
};

// The terminal's size in rows and columns.
struct WindowSize {
  int rows = 0;
  int columns = 0;
};

// How the terminal is told the cursor's shape.
enum class CursorShapeControl { decscusr, linux_console };

// Shows the screen model on a terminal: only the cells that changed, each update in
// one write, the cursor mark shown only when asked for. A window smaller than the
// screen gets a short notice instead, until it is large enough again.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay(int fd, bool utf8, CursorShapeControl shapes = CursorShapeControl::decscusr);

  void present(const ScreenModel& model, CursorMark mark) override;
  void bell() override { pending_ += '\a'; }

  // The last screen stays; the cursor is shown at the model's cursor in the user's
  // own shape, and the colours are reset for the shell.
  void finish(const ScreenModel& model);
  // Everything is drawn anew at the next update (after a stop, or a resize).
  void redraw();
  // Shows the last model again, drawn anew.
  void repaint();
  // The window's size as the terminal now reports it; nothing when it cannot tell.
  void set_window_size(std::optional<WindowSize> size);
  bool too_small() const;
  // The bytes that undo what the program changed on the terminal, for a signal handler.
  std::string undo_sequence() const;

  // Bytes written so far (for measurements).
  std::size_t bytes_written() const { return bytes_written_; }

 private:
  using Grid = ScreenModel::Grid;
  void draw_changes(const ScreenModel& model);
  void move_to(int row, int column);
  void place_cursor(const ScreenModel& model, CursorMark mark);
  void send();
  void show_size_notice();
  std::string_view shape_sequence(std::optional<CursorShape> shape) const;

  int fd_;
  ScreenPainter painter_;
  CursorShapeControl shapes_;
  std::optional<WindowSize> size_;
  bool notice_shown_ = false;
  const ScreenModel* last_model_ = nullptr;
  CursorMark last_mark_;
  Grid shown_{};
  bool shown_valid_ = false;
  TerminalCursor at_;  // where the terminal's cursor stands
  bool cursor_visible_ = true;  // the terminal's state as we found it
  std::optional<CursorShape> shape_;  // what we set; none: the user's own
  std::string pending_;
  std::size_t bytes_written_ = 0;
};

// Keys from a terminal in raw mode, decoded from the bytes it sends.
class TerminalKeys : public KeySource {
 public:
  using Clock = KeyDecoder::Clock;
  // Keys and signals end the wait at once; this only bounds an idle menu's sleep.
  static constexpr std::chrono::milliseconds kPollWait{1000};

  // `display` (may be null) is repainted after a resize or a stop; its size is read
  // from `display_fd`.
  TerminalKeys(int fd, KeyDecoder::Options options, TerminalDisplay* display, int display_fd);

  KeyEvent poll() override { return next(kPollWait, false); }
  KeyEvent wait() override { return next(std::nullopt, true); }
  bool key_waiting() override;
  void discard() override;
  bool is_terminal() const override { return true; }

 private:
  KeyEvent next(std::optional<std::chrono::milliseconds> limit, bool breaks);
  // Waits up to `timeout` (none: for ever) for bytes or a signal; feeds what came.
  void read_into_decoder(std::optional<std::chrono::milliseconds> timeout);
  void handle_signals();

  int fd_;
  KeyDecoder decoder_;
  TerminalDisplay* display_;
  int display_fd_;
};

// The terminal's size, or nothing when it cannot be told.
std::optional<WindowSize> window_size(int fd);

}  // namespace quorbel
