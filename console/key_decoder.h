#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/key_codes.h"

namespace quorbel {

// Turns the bytes a terminal sends into keys. A pure push parser: bytes and the
// time they arrived go in, keys come out; it never reads a clock or a file itself.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a lone Esc waits for the rest of a sequence, unless told otherwise.
  static constexpr std::chrono::milliseconds kEscWait{25};

  struct Options {
    bool utf8 = false;  // multi-byte UTF-8 characters arrive and map to their CP437 code
    // Otherwise, the terminal's single-byte set (null: each byte is its CP437 code).
    const EightBitCharset* charset = nullptr;
    std::chrono::milliseconds esc_wait = kEscWait;
  };

  KeyDecoder() = default;
  explicit KeyDecoder(Options options) : options_(options) {}

  // Bytes read from the terminal at time `now`. They continue whatever is held, however
  // late: only take() decides that held bytes are complete.
  void feed(std::string_view bytes, Clock::time_point now);

  // The next complete key, if one is ready at time `now`. Held bytes that cannot be
  // completed (a lone Esc) are decided once no key is ready before them and the Esc
  // wait has passed since the last of them was read.
  std::optional<Key> take(Clock::time_point now);
  // True when take(now) would decide held bytes: the caller first feeds whatever the
  // terminal already has, since a program busy writing reads the rest of a sequence late.
  bool due(Clock::time_point now) const;

  // When the held bytes will be decided, if any are held.
  std::optional<Clock::time_point> deadline() const;
  // How long a wait for more bytes may last from `now` before the held bytes are due,
  // in whole milliseconds rounded up; nothing when no bytes are held.
  std::optional<std::chrono::milliseconds> wait_before_deadline(Clock::time_point now) const;

  // True when a key is ready or bytes are held.
  bool busy() const;
  // How many complete keys are ready.
  std::size_t waiting() const { return ready_.size(); }
  // True when `key` is among the ready keys.
  bool holds(Key key) const;

  // Drop every held byte and every ready key (typed-ahead keys discarded).
  void clear();

 private:
  // Longest sequence held; a longer one is dropped and the rest of it skipped.
  static constexpr std::size_t kMaxHeld = 32;
  // Longest control string skipped; what follows a longer one is read as keys again.
  static constexpr std::size_t kMaxString = 4096;
  friend struct KeyDecoderProbe;  // lets the tests and the fuzzer see the held bytes

  // The tail of what is being dropped: an over-long sequence, or a control string
  // (just after an Esc in it, which may begin its ST).
  enum class Skip : std::uint8_t { none, sequence, string, string_esc };

  void push(char byte, Clock::time_point now);
  // True when `byte` belongs to what is skipped.
  bool skip_sequence_byte(std::uint8_t c, Clock::time_point now);
  bool skip_string_byte(char byte, Clock::time_point now);
  void start_skipping(Skip skip, Clock::time_point since);
  // A skip that the wait ran out on is over: what comes after a silence is a key.
  void end_stale_skip(Clock::time_point now);
  void decode_held(bool timed_out);
  void expire(Clock::time_point now);

  Options options_{};
  std::string held_;                // the start of a key that needs more bytes
  Clock::time_point held_since_{};  // arrival of the latest held byte
  Skip skipping_ = Skip::none;
  Clock::time_point skipping_since_{};  // arrival of the latest skipped byte
  std::size_t skipped_ = 0;             // bytes of a control string skipped
  std::deque<Key> ready_;
};

}  // namespace quorbel
