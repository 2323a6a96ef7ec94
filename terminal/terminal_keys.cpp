#include "terminal/terminal_keys.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <thread>
#include <utility>

#include "posix/fd_io.h"
#include "terminal/signals.h"

namespace quorbel {

namespace {

constexpr Key kCtrlC = char_key(3);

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

void TerminalKeys::end_on_ctrl_c_while_held() {
  if (!held() || !decoder_.holds(kCtrlC)) return;
  // The keys behind it go, as on any other break, rather than to the shell.
  discard();
  throw ProgramEnd{0};
}

bool TerminalKeys::may_read() const {
  if (decoder_.waiting() == 0) return true;
  return held() && decoder_.waiting() < kMaxWaitingKeys;
}

void TerminalKeys::read_into_decoder(std::optional<std::chrono::milliseconds> timeout) {
  const bool reading = may_read();
  const Readiness seen = wait_readable(reading ? fd_ : -1, signals::wake_fd(), timeout);
  if (seen.woken) signals::drain_wake();
  if (!seen.readable) return;
  char bytes[kReadSize];
  const std::optional<std::size_t> n = read_now(fd_, bytes, sizeof bytes);
  if (!n) return;
  // The terminal is gone (its master side closed): nothing more can come.
  if (*n == 0) throw InputFailed{EIO};
  decoder_.feed(std::string_view(bytes, *n), Clock::now());
}

void TerminalKeys::feed_arrived(KeyDecoder&) {
  read_into_decoder(std::chrono::milliseconds{0});
}

void TerminalKeys::wait_and_feed(KeyDecoder&, std::optional<std::chrono::milliseconds> timeout) {
  read_into_decoder(timeout);
}

KeyEvent TerminalKeys::next(bool breaks) {
  for (;;) {
    handle_signals();
    if (signals::take_break() && breaks) return KeyEvent::break_key();
    end_on_ctrl_c_while_held();
    // While the window is too small the keys wait, so that none is lost.
    if (held()) {
      read_into_decoder(std::nullopt);
    } else if (std::optional<Key> key = take_or_wait(decoder_, *this)) {
      return KeyEvent::of(*key);
    }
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

void TerminalKeys::pause(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

void TerminalKeys::discard() {
  ::tcflush(fd_, TCIFLUSH);
  decoder_.clear();
}

}  // namespace quorbel
