#pragma once

#include <chrono>
#include <optional>

#include "console/key_codes.h"
#include "console/key_decoder.h"

namespace quorbel {

// Where the keyboard loop's bytes come from (a terminal, a web page): each source gives
// only its way of waiting.
class KeyBytes {
 public:
  using Clock = KeyDecoder::Clock;
  virtual ~KeyBytes() = default;
  // Feeds `decoder` what has already come, without waiting.
  virtual void feed_arrived(KeyDecoder& decoder) = 0;
  // Waits at most `timeout` (none: for ever) for more bytes, and feeds what came.
  virtual void wait_and_feed(KeyDecoder& decoder,
                             std::optional<std::chrono::milliseconds> timeout) = 0;
  // The time now, each source's own: a test's clock, or the page's, which needs no C
  // library call that brings its error reporting along.
  virtual Clock::time_point now() const = 0;
};

// One round of the keyboard loop: the next key when one is ready (held bytes about to be
// decided first get whatever has already come, since a program busy writing reads the
// rest of a sequence late); otherwise a wait for more bytes until the held bytes are due
// (for ever when none are held), and nothing.
std::optional<Key> take_or_wait(KeyDecoder& decoder, KeyBytes& bytes);

}  // namespace quorbel
