#include "numbers/number_format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/big_uint.h"

namespace quorbel {
namespace {

constexpr int kShownDigits = 7;
constexpr int kLargestFixedPoint = 7;   // digits before the point
constexpr int kSmallestFixedLast = -7;  // place of the last digit after the point
constexpr uint64_t kTenTo15 = 1'000'000'000'000'000;
constexpr uint64_t kTenTo16 = 10 * kTenTo15;
constexpr uint64_t kTenTo17 = 10 * kTenTo16;
constexpr uint64_t kTenTo8 = 100'000'000;
constexpr uint32_t kTenTo7 = 10'000'000;
constexpr uint32_t kTenTo9 = 1'000'000'000;

// 192 bits hold the widest product formed here: a 24-bit mantissa times 5^61.
using Exact = BigUint<6>;

// 5^61 is the largest scale a denormal needs to bring 17 digits above the point.
constexpr int kPowersOfFive = 62;
constexpr std::array<Exact, kPowersOfFive> make_powers_of_five() {
  std::array<Exact, kPowersOfFive> powers{};
  powers[0] = Exact{1};
  for (std::size_t i = 1; i < powers.size(); ++i) {
    powers[i] = powers[i - 1];
    powers[i].multiply(5);
  }
  return powers;
}
constexpr std::array<Exact, kPowersOfFive> kFive = make_powers_of_five();

// The magnitude as 0.digits x 10^point.
struct Decimal {
  uint64_t digits;
  int point;
};

// floor(mantissa * 2^binary_exponent * 10^scale), exact; the result fits 64 bits.
uint64_t scale_up(uint32_t mantissa, int binary_exponent, int scale) {
  Exact product = kFive[static_cast<std::size_t>(scale)];
  product.multiply(mantissa);
  const int shift = binary_exponent + scale;
  if (shift >= 0) {
    product.shift_left(shift);
  } else {
    product.shift_right(-shift);
  }
  return product.bits_from(0);
}

// floor(mantissa * 2^binary_exponent / 10^drop), exact; only large integers get here.
uint64_t scale_down(uint32_t mantissa, int binary_exponent, int drop) {
  Exact value{mantissa};
  value.shift_left(binary_exponent);
  constexpr int kChunk = 9;
  for (; drop >= kChunk; drop -= kChunk) value.divide(kTenTo9);
  uint32_t divisor = 1;
  for (; drop > 0; --drop) divisor *= 10;
  value.divide(divisor);
  return value.bits_from(0);
}

// The first 17 significant digits, truncated: 10^16 <= digits < 10^17.
Decimal leading_digits(uint32_t mantissa, int binary_exponent) {
  const int log2 = binary_exponent + static_cast<int>(std::bit_width(mantissa)) - 1;
  // floor(log2 * log10(2)) for every exponent a Single has; then the scaled
  // value lies in [10^16, 2 * 10^17) and at most one digit too many comes out.
  const int log10 = (log2 * 78913) >> 18;
  int scale = 16 - log10;
  uint64_t digits = scale >= 0 ? scale_up(mantissa, binary_exponent, scale)
                               : scale_down(mantissa, binary_exponent, -scale);
  if (digits >= kTenTo17) {
    digits /= 10;
    --scale;
  }
  return {digits, 17 - scale};
}

// 16 digits rounded half up at the 17th, then 7 decided by the 8th alone.
Decimal round_for_display(Decimal exact) {
  uint64_t sixteen = exact.digits / 10 + (exact.digits % 10 >= 5 ? 1 : 0);
  int point = exact.point;
  if (sixteen == kTenTo16) {
    sixteen = kTenTo15;
    ++point;
  }
  const uint64_t eight = sixteen / kTenTo8;
  uint64_t seven = eight / 10 + (eight % 10 >= 5 ? 1 : 0);
  if (seven == kTenTo7) {
    seven = kTenTo7 / 10;
    ++point;
  }
  return {seven, point};
}

std::string seven_digits_without_trailing_zeros(uint64_t seven) {
  std::string text(kShownDigits, '0');
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
    *digit = static_cast<char>('0' + seven % 10);
    seven /= 10;
  }
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

std::string zeros(int count) {
  return std::string(static_cast<std::size_t>(count), '0');
}

std::string fixed_body(std::string_view digits, int point) {
  const int count = static_cast<int>(digits.size());
  if (point >= count) return std::string(digits).append(zeros(point - count));
  if (point > 0) return std::string(digits).insert(static_cast<std::size_t>(point), 1, '.');
  return std::string(1, '.').append(zeros(-point)).append(digits);
}

std::string exponent_body(std::string_view digits, int point) {
  std::string body(1, digits[0]);
  if (digits.size() > 1) body.append(1, '.').append(digits.substr(1));
  const int exponent = point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  body += 'E';
  body += exponent < 0 ? '-' : '+';
  body += static_cast<char>('0' + magnitude / 10);
  body += static_cast<char>('0' + magnitude % 10);
  return body;
}

std::string body_of(std::string_view digits, int point) {
  const int last = point - static_cast<int>(digits.size());
  const bool fixed = point <= kLargestFixedPoint && last >= kSmallestFixedLast;
  return fixed ? fixed_body(digits, point) : exponent_body(digits, point);
}

constexpr uint32_t kSignBit = 0x8000'0000;
constexpr uint32_t kExponentMask = 0x7F80'0000;
constexpr uint32_t kFractionMask = 0x007F'FFFF;
constexpr uint32_t kDefaultNan = 0xFFC0'0000;
constexpr int kFractionBits = 23;
constexpr int kExponentBias = 127;

std::string_view non_finite_digits(uint32_t bits) {
  if ((bits & kFractionMask) == 0) return "1#INF";
  return bits == kDefaultNan ? "1#IND" : "1#NAN";
}

std::string finite_body(uint32_t bits) {
  const uint32_t biased = (bits & kExponentMask) >> kFractionBits;
  const uint32_t fraction = bits & kFractionMask;
  // Denormals share the exponent of the smallest normal, without the hidden bit.
  const uint32_t mantissa = biased == 0 ? fraction : fraction | (1U << kFractionBits);
  const int exponent = (biased == 0 ? 1 : static_cast<int>(biased)) - kExponentBias - kFractionBits;
  const Decimal shown = round_for_display(leading_digits(mantissa, exponent));
  return body_of(seven_digits_without_trailing_zeros(shown.digits), shown.point);
}

}  // namespace

std::string format_number(Single value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t magnitude = bits & ~kSignBit;
  if (magnitude == 0) return " 0";
  std::string text(1, (bits & kSignBit) != 0 ? '-' : ' ');
  text += (magnitude & kExponentMask) == kExponentMask ? body_of(non_finite_digits(bits), 1)
                                                       : finite_body(bits);
  return text;
}

}  // namespace quorbel
