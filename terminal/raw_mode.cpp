#include "terminal/raw_mode.h"

namespace quorbel {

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

}  // namespace quorbel
