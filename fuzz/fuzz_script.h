#pragma once

// How the fuzzers read their bytes as keys: a byte is the key of that code, and a 0
// byte starts a pair: 0 0 is a break, 0 255 a pause, 0 254 the byte 0 itself, and 0 n
// the key with scan code n.

#include <cstddef>
#include <cstdint>

#include "tests/scripted_run.h"

namespace quorbel::fuzzing {

constexpr std::uint8_t kBreakCode = 0;
constexpr std::uint8_t kZeroByteCode = 254;
constexpr std::uint8_t kPauseCode = 255;

inline testing::Script script_from(const std::uint8_t* data, std::size_t size) {
  testing::Script script;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      script.key(char_key(data[i]));
      continue;
    }
    if (++i == size) break;
    switch (data[i]) {
      case kBreakCode:
        script.brk();
        break;
      case kPauseCode:
        script.pause();
        break;
      case kZeroByteCode:
        script.key(char_key(0));
        break;
      default:
        script.scan(data[i]);
    }
  }
  return script;
}

}  // namespace quorbel::fuzzing
