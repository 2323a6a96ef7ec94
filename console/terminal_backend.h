#pragma once

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"
#include "console/screen_model.h"
#include "console/screen_painter.h"
#include "console/stream_backend.h"

namespace quorbel {

// What raw mode takes over on a terminal: the keyboard (keys arrive one by one, Ctrl-C
// as a key, nothing echoed), the screen (bytes go out as written), or both.
struct RawParts {
  bool keyboard = true;
  bool screen = true;
};

// Raw mode on the terminal for as long as the object lives.
class RawMode {
 public:
  explicit RawMode(int fd, RawParts parts = {});
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
  bool active() const { return active_; }
  int fd() const { return fd_; }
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

// How the terminal is told the cursor's shape.
enum class CursorShapeControl { decscusr, linux_console };

// Shows the screen model on a terminal: only the cells that changed (a view moved by
// one row scrolls the window), each update in one write, the cursor mark shown only
// when asked for. A window smaller than 80 x 24
// gets a short notice instead, until it is large enough again.
class TerminalDisplay : public Display {
 public:
  static constexpr WindowSize kSmallest{ScreenModel::kTextRows, ScreenModel::kColumns};

  // On the terminal `fd`: each update written there in one write, the size read there.
  TerminalDisplay(int fd, bool utf8, CursorShapeControl shapes = CursorShapeControl::decscusr);
  // Each update's bytes into `out` (written, then flushed once), the size read from
  // `window_fd` (-1: a screen that is always large enough, such as a web page's).
  TerminalDisplay(ByteSink& out, int window_fd, bool utf8,
                  CursorShapeControl shapes = CursorShapeControl::decscusr);

  void present(const ScreenModel& model, CursorMark mark) override;
  void bell() override { pending_ += '\a'; }

  // The last screen stays; the cursor is shown at the model's cursor in the user's
  // own shape, and the colours are reset for the shell.
  void finish(const ScreenModel& model);
  // Everything is drawn anew at the next update (after a stop, or a resize).
  void redraw();
  // Shows the last model again, drawn anew.
  void repaint();
  // Takes note of a resize or of a return from a stop; true when the window must be
  // drawn anew.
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
  void move_to(int row, int column);
  void place_cursor(const ScreenModel& model, CursorMark mark, ScreenView view);
  void hide_cursor();
  void send();
  void show_size_notice();
  std::string_view shape_sequence(std::optional<CursorShape> shape) const;

  std::optional<FdSink> own_sink_;  // for the terminal's own descriptor
  ByteSink& out_;
  int window_fd_;
  ScreenPainter painter_;
  CursorShapeControl shapes_;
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

// Redirected keys for a screen on the terminal: a resize or a return from a stop is
// followed at once, and while the window is too small the keys stay in the pipe.
class WindowFollower : public KeyWaitHooks {
 public:
  explicit WindowFollower(TerminalDisplay& display) : display_(display) {}
  void woken() override {
    if (display_.follow_terminal()) display_.repaint();
  }
  bool holding() const override { return display_.too_small(); }

 private:
  TerminalDisplay& display_;
};

// Keys from a terminal in raw mode, decoded from the bytes it sends. The terminal is
// read only when no decoded key waits, so that a paste of any size stays in the
// terminal's own buffer and is taken at the pace of the program.
class TerminalKeys : public KeySource {
 public:
  using Clock = KeyDecoder::Clock;
  static constexpr std::size_t kReadSize = 256;
  // While the size notice shows, keys are kept for later, up to this many.
  static constexpr std::size_t kMaxWaitingKeys = 4096;

  // `display` (may be null) is repainted after a resize or a stop, and while it is
  // too small the keys wait.
  TerminalKeys(int fd, KeyDecoder::Options options, TerminalDisplay* display);

  // A menu's poll waits for the key: nothing else can happen meanwhile.
  KeyEvent poll() override { return next(false); }
  KeyEvent wait() override { return next(true); }
  bool key_waiting() override;
  void discard() override;
  bool is_terminal() const override { return true; }

 private:
  KeyEvent next(bool breaks);
  bool held() const { return display_ != nullptr && display_->too_small(); }
  bool may_read() const;
  // Waits up to `timeout` (none: for ever) for bytes or a signal; feeds what came.
  void read_into_decoder(std::optional<std::chrono::milliseconds> timeout);
  std::optional<std::chrono::milliseconds> time_to_deadline(Clock::time_point now) const;
  void handle_signals();
  // Ctrl-C is the way out of the size notice.
  void end_on_ctrl_c_while_held() const;

  int fd_;
  KeyDecoder decoder_;
  TerminalDisplay* display_;
};

// The terminal's size, or nothing when it cannot be told.
std::optional<WindowSize> window_size(int fd);

// How long a lone Esc waits for the rest of a key's sequence: `escdelay` milliseconds
// (the ESCDELAY of ncurses programs; the default when unset or not a number), and at
// least three character times on a line slower than 9600 baud.
std::chrono::milliseconds esc_wait_for(const char* escdelay, speed_t speed);
// The terminal's line speed as termios gives it.
speed_t line_speed(int fd);

}  // namespace quorbel
