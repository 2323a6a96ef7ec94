#pragma once

#include <string>
#include <string_view>

#include "numbers/single.h"

namespace quorbel::cli {

// A stored result before round2: what --si shows, what the notes name, and what JSON
// carries as "unrounded".

inline constexpr int kSiDigits = 4;

// Four significant digits and the unit with an SI prefix from p to G ("1.064", "mA"); a
// unit that takes no prefix (ft, %, ppm/K) keeps it and the four digits stand alone.
// Micro is "u", so that every answer stays ASCII.
struct SiText {
  std::string digits;
  std::string unit;
};
SiText si_text(Single stored, std::string_view unit);

// "1.064 mA", or "1.064" for a result without a unit.
std::string si_words(Single stored, std::string_view unit);

// True when round2 hides the stored value: the shown value is 0 while the stored one is
// not, or they differ by more than 0.5 % of the stored value.
bool rounding_hides(Single stored);

// The fewest significant digits that read back as the same Single, with an exponent
// where that is shorter (1e-45): a JSON number.
std::string shortest_digits(Single stored);

}  // namespace quorbel::cli
