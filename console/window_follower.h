#pragma once

#include "console/ansi_display.h"
#include "console/key_wait_hooks.h"

namespace quorbel {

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

}  // namespace quorbel
