#include "numbers/significant.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "numbers/big_uint.h"

namespace quorbel {
namespace {

// m x 5^1074 for the smallest subnormal needs about 2,550 bits.
using Exact = BigUint<84>;

// The exact decimal expansion of a finite, non-zero |value|: value = 0.digits x 10^point.
struct Decimal {
  std::string digits;  // no leading zero
  int point = 0;
};

struct Binary {
  std::uint64_t mantissa;
  int exponent;  // value = mantissa x 2^exponent
};

Binary split(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

std::string decimal_digits(Exact number) {
  std::string reversed;
  while (!number.is_zero()) {
    std::uint32_t chunk = number.divide(1'000'000'000);
    for (int i = 0; i < 9; ++i) {
      reversed.push_back(static_cast<char>('0' + chunk % 10));
      chunk /= 10;
    }
  }
  while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
  return {reversed.rbegin(), reversed.rend()};
}

Decimal exact_decimal(double magnitude) {
  const Binary binary = split(magnitude);
  Exact number(binary.mantissa);
  int scale = 0;  // value = number x 10^scale
  if (binary.exponent >= 0) {
    number.shift_left(binary.exponent);
  } else {
    // m / 2^k = m x 5^k / 10^k; 5^13 is the largest power of five in 32 bits.
    for (int k = -binary.exponent; k > 0; k -= 13) {
      std::uint32_t power = 1;
      for (int i = 0; i < std::min(k, 13); ++i) power *= 5;
      number.multiply(power);
    }
    scale = binary.exponent;
  }
  Decimal decimal;
  decimal.digits = decimal_digits(number);
  decimal.point = static_cast<int>(decimal.digits.size()) + scale;
  return decimal;
}

// Keeps the first `kept` digits (which may be none, or fewer than zero), halves upward.
Decimal round_digits(Decimal decimal, int kept) {
  const auto size = static_cast<int>(decimal.digits.size());
  if (kept >= size) return decimal;
  if (kept < 0) return {"", decimal.point};
  const bool up = decimal.digits[static_cast<std::size_t>(kept)] >= '5';
  decimal.digits.resize(static_cast<std::size_t>(kept));
  if (up) {
    int i = kept - 1;
    for (; i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9'; --i) {
      decimal.digits[static_cast<std::size_t>(i)] = '0';
    }
    if (i >= 0) {
      ++decimal.digits[static_cast<std::size_t>(i)];
    } else {
      decimal.digits.insert(decimal.digits.begin(), '1');
      ++decimal.point;
    }
  }
  while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

std::string fixed_text(bool negative, const Decimal& decimal) {
  if (decimal.digits.empty()) return "0";
  std::string text = negative ? "-" : "";
  const auto size = static_cast<int>(decimal.digits.size());
  if (decimal.point <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-decimal.point), '0');
    text += decimal.digits;
  } else if (decimal.point >= size) {
    text += decimal.digits;
    text.append(static_cast<std::size_t>(decimal.point - size), '0');
  } else {
    text.append(decimal.digits, 0, static_cast<std::size_t>(decimal.point));
    text += '.';
    text.append(decimal.digits, static_cast<std::size_t>(decimal.point));
  }
  return text;
}

// The exact expansion of |value| and its sign; no digits for zero.
Decimal expand(double value, bool& negative) {
  negative = std::signbit(value) && value != 0;
  if (value == 0) return {};
  return exact_decimal(negative ? -value : value);
}

constexpr std::array<std::string_view, 8> kPrefixes{"p", "n", "u", "m", "", "k", "M", "G"};
constexpr int kNoPrefix = 4;  // the index of ""

}  // namespace

std::string format_significant(double value, int digits) {
  bool negative = false;
  const Decimal decimal = expand(value, negative);
  if (decimal.digits.empty()) return "0";
  return fixed_text(negative, round_digits(decimal, digits));
}

SiNumber format_si(double value, int digits) {
  bool negative = false;
  Decimal decimal = expand(value, negative);
  if (decimal.digits.empty()) return {"0", ""};
  decimal = round_digits(decimal, digits);
  // A mantissa in [1, 1000) has 1 to 3 digits before its point.
  const int group = (decimal.point > 0 ? decimal.point - 1 : decimal.point - 3) / 3;
  const int index = std::clamp(group + kNoPrefix, 0, static_cast<int>(kPrefixes.size()) - 1);
  decimal.point -= 3 * (index - kNoPrefix);
  return {fixed_text(negative, decimal), kPrefixes[static_cast<std::size_t>(index)]};
}

std::string format_decimals(double value, int decimals) {
  bool negative = false;
  const Decimal decimal = expand(value, negative);
  if (decimal.digits.empty()) return "0";
  return fixed_text(negative, round_digits(decimal, decimal.point + decimals));
}

}  // namespace quorbel
