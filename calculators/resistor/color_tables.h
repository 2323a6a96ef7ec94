#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "numbers/single.h"

namespace quorbel {

// The colour code's tables. Every lookup compares exactly (case-sensitive, byte for
// byte) and gives nothing when no row matches, so that callers decide what an
// unknown entry means.

// "0" to "9" to the colour of that digit.
std::optional<std::string_view> digit_to_color(std::string_view character);
// The power of ten 0 to 7, compared as a number, to the colour of the multiplier band.
std::optional<std::string_view> multiplier_color(Single exponent);
// A colour name to its digit, "0" to "9".
std::optional<std::string_view> color_to_digit(std::string_view color);
// A multiplier colour to the zeros, with thousands separators, written behind two digits.
std::optional<std::string_view> color_to_zeros(std::string_view color);

// The colour names of the digit bands, 0 to 9, and of the multiplier band, 10^0 to 10^7.
std::span<const std::string_view> digit_colors();
std::span<const std::string_view> multiplier_colors();

}  // namespace quorbel
