#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel {

// A value that is not negative, held exactly: coefficient x 10^exponent. The colour code
// and the standard series are decimal through and through, so no binary rounding enters.
struct ExactDecimal {
  std::uint64_t coefficient = 0;
  int exponent = 0;
};

// The plain decimal text of a value the entry gives ("4700", "4.7", ".47", "1.5e3", "2D-3");
// empty for a sign, blanks or other characters, more than 18 significant digits or a
// value of 1E39 or more (too large for the number field) or of 1E-47 or less.
std::optional<ExactDecimal> parse_exact_decimal(std::string_view text);

// Why a text written as an exact decimal gives none: "too large (1E39 or more)" or "too
// small (1E-47 or less)"; empty for every other text.
std::string_view exact_decimal_range_refusal(std::string_view text);

// The same value without trailing zeros in the coefficient (0 has exponent 0).
inline ExactDecimal normalized(ExactDecimal value) {
  if (value.coefficient == 0) return {};
  while (value.coefficient % 10 == 0) {
    value.coefficient /= 10;
    ++value.exponent;
  }
  return value;
}

// Plain decimal digits, no exponent, no needless zeros: "4700", "4.7", "0.47", "0".
std::string decimal_text(ExactDecimal value);

// -1, 0 or 1 as a is below, equal to or above b.
int compare(ExactDecimal a, ExactDecimal b);

// value x (100 - percent) / 100 or value x (100 + percent) / 100, exactly; percent <= 100
// and with at most two decimals more than the value can carry in 18 digits.
ExactDecimal percent_limit(ExactDecimal value, ExactDecimal percent, bool upper);

// The powers of ten a coefficient can meet, looked up: a table works them out a line.
inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t value = 1;
  for (std::uint64_t& power : powers) {
    power = value;
    value *= 10;
  }
  return powers;
}();

// 10^power for 0 <= power <= 19.
inline std::uint64_t power_of_ten(int power) {
  if (power <= 0) return 1;
  if (power < 20) return kPowersOfTen[static_cast<std::size_t>(power)];
  std::uint64_t value = kPowersOfTen[19];  // beyond, it wraps as repeated products do
  for (int i = 19; i < power; ++i) value *= 10;
  return value;
}

// How many digits the coefficient has (0 for zero).
inline int digit_count(std::uint64_t coefficient) {
  // From the bit width (1233 / 4096 is just above log10 2) the count or one less; one
  // look at the powers tells which, without a loop whose length varies by the value.
  const int guess = (static_cast<int>(std::bit_width(coefficient)) * 1233) >> 12;
  return guess + (coefficient >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

}  // namespace quorbel
