#include "console/terminal_backend.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/signals.h"
#include "console/stream_backend.h"

namespace quorbel {

namespace {

constexpr std::string_view kColours = "\x1b[0;37;40m";  // light grey on black
constexpr std::string_view kClear = "\x1b[H\x1b[2J";
constexpr std::string_view kEraseDisplay = "\x1b[2J";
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
}  // namespace

RawMode::RawMode(int fd) : fd_(fd) {
  if (::tcgetattr(fd_, &saved_) != 0) return;
  raw_ = saved_;
  // Ctrl-C, Ctrl-Q, Ctrl-S, Ctrl-Z and Ctrl-V arrive as keys; CR stays CR.
  raw_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
  raw_.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
  // Every byte goes out as written: the screen is drawn with explicit CR and LF.
  raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  active_ = ::tcsetattr(fd_, TCSANOW, &raw_) == 0;
}

RawMode::~RawMode() {
  if (active_) ::tcsetattr(fd_, TCSANOW, &saved_);
}

std::optional<WindowSize> window_size(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return WindowSize{size.ws_row, size.ws_col};
}

TerminalDisplay::TerminalDisplay(int fd, bool utf8, CursorShapeControl shapes)
    : fd_(fd), painter_(utf8), shapes_(shapes) {}

void TerminalDisplay::redraw() {
  shown_valid_ = false;
  // After a stop the terminal was handed back with the cursor shown in the user's shape.
  cursor_visible_ = true;
  shape_.reset();
}

void TerminalDisplay::repaint() {
  redraw();
  if (last_model_ != nullptr) present(*last_model_, last_mark_);
}

void TerminalDisplay::set_window_size(std::optional<WindowSize> size) { size_ = size; }

bool TerminalDisplay::too_small() const {
  return size_ && (size_->rows < ScreenModel::kRows || size_->columns < ScreenModel::kColumns);
}

void TerminalDisplay::show_size_notice() {
  pending_ += kColours;
  pending_ += kClear;
  if (cursor_visible_) pending_ += kHideCursor;
  cursor_visible_ = false;
  pending_ += "QUORBEL needs a window of at least 80 x 25.\r\nThis one is ";
  pending_ += std::to_string(size_->columns) + " x " + std::to_string(size_->rows) + ".";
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

void TerminalDisplay::draw_changes(const ScreenModel& model) {
  if (!shown_valid_) {
    pending_ += kColours;
    pending_ += kClear;
    // The entry cursor's shape is set once, while the cursor is still hidden.
    if (shape_ != CursorShape::underline) pending_ += shape_sequence(CursorShape::underline);
    shape_ = CursorShape::underline;
    shown_ = Grid{};
    shown_valid_ = true;
    at_ = {1, 1};
    painter_.paint(model.grid(), shown_, at_, pending_);
    return;
  }
  std::string changes;
  Grid changed = shown_;
  TerminalCursor changed_at = at_;
  painter_.paint(model.grid(), changed, changed_at, changes);
  // A new screen is often cheaper drawn on a cleared terminal than changed cell by cell;
  // a change of a row or two never is.
  int rows_changed = 0;
  for (int r = 0; r < ScreenModel::kRows; ++r) rows_changed += shown_[r] != model.grid()[r];
  if (rows_changed <= 2) {
    pending_ += changes;
    shown_ = changed;
    at_ = changed_at;
    return;
  }
  // Erasing the display leaves the cursor where it is.
  std::string fresh{at_.known() ? kEraseDisplay : kClear};
  Grid cleared{};
  TerminalCursor cleared_at = at_.known() ? at_ : TerminalCursor{1, 1};
  painter_.paint(model.grid(), cleared, cleared_at, fresh);
  const bool clear = fresh.size() < changes.size();
  pending_ += clear ? fresh : changes;
  shown_ = clear ? cleared : changed;
  at_ = clear ? cleared_at : changed_at;
}

void TerminalDisplay::place_cursor(const ScreenModel& model, CursorMark mark) {
  if (mark.visible) {
    move_to(model.row(), std::min(model.column(), ScreenModel::kColumns));
    if (shape_ != mark.shape) {
      pending_ += shape_sequence(mark.shape);
      shape_ = mark.shape;
    }
  }
  if (mark.visible != cursor_visible_) {
    pending_ += mark.visible ? kShowCursor : kHideCursor;
    cursor_visible_ = mark.visible;
  }
}

void TerminalDisplay::present(const ScreenModel& model, CursorMark mark) {
  last_model_ = &model;
  last_mark_ = mark;
  if (too_small()) {
    if (!notice_shown_) show_size_notice();
    send();
    return;
  }
  notice_shown_ = false;
  draw_changes(model);
  place_cursor(model, mark);
  send();
}

void TerminalDisplay::send() {
  if (pending_.empty()) return;
  std::string bytes;
  bytes.swap(pending_);
  bytes_written_ += bytes.size();
  write_all(fd_, bytes);
}

std::string TerminalDisplay::undo_sequence() const {
  std::string undo{kResetColours};
  undo += kShowCursor;
  if (shape_) undo += shape_sequence(std::nullopt);
  return undo;
}

void TerminalDisplay::finish(const ScreenModel& model) {
  if (too_small()) {
    // Nothing of the screen fits; leave the shell a clean line below the notice.
    pending_ += "\r\n";
  } else {
    draw_changes(model);
    move_to(model.row(), std::min(model.column(), ScreenModel::kColumns));
  }
  pending_ += kResetColours;
  if (!cursor_visible_) pending_ += kShowCursor;
  if (shape_) pending_ += shape_sequence(std::nullopt);
  cursor_visible_ = true;
  shape_.reset();
  send();
}

TerminalKeys::TerminalKeys(int fd, KeyDecoder::Options options, TerminalDisplay* display,
                           int display_fd)
    : fd_(fd), decoder_(options), display_(display), display_fd_(display_fd) {}

void TerminalKeys::handle_signals() {
  const bool resumed = signals::take_resume();
  const bool resized = signals::take_resize();
  if (display_ == nullptr || !(resumed || resized)) return;
  display_->set_window_size(window_size(display_fd_));
  display_->repaint();
}

void TerminalKeys::read_into_decoder(std::optional<std::chrono::milliseconds> timeout) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {signals::wake_fd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int wait_ms = timeout ? static_cast<int>(timeout->count()) : -1;
  const int ready = ::poll(fds, count, wait_ms);
  if (ready < 0) {
    if (errno == EINTR) return;
    throw InputFailed{errno};
  }
  if (count == 2 && (fds[1].revents & POLLIN)) signals::drain_wake();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char bytes[256];
    const ssize_t n = ::read(fd_, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), Clock::now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal is gone (its master side closed): nothing more can come.
      throw InputFailed{n == 0 ? EIO : errno};
    }
  }
}

KeyEvent TerminalKeys::next(std::optional<std::chrono::milliseconds> limit, bool breaks) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    handle_signals();
    if (signals::take_break() && breaks) return KeyEvent::break_key();
    const Clock::time_point now = Clock::now();
    // While the window is too small the keys wait, so that none is lost.
    const bool held = display_ != nullptr && display_->too_small();
    if (!held) {
      if (std::optional<KeyText> key = decoder_.take(now)) return KeyEvent::of(std::move(*key));
    }
    std::optional<std::chrono::milliseconds> timeout;
    if (limit) {
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
      if (spent >= *limit) return KeyEvent::nothing();
      timeout = *limit - spent;
    }
    if (const auto deadline = decoder_.deadline(); deadline && !held) {
      const auto until = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now);
      const auto wait = std::max(until, std::chrono::milliseconds{0});
      if (!timeout || wait < *timeout) timeout = wait;
    }
    read_into_decoder(timeout);
  }
}

bool TerminalKeys::key_waiting() {
  read_into_decoder(std::chrono::milliseconds{0});
  return decoder_.busy() && !(display_ != nullptr && display_->too_small());
}

void TerminalKeys::discard() {
  ::tcflush(fd_, TCIFLUSH);
  decoder_.clear();
}

}  // namespace quorbel
