#pragma once

#include <chrono>

#include "console/backend.h"
#include "console/stream_output.h"

namespace quorbel {

// Keys from an editor's shell buffer on a dumb terminal (Emacs shell-mode, vim's
// :terminal in line mode). The buffer lets its user type a whole line, shows it as it is
// typed, and sends it only then, ending in LF: so LF is Enter for an entry and the entry
// is not shown again. A menu key comes as a line of its own; its LF is dropped, or it
// would answer the next entry with an empty line.
class ShellBufferKeys : public KeySource {
 public:
  ShellBufferKeys(KeySource& keys, StreamOutput& output) : keys_(keys), output_(output) {}
  KeyEvent poll() override { return next(true); }
  KeyEvent wait() override { return next(false); }
  bool key_waiting() override { return keys_.key_waiting(); }
  void discard() override { keys_.discard(); }
  bool is_terminal() const override { return keys_.is_terminal(); }
  void pause(std::chrono::milliseconds duration) override { keys_.pause(duration); }

 private:
  KeyEvent next(bool for_menu);
  KeySource& keys_;
  StreamOutput& output_;
  bool after_menu_key_ = false;
  bool after_return_ = false;
};

}  // namespace quorbel
