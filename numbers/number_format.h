#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "numbers/single.h"

namespace quorbel {

// The display form of a number: the sign character (blank or "-") and the body,
// at most seven significant digits, fixed or exponent notation; no trailing blank.
// Examples: " 139.02", "-.25", " 1.234568E+07", " 1E-08", " 0".
std::string format_number(Single value);

// The same text in a small buffer of its own, for callers that show many numbers.
struct NumberText {
  static constexpr std::size_t kLongest = 16;  // " 1.234568E+07" has 13
  std::array<char, kLongest> chars{};
  std::size_t size = 0;
  std::string_view view() const { return {chars.data(), size}; }
};
NumberText number_text(Single value);
// The same without the short way that results rounded to cents take: what tests compare
// it with.
NumberText number_text_the_long_way(Single value);

}  // namespace quorbel
