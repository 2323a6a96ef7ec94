#include "numbers/number_format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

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

// A fixed-size unsigned integer, little-endian 32-bit limbs. 192 bits hold the
// widest product we form (a 24-bit mantissa times 5^61), and 32-bit limbs keep
// every partial product inside uint64_t.
using Limbs = std::array<uint32_t, 6>;
constexpr int kLimbBits = 32;

constexpr Limbs MultiplyBy(Limbs value, uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : value) {
    const uint64_t product = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(product);
    carry = product >> kLimbBits;
  }
  return value;
}

Limbs DivideBy(Limbs value, uint32_t divisor) {
  uint64_t remainder = 0;
  for (auto limb = value.rbegin(); limb != value.rend(); ++limb) {
    const uint64_t dividend = (remainder << kLimbBits) | *limb;
    *limb = static_cast<uint32_t>(dividend / divisor);
    remainder = dividend % divisor;
  }
  return value;
}

Limbs ShiftLeft(Limbs value, int bits) {
  Limbs result{};
  const int limbs = bits / kLimbBits;
  const int rest = bits % kLimbBits;
  for (int i = static_cast<int>(value.size()) - 1; i >= limbs; --i) {
    uint64_t part = uint64_t{value[i - limbs]} << rest;
    if (rest != 0 && i - limbs - 1 >= 0) part |= value[i - limbs - 1] >> (kLimbBits - rest);
    result[i] = static_cast<uint32_t>(part);
  }
  return result;
}

Limbs ShiftRight(Limbs value, int bits) {
  Limbs result{};
  const int limbs = bits / kLimbBits;
  const int rest = bits % kLimbBits;
  const int size = static_cast<int>(value.size());
  for (int i = 0; i + limbs < size; ++i) {
    uint64_t part = value[i + limbs] >> rest;
    if (rest != 0 && i + limbs + 1 < size) {
      part |= uint64_t{value[i + limbs + 1]} << (kLimbBits - rest);
    }
    result[i] = static_cast<uint32_t>(part);
  }
  return result;
}

uint64_t Low64(const Limbs& value) {
  return (uint64_t{value[1]} << kLimbBits) | value[0];
}

// 5^61 is the largest scale a denormal needs to bring 17 digits above the point.
constexpr int kPowersOfFive = 62;
constexpr std::array<Limbs, kPowersOfFive> MakePowersOfFive() {
  std::array<Limbs, kPowersOfFive> powers{};
  powers[0] = Limbs{1};
  for (int i = 1; i < kPowersOfFive; ++i) powers[i] = MultiplyBy(powers[i - 1], 5);
  return powers;
}
constexpr std::array<Limbs, kPowersOfFive> kFive = MakePowersOfFive();

// The magnitude as 0.digits x 10^point.
struct Decimal {
  uint64_t digits;
  int point;
};

// floor(mantissa * 2^binary_exponent * 10^scale), exact; the result fits 64 bits.
uint64_t ScaleUp(uint32_t mantissa, int binary_exponent, int scale) {
  const Limbs product = MultiplyBy(kFive[scale], mantissa);
  const int shift = binary_exponent + scale;
  return Low64(shift >= 0 ? ShiftLeft(product, shift) : ShiftRight(product, -shift));
}

// floor(mantissa * 2^binary_exponent / 10^drop), exact; only large integers get here.
uint64_t ScaleDown(uint32_t mantissa, int binary_exponent, int drop) {
  Limbs value = ShiftLeft(Limbs{mantissa}, binary_exponent);
  constexpr int kChunk = 9;
  for (; drop >= kChunk; drop -= kChunk) value = DivideBy(value, kTenTo9);
  uint32_t divisor = 1;
  for (; drop > 0; --drop) divisor *= 10;
  return Low64(DivideBy(value, divisor));
}

// The first 17 significant digits, truncated: 10^16 <= digits < 10^17.
Decimal LeadingDigits(uint32_t mantissa, int binary_exponent) {
  const int log2 = binary_exponent + std::bit_width(mantissa) - 1;
  // floor(log2 * log10(2)) for every exponent a Single has; then the scaled
  // value lies in [10^16, 2 * 10^17) and at most one digit too many comes out.
  const int log10 = (log2 * 78913) >> 18;
  int scale = 16 - log10;
  uint64_t digits = scale >= 0 ? ScaleUp(mantissa, binary_exponent, scale)
                               : ScaleDown(mantissa, binary_exponent, -scale);
  if (digits >= kTenTo17) {
    digits /= 10;
    --scale;
  }
  return {digits, 17 - scale};
}

// 16 digits rounded half up at the 17th, then 7 decided by the 8th alone.
Decimal RoundForDisplay(Decimal exact) {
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

std::string SevenDigitsWithoutTrailingZeros(uint64_t seven) {
  std::string text(kShownDigits, '0');
  for (int i = kShownDigits - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + seven % 10);
    seven /= 10;
  }
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

std::string FixedBody(std::string_view digits, int point) {
  const int count = static_cast<int>(digits.size());
  std::string body;
  if (point >= count) {
    body.append(digits).append(point - count, '0');
  } else if (point > 0) {
    body.append(digits.substr(0, point)).append(1, '.').append(digits.substr(point));
  } else {
    body.append(1, '.').append(-point, '0').append(digits);
  }
  return body;
}

std::string ExponentBody(std::string_view digits, int point) {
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

std::string Body(std::string_view digits, int point) {
  const int last = point - static_cast<int>(digits.size());
  const bool fixed = point <= kLargestFixedPoint && last >= kSmallestFixedLast;
  return fixed ? FixedBody(digits, point) : ExponentBody(digits, point);
}

constexpr uint32_t kSignBit = 0x8000'0000;
constexpr uint32_t kExponentMask = 0x7F80'0000;
constexpr uint32_t kFractionMask = 0x007F'FFFF;
constexpr uint32_t kDefaultNan = 0xFFC0'0000;
constexpr int kFractionBits = 23;
constexpr int kExponentBias = 127;

std::string_view NonFiniteDigits(uint32_t bits) {
  if ((bits & kFractionMask) == 0) return "1#INF";
  return bits == kDefaultNan ? "1#IND" : "1#NAN";
}

std::string FiniteBody(uint32_t bits) {
  const uint32_t biased = (bits & kExponentMask) >> kFractionBits;
  const uint32_t fraction = bits & kFractionMask;
  // Denormals share the exponent of the smallest normal, without the hidden bit.
  const uint32_t mantissa = biased == 0 ? fraction : fraction | (1U << kFractionBits);
  const int exponent = (biased == 0 ? 1 : static_cast<int>(biased)) - kExponentBias - kFractionBits;
  const Decimal shown = RoundForDisplay(LeadingDigits(mantissa, exponent));
  return Body(SevenDigitsWithoutTrailingZeros(shown.digits), shown.point);
}

}  // namespace

std::string format_number(Single value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t magnitude = bits & ~kSignBit;
  if (magnitude == 0) return " 0";
  std::string text(1, (bits & kSignBit) != 0 ? '-' : ' ');
  text += (magnitude & kExponentMask) == kExponentMask ? Body(NonFiniteDigits(bits), 1)
                                                       : FiniteBody(bits);
  return text;
}

}  // namespace quorbel
