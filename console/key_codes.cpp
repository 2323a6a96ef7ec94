#include "console/key_codes.h"

#include <string_view>

namespace quorbel::scan {

namespace {

// The three letter rows of the PC keyboard and the scan code of each row's first key.
struct LetterRow {
  std::string_view letters;
  std::uint8_t first_code;
};
constexpr LetterRow kLetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

}  // namespace

std::uint8_t alt_letter(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  for (const LetterRow& row : kLetterRows) {
    const std::size_t at = row.letters.find(letter);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first_code + at);
  }
  return 0;
}

}  // namespace quorbel::scan
