#pragma once

#include <cstddef>
#include <string>

#include "console/backend.h"
#include "console/key_wait_hooks.h"

namespace quorbel {

// Keys read as bytes from redirected standard input: each byte is one key.
class StreamKeys : public KeySource {
 public:
  explicit StreamKeys(int fd) : fd_(fd) {}
  KeyEvent poll() override { return wait(); }  // redirected input waits for the next byte
  KeyEvent wait() override;
  // Redirected input is taken one byte at a time: grouping the bytes by how reads
  // happened to split them would make a long line's fate depend on the pipe.
  bool key_waiting() override { return false; }
  void discard() override { next_ = buffer_.size(); }
  bool is_terminal() const override { return false; }

  // `hooks` (kept by the caller) are attended to while the keys are awaited.
  void set_hooks(KeyWaitHooks* hooks) { hooks_ = hooks; }

 private:
  bool fill();
  // Waits until the input may be read (a pipe left non-blocking waits here too);
  // false when a break came first.
  bool wait_until_readable();
  int fd_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool ended_ = false;
  KeyWaitHooks no_hooks_;
  KeyWaitHooks* hooks_ = &no_hooks_;
};

}  // namespace quorbel
