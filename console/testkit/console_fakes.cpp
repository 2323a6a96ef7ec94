/*
 * Queues scripted key events and replays them from the front. A poll hands a pause back as no key,
 * while a wait skips it; both report the end once the queue is empty.
 */
#include "console/testkit/console_fakes.h"

namespace quorbel::testing {

Script& Script::type(std::string_view characters) {
  // The cast keeps bytes above 127 from going negative where char is signed: 0xE9 becomes 233.
  for (char c : characters) events_.push_back(KeyEvent::of(char_key(static_cast<std::uint8_t>(c))));
  return *this;
}

Script& Script::key(Key key) {
  events_.push_back(KeyEvent::of(key));
  return *this;
}

Script& Script::brk() {
  events_.push_back(KeyEvent::break_key());
  return *this;
}

Script& Script::pause() {
  events_.push_back(KeyEvent::nothing());
  return *this;
}

KeyEvent ScriptedKeys::poll() {
  if (events_.empty()) return KeyEvent::end();
  KeyEvent event = events_.front();
  events_.pop_front();
  if (event.kind == KeyEvent::Kind::brk) return KeyEvent::nothing();  // ignored while polling
  return event;
}

KeyEvent ScriptedKeys::wait() {
  for (;;) {
    if (events_.empty()) return KeyEvent::end();
    KeyEvent event = events_.front();
    events_.pop_front();
    if (event.kind != KeyEvent::Kind::none) return event;
  }
}

bool ScriptedKeys::key_waiting() {
  // Redirected input is taken byte by byte, as the real program does.
  return terminal_ && !events_.empty() && events_.front().kind != KeyEvent::Kind::none;
}

// Breaks are dropped along with keys; the pause that stops the loop stays queued for the next
// read.
void ScriptedKeys::discard() {
  while (!events_.empty() && events_.front().kind != KeyEvent::Kind::none) events_.pop_front();
}

}  // namespace quorbel::testing
