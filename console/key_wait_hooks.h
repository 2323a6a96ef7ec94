#pragma once

#include "console/backend.h"

namespace quorbel {

// What a wait for redirected keys attends to besides the bytes.
class KeyWaitHooks {
 public:
  virtual ~KeyWaitHooks() = default;
  // Before a read would block, so that what was written shows first.
  virtual void before_wait() {}
  // A signal handler woke the wait (a resize, a return from a stop).
  virtual void woken() {}
  // While true no byte is taken: the keys wait in the pipe for a screen that shows them.
  virtual bool holding() const { return false; }
};

// Output into `sink` that must be out before each wait for a key.
class FlushBeforeWait : public KeyWaitHooks {
 public:
  explicit FlushBeforeWait(ByteSink& sink) : sink_(sink) {}
  void before_wait() override { sink_.flush(); }

 private:
  ByteSink& sink_;
};

}  // namespace quorbel
