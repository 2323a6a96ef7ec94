// libFuzzer target for the key decoder: arbitrary bytes, cut into arbitrary feeds at
// arbitrary times, with takes and clears between them.
//
// Input layout: byte 0 chooses the options; then records of one control byte and its
// payload. Control byte: bits 0-4 the payload length, bits 5-6 the time step (0, 1 ms,
// 24 ms or 25 ms, so both sides of the Esc wait are hit), bit 7 a clear() before the feed.
// A second run feeds the same bytes in the same pieces, all at one time, and must give
// the same keys as one feed of them all: where a read() ends never matters.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace quorbel {

struct KeyDecoderProbe {
  static std::size_t held(const KeyDecoder& decoder) { return decoder.held_.size(); }
};

}  // namespace quorbel

namespace {

using quorbel::Key;
using quorbel::KeyDecoder;
using quorbel::KeyDecoderProbe;

void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void check_key(Key key) {
  if (key.empty() || key.char_code() == 0)
    fail("a key that is neither a character 1..255 nor a scan code");
}

void drain(KeyDecoder& decoder, KeyDecoder::Clock::time_point now) {
  while (auto key = decoder.take(now)) check_key(*key);
}

std::vector<Key> keys_after_wait(KeyDecoder& decoder, KeyDecoder::Clock::time_point now) {
  std::vector<Key> keys;
  while (auto key = decoder.take(now + KeyDecoder::kEscWait)) keys.push_back(*key);
  return keys;
}

// The same pieces without time steps or clears, against all the bytes in one feed.
void check_split_makes_no_difference(const std::uint8_t* data, std::size_t size, bool utf8) {
  KeyDecoder pieces({.utf8 = utf8});
  KeyDecoder whole({.utf8 = utf8});
  const KeyDecoder::Clock::time_point now{};
  std::string all;
  for (std::size_t i = 1; i < size;) {
    const std::uint8_t control = data[i++];
    const std::size_t length = std::min<std::size_t>(control & 0x1F, size - i);
    const std::string_view piece(reinterpret_cast<const char*>(data + i), length);
    pieces.feed(piece, now);
    all += piece;
    i += length;
  }
  whole.feed(all, now);
  if (keys_after_wait(pieces, now) != keys_after_wait(whole, now)) {
    fail("the keys depend on where the feeds were cut");
  }
}

constexpr std::chrono::milliseconds kSteps[] = {
    std::chrono::milliseconds(0), std::chrono::milliseconds(1), std::chrono::milliseconds(24),
    std::chrono::milliseconds(25)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  KeyDecoder decoder({.utf8 = (data[0] & 1) != 0});
  KeyDecoder::Clock::time_point now{};
  std::size_t i = 1;
  while (i < size) {
    const std::uint8_t control = data[i++];
    const std::size_t length = std::min<std::size_t>(control & 0x1F, size - i);
    now += kSteps[(control >> 5) & 3];
    if (control & 0x80) decoder.clear();
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data + i), length), now);
    i += length;
    if (KeyDecoderProbe::held(decoder) > 32) fail("more than 32 bytes held");
    const bool busy = decoder.busy();
    const bool holds = decoder.deadline().has_value();
    bool took = false;
    while (auto key = decoder.take(now)) {
      check_key(*key);
      took = true;
    }
    if (busy != (holds || took)) fail("busy() disagrees with deadline() and take()");
  }
  // Once the wait has passed, nothing may stay held.
  now += KeyDecoder::kEscWait;
  drain(decoder, now);
  if (decoder.busy()) fail("bytes still held after the wait");
  check_split_makes_no_difference(data, size, (data[0] & 1) != 0);
  return 0;
}
