#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorbel::cli {

// Searches over the bytes of a line eight at a time: lines and entries may run to
// thousands of bytes, and a line is looked at once.

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101U;

// The high bit of each byte of `word` that is `c` (only there has word ^ c a zero byte),
// and perhaps of bytes above such a byte, where the borrow runs on: the lowest bit set
// always marks a byte that is `c`.
constexpr std::uint64_t bytes_equal(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(c));
  return (x - kEveryByte) & ~x & (kEveryByte * 0x80);
}

// The first place from `from` on whose byte `stops` says ends the run, or text.size();
// `stops_in_word` gives the bytes_equal marks of such bytes in eight bytes, or 0.
template <typename Stops, typename InWord>
std::size_t find_stop(std::string_view text, std::size_t from, Stops stops, InWord stops_in_word) {
  std::size_t at = from;
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    const std::uint64_t found = stops_in_word(word);
    if (found == 0) continue;
    // The first byte in memory is the lowest of the word only on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
      return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
    break;
  }
  while (at < text.size() && !stops(text[at])) ++at;
  return at;
}

}  // namespace quorbel::cli
