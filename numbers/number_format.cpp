#include "numbers/number_format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/big_uint.h"
#include "numbers/u128.h"
#include "numbers/wide.h"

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

// The same in 128 bits, for scales whose power of five fits 64: the product then has
// at most 24 + 63 bits, and since the result lies in [10^16, 2 * 10^17) every shift of
// it stays inside 128 bits (left by at most 57, right by at most 34).
constexpr int kShortScales = 28;
static_assert(kFive[kShortScales - 1].bit_length() <= 63);
uint64_t scale_up_short(uint32_t mantissa, int binary_exponent, int scale) {
  const U128 product = U128{mantissa} * kFive[static_cast<std::size_t>(scale)].bits_from(0);
  const int shift = binary_exponent + scale;
  return static_cast<uint64_t>(shift >= 0 ? product << shift : product >> -shift);
}

// floor(mantissa * 2^binary_exponent / 10^drop), exact; only large integers get here.
// Below 2^128 (every Single), so one division in 128 bits does it.
uint64_t scale_down(uint32_t mantissa, int binary_exponent, int drop) {
  U128 divisor = 1;
  for (; drop > 0; --drop) divisor *= 10;
  return static_cast<uint64_t>((U128{mantissa} << binary_exponent) / divisor);
}

uint64_t scaled(uint32_t mantissa, int binary_exponent, int scale) {
  if (scale < 0) return scale_down(mantissa, binary_exponent, -scale);
  if (scale < kShortScales) return scale_up_short(mantissa, binary_exponent, scale);
  return scale_up(mantissa, binary_exponent, scale);
}

// The first 17 significant digits, truncated: 10^16 <= digits < 10^17.
Decimal leading_digits(uint32_t mantissa, int binary_exponent) {
  const int log2 = binary_exponent + static_cast<int>(std::bit_width(mantissa)) - 1;
  // floor(log2 * log10(2)) for every exponent a Single has; then the scaled
  // value lies in [10^16, 2 * 10^17) and at most one digit too many comes out.
  const int log10 = (log2 * 78913) >> 18;
  int scale = 16 - log10;
  uint64_t digits = scaled(mantissa, binary_exponent, scale);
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

// Appends to a NumberText; the layouts below never write more than it holds. A piece
// is written at once: the count, which a char written may alias, is read once a piece.
class TextWriter {
 public:
  explicit TextWriter(NumberText& text) : text_(text) {}
  void put(char c) { text_.chars[text_.size++] = c; }
  void put(std::string_view s) {
    std::memcpy(text_.chars.data() + text_.size, s.data(), s.size());
    text_.size += s.size();
  }
  void zeros(int count) {
    if (count <= 0) return;
    std::memset(text_.chars.data() + text_.size, '0', static_cast<std::size_t>(count));
    text_.size += static_cast<std::size_t>(count);
  }

 private:
  NumberText& text_;
};

// "00" to "99": the digits two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The seven digits without their trailing zeros, in `buffer`.
std::string_view seven_digits_without_trailing_zeros(uint64_t seven,
                                                     std::array<char, kShownDigits>& buffer) {
  auto rest = static_cast<uint32_t>(seven);
  for (int pair = kShownDigits - 2; pair >= 1; pair -= 2) {  // digits 6 and 7, 4 and 5, 2 and 3
    const uint32_t two = rest % 100;
    rest /= 100;
    buffer[static_cast<std::size_t>(pair)] = kDigitPairs[2 * two];
    buffer[static_cast<std::size_t>(pair) + 1] = kDigitPairs[2 * two + 1];
  }
  buffer[0] = static_cast<char>('0' + rest);
  std::size_t size = buffer.size();
  while (size > 1 && buffer[size - 1] == '0') --size;
  return {buffer.data(), size};
}

void fixed_body(std::string_view digits, int point, TextWriter& out) {
  const int count = static_cast<int>(digits.size());
  if (point >= count) {
    out.put(digits);
    out.zeros(point - count);
  } else if (point > 0) {
    out.put(digits.substr(0, static_cast<std::size_t>(point)));
    out.put('.');
    out.put(digits.substr(static_cast<std::size_t>(point)));
  } else {
    out.put('.');
    out.zeros(-point);
    out.put(digits);
  }
}

void exponent_body(std::string_view digits, int point, TextWriter& out) {
  out.put(digits[0]);
  if (digits.size() > 1) {
    out.put('.');
    out.put(digits.substr(1));
  }
  const int exponent = point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  out.put('E');
  out.put(exponent < 0 ? '-' : '+');
  out.put(static_cast<char>('0' + magnitude / 10));
  out.put(static_cast<char>('0' + magnitude % 10));
}

void body_of(std::string_view digits, int point, TextWriter& out) {
  const int last = point - static_cast<int>(digits.size());
  const bool fixed = point <= kLargestFixedPoint && last >= kSmallestFixedLast;
  if (fixed) {
    fixed_body(digits, point, out);
  } else {
    exponent_body(digits, point, out);
  }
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

// Most numbers shown are results rounded to cents: the Single nearest n / 100 for a whole
// n from 1 to 10^7 - 1. Their seven digits are those of n / 100 itself. Why: the Single
// lies within half its last place of n / 100, and in every decade from .01 to 10^5 that
// half place is at most 0.488 of the seventh digit's unit (the most, for 8192 <= v < 10^4).
// So behind the seven digits of n / 100 (or of n / 100 less one unit, for a Single below
// it) the rest reads below .4999 (or above .5000) of a unit however the sixteenth digit
// rounds, and the eighth digit rounds back to n / 100. The one power of ten whose Single
// lies below it, .01, falls into the decade below: 9999999 and .78 of a unit there, which
// rounds up to .01 as well. The exhaustive check of the display holds all of this.
constexpr uint64_t kMostCents = kTenTo7;

// n when the Single is the one nearest n / 100 within that range.
std::optional<uint64_t> cents_of(uint32_t bits) {
  const int exponent =
      static_cast<int>((bits & kExponentMask) >> kFractionBits) - kExponentBias - kFractionBits;
  // .01 <= v < 10^5: 2^-7 <= v < 2^17, so -30 <= exponent <= -7.
  if (exponent < -30 || exponent > -7) return std::nullopt;
  const uint64_t hundredfold = 100 * uint64_t{(bits & kFractionMask) | (1U << kFractionBits)};
  const uint64_t n = (hundredfold + (uint64_t{1} << (-exponent - 1))) >> -exponent;
  if (n == 0 || n >= kMostCents) return std::nullopt;
  const int shift = std::countl_zero(n);
  const uint64_t numerator = n << shift;
  const Single nearest = nearest_single(numerator / 100, -shift, numerator % 100 != 0);
  if (std::bit_cast<uint32_t>(nearest) != bits) return std::nullopt;
  return n;
}

// n / 100 in the fixed layout, as its seven digits and point give it: the whole part
// (none below 1), then the point and the cents without a trailing zero, unless they are 0.
void cents_body(uint64_t n, TextWriter& out) {
  std::array<char, kShownDigits> whole_digits;
  char* const end = whole_digits.data() + whole_digits.size();
  char* first = end;
  for (auto whole = static_cast<uint32_t>(n / 100); whole != 0; whole /= 10) {
    *--first = static_cast<char>('0' + whole % 10);
  }
  out.put(std::string_view(first, static_cast<std::size_t>(end - first)));
  const auto cents = static_cast<std::size_t>(n % 100);
  if (cents == 0) return;
  out.put('.');
  out.put(kDigitPairs[2 * cents]);
  if (cents % 10 != 0) out.put(kDigitPairs[2 * cents + 1]);
}

// The exact way, for every finite Single.
Decimal exact_shown_digits(uint32_t magnitude) {
  const uint32_t biased = (magnitude & kExponentMask) >> kFractionBits;
  const uint32_t fraction = magnitude & kFractionMask;
  // Denormals share the exponent of the smallest normal, without the hidden bit.
  const uint32_t mantissa = biased == 0 ? fraction : fraction | (1U << kFractionBits);
  const int exponent = (biased == 0 ? 1 : static_cast<int>(biased)) - kExponentBias - kFractionBits;
  return round_for_display(leading_digits(mantissa, exponent));
}

void finite_body(uint32_t magnitude, bool short_way, TextWriter& out) {
  if (short_way) {
    if (const auto cents = cents_of(magnitude)) return cents_body(*cents, out);
  }
  const Decimal shown = exact_shown_digits(magnitude);
  std::array<char, kShownDigits> buffer;
  body_of(seven_digits_without_trailing_zeros(shown.digits, buffer), shown.point, out);
}

NumberText text_of(Single value, bool short_way) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t magnitude = bits & ~kSignBit;
  NumberText text;
  TextWriter out(text);
  if (magnitude == 0) {
    out.put(" 0");
    return text;
  }
  out.put((bits & kSignBit) != 0 ? '-' : ' ');
  if ((magnitude & kExponentMask) == kExponentMask) {
    body_of(non_finite_digits(bits), 1, out);
  } else {
    finite_body(magnitude, short_way, out);
  }
  return text;
}

}  // namespace

NumberText number_text(Single value) {
  return text_of(value, true);
}

NumberText number_text_the_long_way(Single value) {
  return text_of(value, false);
}

std::string format_number(Single value) {
  return std::string(number_text(value).view());
}

}  // namespace quorbel
