#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbel {

// The PC's glyph for each of the 256 character codes, as UTF-8 (code page 437,
// with the smileys, arrows and symbols for the control codes 1 to 31 and 127).
// Code 0 and 32 are a blank.
std::string_view cp437_utf8(std::uint8_t code);

// A printable ASCII stand-in for terminals that cannot show the glyphs.
char cp437_ascii(std::uint8_t code);

// The code whose glyph is the Unicode character, or -1 when code page 437 lacks it.
int cp437_from_unicode(char32_t character);

// A terminal's single-byte character set (Latin-1, KOI8-R, ...), told by the Unicode
// character of each byte from 128 to 255 (0 where a byte has none): the code page 437
// code that each byte types, and the byte that shows each code's glyph.
class EightBitCharset {
 public:
  explicit EightBitCharset(const std::array<char32_t, 128>& upper_half);
  // The code a byte of 128 or more types; -1 when code page 437 lacks its character.
  int code_of_byte(std::uint8_t byte) const { return byte < 128 ? byte : codes_[byte - 128]; }
  // The byte that shows a code's glyph; -1 when the set lacks it.
  int byte_of_code(std::uint8_t code) const { return bytes_[code]; }

 private:
  std::array<std::int16_t, 128> codes_{};
  std::array<std::int16_t, 256> bytes_{};
};

}  // namespace quorbel
