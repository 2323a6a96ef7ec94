/*
 * Turns fed bytes into at most one key per round; a round that waits returns nothing even if a key
 * came, so callers loop.
 */
#include "console/key_loop.h"

namespace quorbel {

std::optional<Key> take_or_wait(KeyDecoder& decoder, KeyBytes& bytes) {
  KeyBytes::Clock::time_point now = bytes.now();
  if (decoder.due(now)) {
    bytes.feed_arrived(decoder);
    now = bytes.now();
  }
  if (std::optional<Key> key = decoder.take(now)) return key;
  bytes.wait_and_feed(decoder, decoder.wait_before_deadline(now));
  return std::nullopt;
}

}  // namespace quorbel
