#pragma once

#include <optional>
#include <span>
#include <string>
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

// The colour names of the digit bands, 0 to 9, and of the screen's multiplier band,
// 10^0 to 10^7.
std::span<const std::string_view> digit_colors();
std::span<const std::string_view> multiplier_colors();

// Every colour of the code: the digit colours, then GOLD, SILVER and PINK, the
// multipliers below BLACK's 10^0.
std::span<const std::string_view> code_colors();

// A colour name as users write it, in the spelling the tables hold: any case, GREY for
// GRAY and PURPLE for VIOLET. Any other text comes back in upper case, for the lookups
// to refuse.
std::string canonical_color(std::string_view typed);

// The multiplier band of the colour code: 10^-3 (PINK) to 10^9 (WHITE), both ways.
inline constexpr int kLowestMultiplierPower = -3;
inline constexpr int kHighestMultiplierPower = 9;
std::optional<std::string_view> multiplier_of_power(int power);
std::optional<int> power_of_multiplier(std::string_view color);

}  // namespace quorbel
