#include "calculators/resistor/exact_decimal.h"

#include <algorithm>

namespace quorbel {

namespace {

constexpr int kMostDigits = 18;
constexpr int kExponentLimit = 40;

__extension__ typedef unsigned __int128 U128;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The exponent after the mantissa: E or D in either case (as the entry parser takes
// them), an optional sign, digits.
std::optional<int> parse_exponent(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] != 'e' && text[0] != 'E' && text[0] != 'd' && text[0] != 'D') return std::nullopt;
  text.remove_prefix(1);
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kExponentLimit) return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

int digit_count(std::uint64_t coefficient) {
  int count = 0;
  for (; coefficient != 0; coefficient /= 10) ++count;
  return count;
}

std::uint64_t power_of_ten(int power) {
  std::uint64_t value = 1;
  for (int i = 0; i < power; ++i) value *= 10;
  return value;
}

std::optional<ExactDecimal> parse_exact_decimal(std::string_view text) {
  std::string digits;
  int places = 0;  // digits behind the point
  bool point = false;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !point) {
      point = true;
    } else if (is_digit(c)) {
      digits += c;
      if (point) ++places;
    } else {
      break;
    }
  }
  const auto exponent = parse_exponent(text.substr(at));
  if (digits.empty() || !exponent) return std::nullopt;
  // Zeros in front and behind are no significant digits: 1E+30 written out is one.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  const std::size_t last = digits.find_last_not_of('0');
  if (first == digits.size()) return ExactDecimal{};
  const std::size_t trailing = digits.size() - 1 - last;
  const std::string significant = digits.substr(first, last + 1 - first);
  if (significant.size() > kMostDigits) return std::nullopt;
  ExactDecimal value;
  for (const char c : significant)
    value.coefficient = value.coefficient * 10 + static_cast<std::uint64_t>(c - '0');
  value.exponent = *exponent - places + static_cast<int>(trailing);
  return value;
}

ExactDecimal normalized(ExactDecimal value) {
  if (value.coefficient == 0) return {};
  while (value.coefficient % 10 == 0) {
    value.coefficient /= 10;
    ++value.exponent;
  }
  return value;
}

std::string decimal_text(ExactDecimal value) {
  value = normalized(value);
  const std::string digits = std::to_string(value.coefficient);
  if (value.exponent >= 0)
    return digits + std::string(static_cast<std::size_t>(value.exponent), '0');
  const auto places = static_cast<std::size_t>(-value.exponent);
  const std::string padded =
      places >= digits.size() ? std::string(places - digits.size() + 1, '0') + digits : digits;
  const std::size_t whole = padded.size() - places;
  return padded.substr(0, whole) + "." + padded.substr(whole);
}

ExactDecimal percent_limit(ExactDecimal value, ExactDecimal percent, bool upper) {
  // percent / 100 = c x 10^(e - 2) and 1 = 10^(2 - e) x 10^(e - 2).
  percent = normalized(percent);
  const std::uint64_t one = power_of_ten(2 - percent.exponent);
  const std::uint64_t factor = upper ? one + percent.coefficient : one - percent.coefficient;
  return normalized({value.coefficient * factor, value.exponent + percent.exponent - 2});
}

int compare(ExactDecimal a, ExactDecimal b) {
  a = normalized(a);
  b = normalized(b);
  if (a.coefficient == 0 || b.coefficient == 0) {
    return (a.coefficient != 0) - (b.coefficient != 0);
  }
  const int lead_a = digit_count(a.coefficient) + a.exponent;
  const int lead_b = digit_count(b.coefficient) + b.exponent;
  if (lead_a != lead_b) return lead_a < lead_b ? -1 : 1;
  // Same leading power and at most 18 digits each: the exponents differ by less than 19.
  const int low = a.exponent < b.exponent ? a.exponent : b.exponent;
  const U128 x = U128{a.coefficient} * power_of_ten(a.exponent - low);
  const U128 y = U128{b.coefficient} * power_of_ten(b.exponent - low);
  return (x > y) - (x < y);
}

}  // namespace quorbel
