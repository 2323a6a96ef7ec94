#pragma once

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

}  // namespace quorbel
