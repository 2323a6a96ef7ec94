/*
 * Finds a letter's scan code by adding its place in its keyboard row to the row's first code: "s"
 * gives 30 + 1 = 31.
 */
#include "console/key_codes.h"

#include <string_view>

namespace quorbel::scan {

std::uint8_t alt_letter(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  for (const LetterRow& row : kLetterRows) {
    const std::size_t at = row.letters.find(letter);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first_code + at);
  }
  return 0;
}

}  // namespace quorbel::scan
