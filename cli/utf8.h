#pragma once

#include <cstddef>
#include <string_view>

namespace quorbel::cli {

// The character of the well-formed UTF-8 sequence at `at` (no overlong form, no
// surrogate, nothing above U+10FFFF): its code point and length in bytes; a length of 0
// where no character begins (a stray or cut-off byte), and 1 for ASCII.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};
Utf8Character utf8_character_at(std::string_view text, std::size_t at);

}  // namespace quorbel::cli
