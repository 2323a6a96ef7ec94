#pragma once

#include <termios.h>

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

}  // namespace quorbel
