/*
 * Runs the same operation on a four-limb BigUint and on U128 and compares the results, over random
 * operands and for one power built at compile time. Operands start as U128, pass through big() and
 * come back through value_of() to be compared as hex text. Operations that work in place get a
 * fresh big(a), so none sees another's result. The conversions themselves rely on shift_left,
 * set_bit and bits_from, so a break there can fail unrelated checks.
 */
#include "numbers/big_uint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "numbers/u128.h"

namespace quorbel {
namespace {

// Four limbs are exactly 128 bits, so the compiler's own 128-bit arithmetic is the
// reference for every operation, cut off at the top as BigUint is.
using Big = BigUint<4>;

// The constructor takes only 64 bits, so the high half goes in first and is shifted up, leaving 64
// zero bits for set_bit to fill.
Big big(U128 value) {
  Big result(static_cast<std::uint64_t>(value >> 64));
  result.shift_left(64);
  for (int i = 0; i < 64; ++i) {  // BigUint has no addition: the low half bit by bit
    if (((value >> i) & 1) != 0) result.set_bit(i);
  }
  return result;
}

U128 value_of(const Big& b) {
  return (U128{b.bits_from(64)} << 64) | b.bits_from(0);
}

// Zero padding gives 32 digits for any value, so equal texts mean equal numbers; with the
// terminator they fit the 40 characters.
std::string hex(U128 v) {
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(v >> 64),
                static_cast<unsigned long long>(v));
  return text;
}

int bit_width(U128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  const auto width =
      high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(v));
  return static_cast<int>(width);
}

class Operands {
 public:
  // Random values of random widths, so that short and full-width values both occur.
  U128 next() {
    const U128 full = (U128{rng_()} << 64) | rng_();
    // Widths run from 0, which gives the value 0, to 128, which is handled apart because shifting
    // a 128-bit integer by 128 is undefined.
    const int width = static_cast<int>(rng_() % 129);
    return width == 128 ? full : full & ((U128{1} << width) - 1);
  }
  // The low bit is set because the result also serves as a divisor.
  std::uint32_t small() { return static_cast<std::uint32_t>(rng_() >> (rng_() % 32)) | 1U; }
  // Reaches 139, past the 128-bit width, to cover shifts that push out every bit.
  int shift() { return static_cast<int>(rng_() % 140); }

 private:
  // The fixed seed repeats the same operands on each run.
  std::mt19937_64 rng_{0x4249'4755'494E'5400ULL};
};

TEST(BigUint, AgreesWithTheCompilersIntegersOnEveryOperation) {
  Operands make;
  for (int i = 0; i < 100'000; ++i) {
    const U128 a = make.next();
    const U128 b = make.next() | 1;
    const std::uint32_t factor = make.small();
    const int shift = make.shift();
    SCOPED_TRACE("a " + hex(a) + ", b " + hex(b) + ", factor " + std::to_string(factor) +
                 ", shift " + std::to_string(shift));

    Big product = big(a);
    product.multiply(factor);
    ASSERT_EQ(hex(value_of(product)), hex(a * factor));

    Big quotient = big(a);
    const std::uint32_t remainder = quotient.divide(factor);
    ASSERT_EQ(hex(value_of(quotient)), hex(a / factor));
    ASSERT_EQ(remainder, static_cast<std::uint32_t>(a % factor));

    Big left = big(a);
    left.shift_left(shift);
    ASSERT_EQ(hex(value_of(left)), hex(shift >= 128 ? 0 : a << shift));
    Big right = big(a);
    right.shift_right(shift);
    ASSERT_EQ(hex(value_of(right)), hex(shift >= 128 ? 0 : a >> shift));

    Big long_remainder;
    const Big long_quotient = Big::quotient(big(a), big(b), long_remainder);
    ASSERT_EQ(hex(value_of(long_quotient)), hex(a / b));
    ASSERT_EQ(hex(value_of(long_remainder)), hex(a % b));

    ASSERT_EQ(big(a) >= big(b), a >= b);
    // subtract() requires that the result not be negative.
    if (a >= b) {
      Big difference = big(a);
      difference.subtract(big(b));
      ASSERT_EQ(hex(value_of(difference)), hex(a - b));
    }

    ASSERT_EQ(big(a).bit_length(), bit_width(a));
    ASSERT_EQ(big(a).is_zero(), a == 0);
    // bit() indexes the limbs unchecked, so the position must stay below 128.
    const int position = shift % 128;
    ASSERT_EQ(big(a).bit(position), ((a >> position) & 1) != 0);
    // These two also look beyond the top, where every bit is zero.
    const U128 below = shift >= 128 ? a : a & ((U128{1} << shift) - 1);
    ASSERT_EQ(big(a).any_below(shift), below != 0);
    ASSERT_EQ(big(a).bits_from(shift), shift >= 128 ? 0 : static_cast<std::uint64_t>(a >> shift));
  }
}

TEST(BigUint, PowersBuiltAtCompileTime) {
  // constexpr forces the compiler to evaluate the constructor and multiply().
  constexpr Big kFiveToThe55 = [] {
    Big five(1);
    for (int i = 0; i < 55; ++i) five.multiply(5);
    return five;
  }();
  U128 expected = 1;
  for (int i = 0; i < 55; ++i) expected *= 5;
  EXPECT_EQ(hex(value_of(kFiveToThe55)), hex(expected));
  EXPECT_EQ(kFiveToThe55.bit_length(), 128);  // 5^55 is just below 2^128
}

}  // namespace
}  // namespace quorbel
