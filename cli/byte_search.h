#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorbel::cli {

// Searches over the bytes of a line eight at a time: lines and entries may run to
// thousands of bytes, and a line is looked at once.

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101U;

// True when one of the eight bytes of `word` is `c`: only then has word ^ c a zero byte.
constexpr bool holds_byte(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(c));
  return ((x - kEveryByte) & ~x & (kEveryByte * 0x80)) != 0;
}

// The first place from `from` on whose byte `stops` says ends the run, or text.size();
// `in_word` tells whether eight bytes hold such a byte.
template <typename Stops, typename InWord>
std::size_t find_stop(std::string_view text, std::size_t from, Stops stops, InWord in_word) {
  std::size_t at = from;
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (in_word(word)) break;
  }
  while (at < text.size() && !stops(text[at])) ++at;
  return at;
}

}  // namespace quorbel::cli
