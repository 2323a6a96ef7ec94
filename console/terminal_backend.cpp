#include "console/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "console/signals.h"
#include "console/stream_backend.h"

namespace quorbel {

namespace {

constexpr std::string_view kColours = "\x1b[0;37;40m";  // light grey on black
constexpr std::string_view kClear = "\x1b[H\x1b[2J";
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

constexpr Key kCtrlC = char_key(3);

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

}  // namespace

RawMode::RawMode(int fd, RawParts parts) : fd_(fd) {
  if (::tcgetattr(fd_, &saved_) != 0) return;
  raw_ = saved_;
  if (parts.keyboard) {
    // Ctrl-C, Ctrl-Q, Ctrl-S, Ctrl-Z and Ctrl-V arrive as keys; CR stays CR.
    raw_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
    raw_.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
  }
  // Every byte goes out as written: the screen is drawn with explicit CR and LF.
  if (parts.screen) raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  active_ = ::tcsetattr(fd_, TCSANOW, &raw_) == 0;
}

RawMode::~RawMode() {
  if (active_) ::tcsetattr(fd_, TCSANOW, &saved_);
}

namespace {

// Line speeds below 9600 baud, where a key's bytes come far apart.
constexpr std::pair<speed_t, int> kSlowSpeeds[] = {
    {B50, 50},   {B75, 75},   {B110, 110},   {B134, 134},   {B150, 150},   {B200, 200},
    {B300, 300}, {B600, 600}, {B1200, 1200}, {B1800, 1800}, {B2400, 2400}, {B4800, 4800},
};

// ESCDELAY as ncurses reads it: whole milliseconds, nothing else.
std::optional<std::chrono::milliseconds> escdelay_of(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    value = std::min(value * 10 + (*c - '0'), 3600L * 1000);
  }
  return std::chrono::milliseconds{value};
}

}  // namespace

std::chrono::milliseconds esc_wait_for(const char* escdelay, speed_t speed) {
  std::chrono::milliseconds wait = escdelay_of(escdelay).value_or(KeyDecoder::kEscWait);
  for (const auto& [code, baud] : kSlowSpeeds) {
    // Three characters of ten bits each (start, eight data bits, stop), rounded up.
    if (code == speed) wait = std::max(wait, std::chrono::milliseconds{(30000 + baud - 1) / baud});
  }
  return wait;
}

speed_t line_speed(int fd) {
  termios modes{};
  if (::tcgetattr(fd, &modes) != 0) return B38400;
  // An input speed of 0 means "as the output".
  const speed_t input = ::cfgetispeed(&modes);
  return input != B0 ? input : ::cfgetospeed(&modes);
}

std::optional<WindowSize> window_size(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return WindowSize{size.ws_row, size.ws_col};
}

ScreenView view_for(const ScreenModel& model, std::optional<WindowSize> size) {
  if (!size || size->rows >= ScreenModel::kRows) return {};
  const bool last_row_needed =
      model.row() == ScreenModel::kRows || !row_is_blank(model.row_cells(ScreenModel::kRows));
  return {last_row_needed ? 2 : 1, ScreenModel::kRows - 1};
}

TerminalDisplay::TerminalDisplay(int fd, bool utf8, CursorShapeControl shapes)
    : own_sink_(std::in_place, fd),
      out_(*own_sink_),
      window_fd_(fd),
      painter_(utf8),
      shapes_(shapes) {}

TerminalDisplay::TerminalDisplay(ByteSink& out, int window_fd, bool utf8, CursorShapeControl shapes)
    : out_(out), window_fd_(window_fd), painter_(utf8), shapes_(shapes) {}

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
  const bool resumed = signals::take_resume();
  const bool resized = signals::take_resize();
  if (!resumed && !resized) return false;
  set_window_size(window_size(window_fd_));
  redraw();
  return true;
}

void TerminalDisplay::set_window_size(std::optional<WindowSize> size) {
  size_ = size;
}

bool TerminalDisplay::too_small() const {
  return size_ && (size_->rows < kSmallest.rows || size_->columns < kSmallest.columns);
}

void TerminalDisplay::hide_cursor() {
  if (cursor_visible_) pending_ += kHideCursor;
  cursor_visible_ = false;
}

void TerminalDisplay::show_size_notice() {
  hide_cursor();
  pending_ += kColours;
  pending_ += kClear;
  pending_ += "QUORBEL needs a window of at least " + std::to_string(kSmallest.columns) + " x " +
              std::to_string(kSmallest.rows) + ".\r\nThis one is ";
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

bool TerminalDisplay::scroll_to(ScreenView view) {
  const int by = view.first_row - view_.first_row;
  if (view.rows != view_.rows || (by != 1 && by != -1)) return false;
  const int column = at_.known() ? at_.column : 1;
  // A line feed on the bottom row and a reverse index on the top row scroll the whole
  // window on every terminal; the row they bring in is erased in the current colours,
  // which are always ours while the window is drawn.
  const auto first = shown_.begin();
  const auto last = first + view.rows;
  if (by > 0) {
    move_to(view.rows, column);
    pending_ += '\n';
    std::rotate(first, first + 1, last);
    *(last - 1) = {};
  } else {
    move_to(1, column);
    pending_ += kReverseIndex;
    std::rotate(first, last - 1, last);
    *first = {};
  }
  view_ = view;
  return true;
}

void TerminalDisplay::draw_changes(const ScreenModel& model, ScreenView view) {
  const Grid wanted = window_grid(model, view);
  // A view one row away is reached as a program that scrolls would: the window scrolls,
  // then only the rows that differ are painted.
  if (shown_valid_ && (view == view_ || scroll_to(view))) {
    painter_.update(wanted, shown_, at_, pending_, view.rows);
    return;
  }
  // Drawn anew: the first time, after a stop or a resize.
  pending_ += kColours;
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
  // changed cells are written with it shown.
  if (!mark.visible || !shown_valid_ || view != view_) hide_cursor();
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

TerminalKeys::TerminalKeys(int fd, KeyDecoder::Options options, TerminalDisplay* display)
    : fd_(fd), decoder_(options), display_(display) {}

void TerminalKeys::handle_signals() {
  if (display_ == nullptr) {
    signals::take_resume();
    signals::take_resize();
    return;
  }
  if (display_->follow_terminal()) display_->repaint();
}

void TerminalKeys::end_on_ctrl_c_while_held() const {
  if (held() && decoder_.holds(kCtrlC)) throw ProgramEnd{0};
}

bool TerminalKeys::may_read() const {
  if (decoder_.waiting() == 0) return true;
  return held() && decoder_.waiting() < kMaxWaitingKeys;
}

void TerminalKeys::read_into_decoder(std::optional<std::chrono::milliseconds> timeout) {
  pollfd fds[2];
  nfds_t count = 0;
  const bool reading = may_read();
  if (reading) fds[count++] = {fd_, POLLIN, 0};
  const int wake_fd = signals::wake_fd();
  if (wake_fd >= 0) fds[count++] = {wake_fd, POLLIN, 0};
  const int wait_ms = timeout ? static_cast<int>(timeout->count()) : -1;
  const int ready = ::poll(fds, count, wait_ms);
  if (ready < 0) {
    if (errno == EINTR) return;
    throw InputFailed{errno};
  }
  if (wake_fd >= 0 && (fds[count - 1].revents & POLLIN)) signals::drain_wake();
  if (reading && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char bytes[kReadSize];
    const ssize_t n = ::read(fd_, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), Clock::now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal is gone (its master side closed): nothing more can come.
      throw InputFailed{n == 0 ? EIO : errno};
    }
  }
}

std::optional<std::chrono::milliseconds> TerminalKeys::time_to_deadline(
    Clock::time_point now) const {
  if (held()) return std::nullopt;
  return decoder_.wait_before_deadline(now);
}

KeyEvent TerminalKeys::next(bool breaks) {
  for (;;) {
    handle_signals();
    if (signals::take_break() && breaks) return KeyEvent::break_key();
    end_on_ctrl_c_while_held();
    Clock::time_point now = Clock::now();
    // While the window is too small the keys wait, so that none is lost.
    if (!held()) {
      if (decoder_.due(now)) {
        read_into_decoder(std::chrono::milliseconds{0});
        now = Clock::now();
      }
      if (std::optional<Key> key = decoder_.take(now)) return KeyEvent::of(*key);
    }
    read_into_decoder(time_to_deadline(now));
  }
}

bool TerminalKeys::key_waiting() {
  if (held()) {
    read_into_decoder(std::chrono::milliseconds{0});
    end_on_ctrl_c_while_held();
    return false;
  }
  if (decoder_.waiting() == 0) read_into_decoder(std::chrono::milliseconds{0});
  return decoder_.busy();
}

void TerminalKeys::discard() {
  ::tcflush(fd_, TCIFLUSH);
  decoder_.clear();
}

}  // namespace quorbel
