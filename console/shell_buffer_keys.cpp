/*
 * Turns the LF that ends a sent line into Enter, but swallows one that only completes CR LF or a
 * menu key's line; two flags carry the previous key over to the next call.
 */
#include "console/shell_buffer_keys.h"

#include <utility>

namespace quorbel {

KeyEvent ShellBufferKeys::next(bool for_menu) {
  constexpr Key kLineFeed = char_key(10);
  constexpr Key kReturn = char_key(13);
  for (;;) {
    const KeyEvent event = for_menu ? keys_.poll() : keys_.wait();
    if (event.kind != KeyEvent::Kind::key) return event;
    // A keyboard whose Return sends CR LF: the pair is one Enter.
    const bool after_return = std::exchange(after_return_, event.key == kReturn);
    if (event.key == kLineFeed && after_return) continue;
    const bool line_feed = event.key == kLineFeed;
    const bool ends_menu_line = line_feed && after_menu_key_;
    // Whichever of poll() and wait() meets the next LF tests this.
    after_menu_key_ = for_menu && !line_feed;
    if (!line_feed) return event;
    if (ends_menu_line) continue;
    output_.entry_shown_by_sender();
    return KeyEvent::of(char_key(13));
  }
}

}  // namespace quorbel
