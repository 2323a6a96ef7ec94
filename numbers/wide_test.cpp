/*
 * Checks the software floating-point arithmetic against three references: the host's long double
 * where that has the x87 layout, tables of worked results, and the general rounding routines in
 * wide_general. Differential draws operands from a seeded generator, runs short formulas through
 * both Wide and the host, and puts finite nonzero results back in a pool from which later operands
 * come; run_differential then judges its counters. The table tests need no particular host and pin
 * down ties, signed zeros, NaN payloads, denormals and the faults of divide and store. The tests
 * in short_ways compare bit for bit, on inputs crowded around the ends of the exponent ranges.
 */
#include "numbers/wide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/u128.h"

namespace quorbel {
namespace {

// Unlike float and double, the format stores its leading one. With the bit at position 63, a
// finite number with a nonzero exponent field is worth significand * 2^(field - kBias - 63).
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kBias = 16383;
constexpr std::uint16_t kAllOnesExponent = 0x7FFF;
// Takes an int so that callers can write sums such as kBias - 4 without a cast. The cast keeps
// only 16 bits, so the exponent has to be a valid field already, from 0 to 0x7FFF.
Wide parts(bool sign, int exponent, std::uint64_t significand) {
  return Wide::from_parts(sign, static_cast<std::uint16_t>(exponent), significand);
}
// Exact for k from -16382 to 16383, where the field kBias + k runs from 1 to 0x7FFE. At k = 16384
// the field would be 0x7FFF, which encodes infinity.
Wide power_of_two(int k) {
  return parts(false, kBias + k, kIntegerBit);
}
Wide w(float f) {
  return Wide::from(f);
}
Wide i(std::int64_t n) {
  return Wide::from_int(n);
}

const Wide kOne = power_of_two(0);
const Wide kInfinity = parts(false, kAllOnesExponent, kIntegerBit);
// The payload 0x5678 is deliberately larger than the 0x1234 used in InfinitiesAndNaNs: the rows on
// two NaN operands there rely on this order.
const Wide kQuietNaN = parts(false, kAllOnesExponent, kIntegerBit | kQuietBit | 0x5678);
const Wide kLargest = parts(false, 0x7FFE, ~std::uint64_t{0});
// Field 0 has the same scale as field 1, so this is 2^(1 - 16383 - 63) = 2^-16445.
const Wide kSmallestDenormal = parts(false, 0, 1);

// Writes the sign, four hex digits of exponent and sixteen of significand, so 1 reads
// +3fff:8000000000000000. That is 22 characters and the terminator, well within the buffer.
std::string describe(Wide x) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%04x:%016llx", x.sign() ? '-' : '+', x.exponent_bits(),
                static_cast<unsigned long long>(x.significand()));
  return text;
}

// Comparing bits instead of values tells -0 from +0 and lets a NaN equal itself, neither of which
// == on floats does.
std::uint32_t bits_of(float f) {
  return std::bit_cast<std::uint32_t>(f);
}
std::uint64_t bits_of(double d) {
  return std::bit_cast<std::uint64_t>(d);
}

// Same encoding; two NaNs need only the same payload (the x87 picks signs its own way).
bool same(Wide a, Wide b) {
  // A NaN on one side only is a difference. With NaNs on both sides the sign is left out, so a
  // wrong NaN sign passes unseen through this comparison.
  if (a.is_nan() || b.is_nan()) {
    return a.is_nan() && b.is_nan() && a.significand() == b.significand();
  }
  return a.sign() == b.sign() && a.exponent_bits() == b.exponent_bits() &&
         a.significand() == b.significand();
}

::testing::AssertionResult same_bits(Wide actual, Wide expected) {
  if (same(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << describe(actual) << ", want " << describe(expected);
}

// Widening a Single to double is exact, so the text shows the stored value rounded once. Near
// 57009 neighbouring Singles are 2^-8, about 0.004, apart, fine enough for the cent to mean
// something.
std::string two_decimals(Single value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// ---------------------------------------------------------------------------------------
// The host's long double, where it is the x87 format, as the reference.

constexpr bool kHostIsX87 =
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && std::endian::native == std::endian::little;
constexpr const char* kNoX87 = "long double is not the x87 extended format on this host";
// Keeps the 16-byte buffers of to_host and from_host large enough for their copies of sizeof(long
// double) bytes.
static_assert(sizeof(long double) <= 16);

// Builds the x87 memory image: the significand in bytes 0 to 7, then the sign and exponent in
// bytes 8 and 9. The remaining bytes are padding and stay zero. The result means something only
// where kHostIsX87 holds, so callers must check that first.
long double to_host(Wide x) {
  unsigned char bytes[16] = {};
  const std::uint64_t significand = x.significand();
  // The sign sits in bit 15, right above the exponent: -1 has 0x8000 | 0x3FFF = 0xBFFF.
  const auto sign_exponent =
      static_cast<std::uint16_t>((x.sign() ? 0x8000 : 0) | x.exponent_bits());
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

// The inverse of to_host. It reads only the first ten bytes, since the padding of a long double
// may hold anything and must not take part in a comparison.
Wide from_host(long double x) {
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  return parts((sign_exponent & 0x8000) != 0, sign_exponent & 0x7FFF, significand);
}

// One setting replaces the default count of both differential tests. Text that does not start with
// a number reads as 0, and a run of 0 cases does not pass silently: run_differential then asks for
// 0 > 0 operations and fails.
long cases_from_environment(long default_cases) {
  const char* text = std::getenv("QUORBEL_WIDE_CASES");
  if (text == nullptr || *text == '\0') return default_cases;
  return std::strtol(text, nullptr, 10);
}

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

// Must stay in step with host(): the two switches have to map each Op to the same operator and
// operand order, or the comparison means nothing.
Wide ours(Op op, Wide a, Wide b) {
  switch (op) {
    case Op::kAdd:
      return a + b;
    case Op::kSubtract:
      return a - b;
    case Op::kMultiply:
      return a * b;
    case Op::kDivide:
      return a / b;
  }
  return Wide();
}

// Relies on the host's rounding mode being the default, nearest with ties to even, which nothing
// in these tests changes.
long double host(Op op, long double a, long double b) {
  switch (op) {
    case Op::kAdd:
      return a + b;
    case Op::kSubtract:
      return a - b;
    case Op::kMultiply:
      return a * b;
    case Op::kDivide:
      return a / b;
  }
  return 0;
}

const char* name_of(Op op) {
  // Indexed by the enumerator's value, so the order must follow the declaration of Op.
  constexpr const char* kNames[] = {"+", "-", "*", "/"};
  return kNames[static_cast<int>(op)];
}

// Random operations from a fixed seed, each compared bit for bit with the host.
class Differential {
 public:
  // kProgramLike favours ordinary magnitudes and earlier results; kFullRange goes for the ends of
  // the exponent range and the special encodings.
  enum class Operands { kProgramLike, kFullRange };

  // The seed fixes the output of the generator, but not the operands on every platform: the
  // uniform distributions are left to the standard library, and the order in which a call
  // evaluates its arguments is left to the compiler. Adding or removing one draw shifts everything
  // after it.
  Differential(std::uint64_t seed, Operands operands) : random_(seed), operands_(operands) {}

  void run(long cases) {
    for (long n = 0; n < cases; ++n) run_case();
  }
  long operations() const { return operations_; }
  long mismatches() const { return mismatches_; }
  long multiply_ties() const { return multiply_ties_; }

 private:
  std::uint64_t next() { return random_(); }
  // n must be positive, as it is the divisor of a remainder; the result lies in 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool coin() { return (next() & 1) != 0; }

  // Counts each mismatch but reports only the first ten, so that one broken rounding rule does not
  // flood the log with millions of failures. The full count is what run_differential checks.
  void mismatch(const std::string& what, const std::string& got, const std::string& want) {
    if (++mismatches_ <= 10) ADD_FAILURE() << what << ": got " << got << ", want " << want;
  }

  // Returns our result, not the host's, so a nested formula continues from the value under test.
  // The result also goes into the pool, which lets rounding patterns of one case reach the
  // operands of later ones.
  Wide check(Op op, Wide a, Wide b) {
    ++operations_;
    const Wide result = ours(op, a, b);
    const Wide expected = from_host(host(op, to_host(a), to_host(b)));
    if (!same(result, expected)) {
      mismatch(describe(a) + " " + name_of(op) + " " + describe(b), describe(result),
               describe(expected));
    }
    if (op == Op::kMultiply) count_multiply_tie(a, b, result);
    remember(result);
    return result;
  }

  // Proof that the operands reach the hard case: an exact product halfway between two
  // neighbours of the format.
  void count_multiply_tie(Wide a, Wide b, Wide result) {
    // These exits leave only cases where the significand product is the whole story: both operands
    // carry the integer bit and the result is finite with a nonzero field. A denormal result drops
    // more bits than the 63 or 64 reckoned below.
    if (!a.is_finite() || !b.is_finite() || !result.is_finite()) return;
    if ((a.significand() & b.significand() & kIntegerBit) == 0) return;
    if (result.exponent_bits() == 0) return;
    // Two significands with bit 63 set have a product of 127 or 128 bits. Keeping 64 of them drops
    // 63 or 64, and the tie is the case where the dropped part is exactly half. For a = b = 2^63 +
    // 2^31 the product is 2^126 + 2^95 + 2^62: bit 127 is clear, 63 bits go, and they hold just
    // 2^62, half of 2^63.
    const U128 product = U128{a.significand()} * b.significand();
    const int dropped = (product >> 127) != 0 ? 64 : 63;
    const U128 mask = (U128{1} << dropped) - 1;
    if ((product & mask) == (U128{1} << (dropped - 1))) ++multiply_ties_;
  }

  // Checks floor and both narrowings but counts as a single operation. The narrowings are compared
  // by bits, so for a NaN they must match the host in sign and payload too, which is stricter than
  // same().
  void check_conversions(Wide x) {
    const long double h = to_host(x);
    ++operations_;
    const Wide floor = x.floor();
    const Wide expected_floor = from_host(std::floor(h));
    if (!same(floor, expected_floor)) {
      mismatch("floor " + describe(x), describe(floor), describe(expected_floor));
    }
    const float single = x.to_single();
    const auto host_single = static_cast<float>(h);
    if (bits_of(single) != bits_of(host_single)) {
      mismatch("to_single " + describe(x), std::to_string(bits_of(single)),
               std::to_string(bits_of(host_single)));
    }
    const double dbl = x.to_double();
    const auto host_double = static_cast<double>(h);
    if (bits_of(dbl) != bits_of(host_double)) {
      mismatch("to_double " + describe(x), std::to_string(bits_of(dbl)),
               std::to_string(bits_of(host_double)));
    }
  }

  void remember(Wide x) {
    // Infinities and NaNs would spread through the formulas that reuse them and zeros would
    // flatten products, so none of them enters the pool.
    if (!x.is_finite() || x.is_zero()) return;
    // The pool is a ring: the 33rd value overwrites slot 0. The counter is already advanced when
    // the next line reads it, so after the first value pool_filled_ is 1, and from the 32nd on it
    // stays at 32.
    pool_[pool_next_++ % pool_.size()] = x;
    pool_filled_ = std::max(pool_filled_, std::min(pool_next_, pool_.size()));
  }

  // Each float operand also tests the widening on its way in. This check adds to the mismatches
  // but not to operations().
  Wide from_float(float f) {
    const Wide x = Wide::from(f);
    const Wide expected = from_host(static_cast<long double>(f));
    if (!same(x, expected)) mismatch("from " + std::to_string(f), describe(x), describe(expected));
    return x;
  }

  // Draws again when the exponent field is all ones, which is one pattern in 256, so the loop ends
  // quickly. Zeros and denormals are kept.
  float random_finite_float() {
    for (;;) {
      const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(next()));
      if (std::isfinite(f)) return f;
    }
  }

  // A float with only a few significant bits: products and sums of such land on ties.
  float short_float() {
    // The mask keeps width bits, the low one set, and the line below sets the top one. Width 3
    // thus gives 5 or 7, and width 1 gives 1. At 24 bits or fewer the conversion to float is
    // exact, and the scale of 2^-20 to 2^19 keeps it so.
    const int width = 1 + below(24);
    const auto significand = static_cast<std::uint32_t>(next() | 1) & ((1u << width) - 1);
    const float f =
        std::ldexp(static_cast<float>(significand | (1u << (width - 1))), below(40) - 20);
    return coin() ? -f : f;
  }

  // A Wide with a random number of significant bits; exact products and sums of such are
  // often exactly between two neighbours.
  Wide short_wide() {
    const int width = 1 + below(64);
    // Shifting down and up again clears the low 64 - width bits. Width 1 leaves the integer bit
    // alone, a power of two; width 64 shifts by 0 and keeps everything, including the low one set
    // beforehand.
    const std::uint64_t significand = (next() | 1 | kIntegerBit) >> (64 - width) << (64 - width);
    return parts(coin(), kBias + below(140) - 70, significand | kIntegerBit);
  }

  // A Wide whose low bits are one of the patterns next to a rounding boundary.
  Wide boundary_wide() {
    constexpr std::uint64_t kPatterns[] = {0, 1, 0x7F, 0x80, 0x81, 0xFF, 0x7FFFFFFF, 0x80000000};
    // Between 8 and 32 low bits are replaced, so the integer bit is out of reach of the mask.
    // Patterns longer than that are cut: with 8 bits, 0x7FFFFFFF becomes 0xFF and 0x80000000
    // becomes 0.
    const int low_bits = 8 * (1 + below(4));
    const std::uint64_t mask = (std::uint64_t{1} << low_bits) - 1;
    const std::uint64_t pattern = kPatterns[below(8)] & mask;
    const std::uint64_t significand = ((next() | kIntegerBit) & ~mask) | pattern;
    return parts(coin(), kBias + below(80) - 40, significand);
  }

  // A leading bit and a few others, about 64 binary places apart from its like: their sums
  // and differences hang on the sticky bit.
  Wide sparse_wide() {
    // The shift binds tighter than the |, so one to eight random bits land at the bottom, far
    // below the leading one.
    std::uint64_t significand = kIntegerBit | next() >> (56 + below(8));
    for (int n = below(3); n > 0; --n) significand |= std::uint64_t{1} << below(64);
    // The exponents cluster within 2 of -64, 0 and 64. With exponents 0 and -64 the smaller
    // leading bit is worth 2^-64, half the last place of the larger number, so its remaining bits
    // decide between a tie and rounding up.
    return parts(coin(), kBias + 64 * (below(3) - 1) + below(5) - 2, significand);
  }

  Wide previous() {
    // An empty pool must be caught here, because below(0) would divide by zero. It is empty in the
    // first case and stays so until some result is finite and not zero.
    if (pool_filled_ == 0) return from_float(random_finite_float());
    return pool_[static_cast<std::size_t>(below(static_cast<int>(pool_filled_)))];
  }

  // The neighbourhood of a previous result: its Single, or a few units off it.
  Wide near_previous() {
    const Wide p = previous();
    if (coin()) return from_float(p.to_single());
    const std::uint64_t offset = next() % 5;
    // Moves the significand by -2 to +2 in unsigned arithmetic. When the step leaves the range of
    // normal significands, as 2^63 - 1 or a wrap from all ones to 1, the integer bit is gone and
    // the next line falls back to the value itself.
    const std::uint64_t significand = p.significand() + offset - 2;
    if ((significand & kIntegerBit) == 0) return p;
    return parts(p.sign(), p.exponent_bits(), significand);
  }

  // Cases 3 and 4 share a body, which gives earlier results twice the weight of the other kinds.
  Wide program_like_operand() {
    switch (below(11)) {
      case 0:
        return from_float(random_finite_float());
      case 1:
        return from_float(std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(random_));
      case 2:
        return from_float(short_float());
      case 3:
      case 4:
        return previous();
      case 5:
        return near_previous();
      case 6:
        return short_wide();
      case 7:
        return boundary_wide();
      case 8:
        // The right shift of a signed value keeps its sign, so this yields integers of very
        // different lengths: a shift of 0 keeps all 64 bits, and one of 63 leaves 0 or -1.
        return i(static_cast<std::int64_t>(next()) >> below(64));
      case 9:
        return sparse_wide();
      default:
        return from_float(
            std::ldexp(std::uniform_real_distribution<float>(0.5f, 1.0f)(random_), below(60) - 30));
    }
  }

  // Any encoding the x87 takes as a number: denormals, the largest exponents, infinities
  // and NaNs (quiet and signaling).
  Wide full_range_operand() {
    const bool sign = coin();
    const std::uint64_t bits = next();
    switch (below(6)) {
      case 0:
        // The shift comes before the mask. The integer bit must be off because field 0 with that
        // bit set is a pseudo-denormal, which the x87 does not produce itself. The result may also
        // be zero.
        return parts(sign, 0, bits >> below(64) & ~kIntegerBit);
      case 1:
        return parts(sign, 1 + below(200), bits | kIntegerBit);
      case 2:
        return parts(sign, 0x7FFE - below(200), bits | kIntegerBit);
      case 3:
        if (coin()) return parts(sign, kAllOnesExponent, kIntegerBit);
        // The low bit keeps the fraction from being zero, which would make this an infinity. Bit
        // 62 is random, so quiet and signaling NaNs both occur. The integer bit is needed because
        // the x87 rejects a NaN without it as an invalid encoding.
        return parts(sign, kAllOnesExponent, kIntegerBit | (bits >> 1) | 1);
      case 4:
        return parts(sign, kBias + below(64) - 32, bits | kIntegerBit);
      default:
        // Fields 1 to 0x7FFE, the whole normal range.
        return parts(sign, 1 + below(0x7FFE), bits | kIntegerBit);
    }
  }

  Wide operand() {
    return operands_ == Operands::kProgramLike ? program_like_operand() : full_range_operand();
  }

  // Runs one short formula, chosen from nine, and then the conversions of its result and of a.
  // Four operands are drawn even when the formula uses two, before the formula is chosen.
  void run_case() {
    const Wide a = operand();
    const Wide b = operand();
    const Wide c = operand();
    const Wide d = operand();
    Wide result;
    switch (below(9)) {
      case 7:
        result = check(coin() ? Op::kAdd : Op::kSubtract, a, b);
        break;
      case 0:
        result = check(Op::kMultiply, check(Op::kMultiply, check(Op::kMultiply, a, b), c), d);
        // Evaluated from the inside out as ((a * b) * c) * d, each step rounded and compared on
        // its own, so a mismatch names the very operation that went wrong.
        break;
      case 1:
        result = check(Op::kAdd, check(Op::kMultiply, a, b), check(Op::kMultiply, c, d));
        break;
      case 2:
        result = check(Op::kSubtract, check(Op::kMultiply, a, b), check(Op::kMultiply, c, d));
        break;
      case 3:
        result = check(Op::kDivide, check(Op::kMultiply, a, a), b);
        break;
      case 4:
        result = check(Op::kDivide, check(Op::kAdd, a, b), check(Op::kSubtract, c, d));
        break;
      case 5:
        result = check(Op::kMultiply, check(Op::kDivide, a, b), c);
        break;
      case 6:
        // Cancellation: the integer bit stays, so the neighbour is a number like a.
        result = check(
            Op::kSubtract, a,
            parts(a.sign(), a.exponent_bits(), a.significand() ^ (next() >> (1 + below(63)))));
        break;
      default:
        result = check(Op::kAdd, check(Op::kDivide, a, b), check(Op::kDivide, c, d));
        break;
    }
    // With these two, each case counts at least three operations: one from the shortest formulas
    // and two from here. The longer formulas add one or two more, which is why run_differential
    // can ask for more than 3 * cases.
    check_conversions(result);
    check_conversions(a);
  }

  std::mt19937_64 random_;
  Operands operands_;
  std::array<Wide, 32> pool_{};
  // Counts the values ever stored and is not wrapped itself; only the remainder by the pool's size
  // picks the slot.
  std::size_t pool_next_ = 0;
  std::size_t pool_filled_ = 0;
  long operations_ = 0;
  long mismatches_ = 0;
  long multiply_ties_ = 0;
};

// The skip returns from this function alone, so a test that calls it should have nothing after the
// call that needs the host.
void run_differential(Differential::Operands operands, std::uint64_t seed, long default_cases) {
  if (!kHostIsX87) GTEST_SKIP() << kNoX87;
  const long cases = cases_from_environment(default_cases);
  Differential differential(seed, operands);
  differential.run(cases);
  std::printf("[  WIDE    ] %ld cases, %ld operations, %ld multiply ties, %ld mismatches\n", cases,
              differential.operations(), differential.multiply_ties(), differential.mismatches());
  EXPECT_EQ(differential.mismatches(), 0);
  EXPECT_GT(differential.operations(), 3 * cases);
  // Guards the test itself: without enough exact product ties, agreement with the host would say
  // little about ties to even. The default 4,000,000 cases must produce more than 4000. The
  // full-range operands have mostly random significands, which rarely give ties, so they are
  // exempt.
  if (operands == Differential::Operands::kProgramLike) {
    EXPECT_GT(differential.multiply_ties(), cases / 1000) << "the operands miss the ties";
  }
}

TEST(WideDifferential, ProgramLikeChainsMatchTheHostBitForBit) {
  run_differential(Differential::Operands::kProgramLike, 0x5157'2024'0001, 4'000'000);
}

TEST(WideDifferential, FullRangeOperandsMatchTheHostBitForBit) {
  run_differential(Differential::Operands::kFullRange, 0x5157'2024'0002, 1'000'000);
}

// ---------------------------------------------------------------------------------------

TEST(Wide, FromSingleIsExact) {
  struct Row {
    const char* name;
    float value;
    bool sign;
    int exponent;
    std::uint64_t significand;
  };
  // The expected parts follow from shifting the leading one up to bit 63. 0.1f has the 24-bit
  // significand 0xCCCCCD and exponent -4, so 40 zero bits follow. The denormal 3 * 2^-149 is 1.5 *
  // 2^-148, hence 0xC0... with kBias - 148: the wider exponent range turns Single denormals into
  // normal numbers.
  const Row rows[] = {
      {"zero", 0.0f, false, 0, 0},
      {"negative zero", -0.0f, true, 0, 0},
      {"one", 1.0f, false, kBias, kIntegerBit},
      {"minus one and a half", -1.5f, true, kBias, 0xC000000000000000},
      {"0.1f keeps its 24 bits", 0.1f, false, kBias - 4, 0xCCCCCD0000000000},
      {"largest", FLT_MAX, false, kBias + 127, 0xFFFFFF0000000000},
      {"smallest normal", FLT_MIN, false, kBias - 126, kIntegerBit},
      {"smallest denormal is normal here", std::numeric_limits<float>::denorm_min(), false,
       kBias - 149, kIntegerBit},
      {"denormal 3 * 2^-149", 3 * std::numeric_limits<float>::denorm_min(), false, kBias - 148,
       0xC000000000000000},
      {"infinity", -std::numeric_limits<float>::infinity(), true, kAllOnesExponent, kIntegerBit},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(same_bits(w(row.value), parts(row.sign, row.exponent, row.significand)));
  }
  // Checked apart from the table because only being a NaN is asked for here, not a given payload.
  const Wide nan = w(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(nan.is_nan());
  EXPECT_TRUE(std::isnan(nan.to_single()));
}

TEST(Wide, FromIntIsExact) {
  struct Row {
    std::int64_t value;
    Wide expected;
  };
  // The largest value, 2^63 - 1, has 63 ones and moves up by one bit, which gives ~1 and exponent
  // 62. The least value has the magnitude 2^63, which does not fit a signed 64-bit integer, so the
  // conversion cannot simply negate it.
  const Row rows[] = {
      {0, Wide()},
      {3, parts(false, kBias + 1, 0xC000000000000000)},
      {-1, parts(true, kBias, kIntegerBit)},
      {std::numeric_limits<std::int64_t>::max(), parts(false, kBias + 62, ~std::uint64_t{1})},
      {std::numeric_limits<std::int64_t>::min(), parts(true, kBias + 63, kIntegerBit)},
      {(std::int64_t{1} << 62) + 1, parts(false, kBias + 62, kIntegerBit | 2)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_TRUE(same_bits(i(row.value), row.expected));
  }
}

TEST(Wide, FromDoubleIsExact) {
  const double denorm_min = std::numeric_limits<double>::denorm_min();
  struct Row {
    const char* name;
    double value;
    Wide expected;
  };
  // The 53 bits of a double leave the low 11 bits zero: the significand 0x1999999999999A of 0.1
  // moves up by 11 to 0xCCCCCCCCCCCCD000, and that of DBL_MAX is 53 ones followed by 11 zeros.
  const Row rows[] = {
      {"negative zero", -0.0, parts(true, 0, 0)},
      {"0.1 keeps its 53 bits", 0.1, parts(false, kBias - 4, 0xCCCCCCCCCCCCD000)},
      {"largest", DBL_MAX, parts(false, kBias + 1023, ~std::uint64_t{0} << 11)},
      {"smallest normal", DBL_MIN, power_of_two(-1022)},
      {"smallest denormal is normal here", denorm_min, power_of_two(-1074)},
      {"denormal 3 * 2^-1074", 3 * denorm_min, parts(false, kBias - 1073, 0xC000000000000000)},
      {"infinity", -std::numeric_limits<double>::infinity(), -kInfinity},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(same_bits(Wide::from_double(row.value), row.expected));
  }
  // Every double comes back unchanged, also on the way through the host's long double.
  std::mt19937_64 rng(0x5157'2024'0003);
  for (int n = 0; n < 100'000; ++n) {
    const double d = std::bit_cast<double>(rng());
    // NaN patterns are left out since the round trip is compared by bits; being a NaN is checked
    // once after the loop.
    if (std::isnan(d)) continue;
    SCOPED_TRACE(d);
    ASSERT_EQ(bits_of(Wide::from_double(d).to_double()), bits_of(d));
    if (kHostIsX87) {
      ASSERT_TRUE(same_bits(Wide::from_double(d), from_host(d)));
    }
  }
  EXPECT_TRUE(Wide::from_double(std::numeric_limits<double>::quiet_NaN()).is_nan());
}

TEST(Wide, NearestRoundsAWideWindowOnce) {
  struct Row {
    const char* name;
    std::uint64_t high, low;
    int exponent;
    bool inexact;
    Wide expected;
  };
  // 2^64 + 3 needs 65 bits: one bit is dropped, the kept part 2^63 + 1 is odd and the dropped bit
  // is exactly half, so it goes up to 2^63 + 2. For 2^64 + 1 the kept part is even and stays,
  // unless inexact puts the value past the half. In the last row (1 + f) * 2^-16447 is still below
  // 2^-16446, half the least denormal, so it becomes zero.
  const Row rows[] = {
      {"a small integer", 0, 3, 0, false, i(3)},
      {"scaled by a negative exponent", 1, 0, -64, false, kOne},
      {"2^64 + 1 ties to even", 1, 1, 0, false, power_of_two(64)},
      {"2^64 + 1 and a little more goes up", 1, 1, 0, true,
       parts(false, kBias + 64, kIntegerBit | 1)},
      {"2^64 + 3 ties to even upward", 1, 3, 0, false, parts(false, kBias + 64, kIntegerBit | 2)},
      {"all 128 bits carry into a new leading bit", ~std::uint64_t{0}, ~std::uint64_t{0}, -127,
       false, power_of_two(1)},
      {"a fraction below the least denormal", 0, 1, 1 - kBias - 63 - 2, true, Wide()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(same_bits(Wide::nearest(false, row.high, row.low, row.exponent, row.inexact),
                          row.expected));
  }
  EXPECT_TRUE(same_bits(Wide::nearest(true, 0, 1, 0, false), i(-1)));
}

TEST(Wide, RoundsEveryOperationToNearestEven) {
  // One unit in the last place above 1 is 2^-63. Below 1 the spacing is half as wide, so the
  // neighbour on the next line is 1 - 2^-64.
  const Wide one_ulp_up = parts(false, kBias, kIntegerBit | 1);
  const Wide below_one = parts(false, kBias - 1, ~std::uint64_t{0});
  struct Row {
    const char* name;
    Wide actual;
    Wide expected;
  };
  // Half a unit above 1 is 2^-64, but below 1 it is 2^-65, which is why the subtractions use
  // smaller powers. The sums in brackets are formed first, so that the small term reaches the main
  // operation inside one operand. (2^64 - 1)^2 = 2^128 - 2^65 + 1 lies where units are 2^64, so
  // the 1 is lost and 2^64 - 2 remains. For (1 + 2^-63) * 1.5 the exact product is midway between
  // last digits 1 and 2, and 2 is even.
  const Row rows[] = {
      {"1 + half an ulp ties down to even", kOne + power_of_two(-64), kOne},
      {"odd + half an ulp ties up to even", one_ulp_up + power_of_two(-64),
       parts(false, kBias, kIntegerBit | 2)},
      {"just past the tie goes up", kOne + (power_of_two(-64) + power_of_two(-120)), one_ulp_up},
      {"a far smaller addend vanishes", kOne + power_of_two(-300), kOne},
      {"1 - a quarter ulp below stays 1", kOne - power_of_two(-66), kOne},
      {"1 - half the ulp below ties to 1", kOne - power_of_two(-65), kOne},
      {"1 - just past that tie", kOne - (power_of_two(-65) + power_of_two(-120)), below_one},
      {"cancellation is exact", one_ulp_up - kOne, power_of_two(-63)},
      {"1/3", kOne / i(3), parts(false, kBias - 2, 0xAAAAAAAAAAAAAAAB)},
      {"-2/3", i(-2) / i(3), parts(true, kBias - 1, 0xAAAAAAAAAAAAAAAB)},
      {"1/10", kOne / i(10), parts(false, kBias - 4, 0xCCCCCCCCCCCCCCCD)},
      {"(2^64 - 1) squared",
       i(-1) * i(-1) * parts(false, kBias + 63, ~std::uint64_t{0}) *
           parts(false, kBias + 63, ~std::uint64_t{0}),
       parts(false, kBias + 127, ~std::uint64_t{1})},
      {"a product tie rounds down to even",
       parts(false, kBias, kIntegerBit | std::uint64_t{1} << 31) *
           parts(false, kBias, kIntegerBit | std::uint64_t{1} << 31),
       parts(false, kBias, kIntegerBit | std::uint64_t{1} << 32)},
      {"a product tie rounds up to even", one_ulp_up * w(1.5f),
       parts(false, kBias, 0xC000000000000002)},
      {"a quotient that is exact", i(1) / i(4), power_of_two(-2)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(same_bits(row.actual, row.expected));
  }
}

TEST(Wide, SignsOfZero) {
  struct Row {
    const char* name;
    Wide actual;
    bool negative;
  };
  // Opposite zeros and exact cancellation give +0 when rounding to nearest; only two negative
  // zeros add up to -0. Products and quotients take the exclusive or of the signs, even when the
  // result underflows to zero.
  const Row rows[] = {
      {"x + -x", w(2.5f) + w(-2.5f), false},
      {"-x + x", w(-2.5f) + w(2.5f), false},
      {"x - x", w(-7.0f) - w(-7.0f), false},
      {"-0 + -0", w(-0.0f) + w(-0.0f), true},
      {"-0 + 0", w(-0.0f) + w(0.0f), false},
      {"-0 - 0", w(-0.0f) - w(0.0f), true},
      {"0 * -1", w(0.0f) * w(-1.0f), true},
      {"-0 / 5", w(-0.0f) / w(5.0f), true},
      {"-(0)", -Wide(), true},
      {"an underflowing product keeps its sign", -kSmallestDenormal * power_of_two(-10), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.actual.is_zero());
    // is_zero() accepts both signs, so the sign needs its own check. It is read through
    // to_double(), which therefore also has to keep the sign of a zero.
    EXPECT_EQ(std::signbit(row.actual.to_double()), row.negative);
  }
}

TEST(Wide, InfinitiesAndNaNs) {
  const Wide nan_payload = parts(false, kAllOnesExponent, kIntegerBit | kQuietBit | 0x1234);
  struct Row {
    const char* name;
    Wide actual;
    Wide expected;
  };
  // Invalid operations give the x87's default NaN, with the quiet bit as its only fraction bit.
  // Its sign is written as set here, but same() does not compare NaN signs. A signaling NaN keeps
  // its payload and gains the quiet bit: 5 becomes kQuietBit | 5.
  const Row rows[] = {
      {"1 / 0", kOne / Wide(), kInfinity},
      {"-1 / 0", -kOne / Wide(), -kInfinity},
      {"1 / -0", kOne / -Wide(), -kInfinity},
      {"1 / inf", kOne / kInfinity, Wide()},
      {"inf * -2", kInfinity * i(-2), -kInfinity},
      {"inf + 1", kInfinity + kOne, kInfinity},
      {"inf - inf", kInfinity - kInfinity, parts(true, kAllOnesExponent, kIntegerBit | kQuietBit)},
      {"0 * inf", Wide() * kInfinity, parts(true, kAllOnesExponent, kIntegerBit | kQuietBit)},
      {"0 / 0", Wide() / Wide(), parts(true, kAllOnesExponent, kIntegerBit | kQuietBit)},
      {"inf / inf", kInfinity / kInfinity, parts(true, kAllOnesExponent, kIntegerBit | kQuietBit)},
      {"NaN passes through", kOne + nan_payload, nan_payload},
      {"a signaling NaN comes out quiet", parts(false, kAllOnesExponent, kIntegerBit | 5) * kOne,
       parts(false, kAllOnesExponent, kIntegerBit | kQuietBit | 5)},
      {"the larger payload wins", kQuietNaN / nan_payload, kQuietNaN},
      {"whichever side it is on", nan_payload - kQuietNaN, kQuietNaN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(same_bits(row.actual, row.expected));
  }
}

TEST(Wide, OverflowsToInfinityAndUnderflowsGradually) {
  const Wide smallest_normal = parts(false, 1, kIntegerBit);
  struct Row {
    const char* name;
    Wide actual;
    Wide expected;
  };
  // The unit of the largest number is 2^16320, so half of it is 2^(16383 - 64). Its significand is
  // all ones and therefore odd: the tie goes up and out of the format. At the other end fields 0
  // and 1 share one scale, so 0x7FFF... plus 1 carries straight into the integer bit of field 1.
  // The least denormal times 2^64 is 2^-16381, which is field 2.
  const Row rows[] = {
      {"largest * 2", kLargest * i(2), kInfinity},
      {"largest + largest", -kLargest - kLargest, -kInfinity},
      {"largest + half an ulp ties to even: up", kLargest + power_of_two(16383 - 64), kInfinity},
      {"largest + a quarter ulp stays", kLargest + power_of_two(16383 - 65), kLargest},
      {"smallest normal / 2 is a denormal", smallest_normal / i(2),
       parts(false, 0, kIntegerBit >> 1)},
      {"denormals add exactly", kSmallestDenormal + kSmallestDenormal, parts(false, 0, 2)},
      {"a denormal sum carries into the normals", parts(false, 0, ~kIntegerBit) + kSmallestDenormal,
       smallest_normal},
      {"half the smallest denormal ties to zero", kSmallestDenormal * power_of_two(-1), Wide()},
      {"1.5 smallest denormals tie to 2", kSmallestDenormal * w(1.5f), parts(false, 0, 2)},
      {"a bit over half rounds up", kSmallestDenormal * w(0.5000001f), kSmallestDenormal},
      {"a denormal times 2^64 is normal", kSmallestDenormal * power_of_two(64),
       parts(false, 2, kIntegerBit)},
      {"largest / smallest denormal", kLargest / kSmallestDenormal, kInfinity},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(same_bits(row.actual, row.expected));
  }
}

TEST(Wide, FloorGoesTowardMinusInfinity) {
  struct Row {
    const char* name;
    Wide value;
    Wide expected;
  };
  // All ones with exponent 62 is 2^63 - 1/2. Its negative floor is -2^63, and the step away from
  // zero carries out of the 64 bits, so the significand must return to the integer bit and the
  // exponent rise by one. In the last row the Single is 57009.42578125, times 100 plus 0.5 is
  // 5700943.078125, and its floor 5700943.
  const Row rows[] = {
      {"2.5", w(2.5f), w(2.0f)},
      {"-2.5", w(-2.5f), w(-3.0f)},
      {"-3 stays", w(-3.0f), w(-3.0f)},
      {"0.3", w(0.3f), Wide()},
      {"-0.3", w(-0.3f), w(-1.0f)},
      {"-0 stays -0", -Wide(), -Wide()},
      {"a tiny negative", -kSmallestDenormal, w(-1.0f)},
      {"a tiny positive", kSmallestDenormal, Wide()},
      {"the carry of -(2^63 - 1/2) renormalizes", parts(true, kBias + 62, ~std::uint64_t{0}),
       parts(true, kBias + 63, kIntegerBit)},
      {"just under 1, negative", -parts(false, kBias - 1, ~std::uint64_t{0}), w(-1.0f)},
      {"largest is integral", kLargest, kLargest},
      {"1e30 is integral", w(1e30f), w(1e30f)},
      {"-inf", -kInfinity, -kInfinity},
      {"x*100+0.5 of 57009.4258", w(57009.4258f) * i(100) + w(0.5f), i(5700943)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(same_bits(row.value.floor(), row.expected));
  }
  EXPECT_TRUE(kQuietNaN.floor().is_nan());
}

TEST(Wide, ToSingleRoundsOnceToNearestEven) {
  const float denorm_min = std::numeric_limits<float>::denorm_min();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    Wide value;
    float expected;
  };
  // Going through double would lose the 2^-60 and leave a false tie that rounds down to 1, so the
  // narrowing must look at all 64 bits at once. FLT_MAX has an odd significand, so adding exactly
  // half a unit, 2^103, rounds up to 2^128, an infinity, while anything less stays. 2^-150 is half
  // the least denormal and ties to the even zero.
  const Row rows[] = {
      {"1 + 2^-24 ties to 1", kOne + power_of_two(-24), 1.0f},
      {"1 + 3 * 2^-24 ties up to even", kOne + power_of_two(-24) + power_of_two(-23),
       1.0f + 2 * FLT_EPSILON},
      {"1 + 2^-24 + 2^-60 goes up (no double rounding)",
       kOne + power_of_two(-24) + power_of_two(-60), 1.0f + FLT_EPSILON},
      {"negative", -(kOne + power_of_two(-24) + power_of_two(-60)), -(1.0f + FLT_EPSILON)},
      {"FLT_MAX + a bit under half an ulp", w(FLT_MAX) + power_of_two(103) - power_of_two(70),
       FLT_MAX},
      {"FLT_MAX + half an ulp is infinite", w(FLT_MAX) + power_of_two(103), inf},
      {"2^128", power_of_two(128), inf},
      {"Wide infinity", -kInfinity, -inf},
      {"2^-150 ties to zero", power_of_two(-150), 0.0f},
      {"-2^-150 ties to -0", -power_of_two(-150), -0.0f},
      {"a bit over 2^-150", power_of_two(-150) + power_of_two(-200), denorm_min},
      {"3 * 2^-150 ties to 2 denormals", power_of_two(-150) * i(3), 2 * denorm_min},
      {"a denormal", w(1e-40f) * kOne, 1e-40f},
      {"rounds up into the normals", w(FLT_MIN) - power_of_two(-151), FLT_MIN},
      {"far below", kSmallestDenormal, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(bits_of(row.value.to_single()), bits_of(row.expected));
  }
  EXPECT_TRUE(std::isnan(kQuietNaN.to_single()));
}

TEST(Wide, ToDoubleRoundsOnceToNearestEven) {
  const double denorm_min = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    Wide value;
    double expected;
  };
  // Wide 1/3 ends in ...AAAB. The 11 bits dropped for a double are 0x2AB, below the half 0x400, so
  // the result is the same double that 1.0 / 3.0 gives directly. In the third row 2^-63 is the
  // last bit of the significand, and it alone breaks the tie.
  const Row rows[] = {
      {"1/3", kOne / i(3), 1.0 / 3.0},
      {"1 + 2^-53 ties to 1", kOne + power_of_two(-53), 1.0},
      {"1 + 2^-53 + 2^-63 goes up", kOne + power_of_two(-53) + power_of_two(-63),
       1.0 + DBL_EPSILON},
      {"float is exact", w(0.1f), static_cast<double>(0.1f)},
      {"2^1024 is infinite", -power_of_two(1024), -inf},
      {"2^-1075 ties to zero", power_of_two(-1075), 0.0},
      {"3 * 2^-1075 ties to 2 denormals", power_of_two(-1075) * i(3), 2 * denorm_min},
      {"DBL_MAX", parts(false, kBias + 1023, ~std::uint64_t{0} << 11), DBL_MAX},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(bits_of(row.value.to_double()), bits_of(row.expected));
  }
  EXPECT_TRUE(std::isnan(kQuietNaN.to_double()));
}

TEST(Wide, ClassifiesItsValues) {
  struct Row {
    const char* name;
    Wide value;
    bool zero, negative, finite, nan;
  };
  // A NaN is neither zero nor finite. An all-ones exponent without the integer bit also counts as
  // a NaN, although its fraction is zero, so is_nan() cannot look at the fraction alone.
  const Row rows[] = {
      {"+0", Wide(), true, false, true, false},
      {"-0", -Wide(), true, true, true, false},
      {"-1", i(-1), false, true, true, false},
      {"denormal", kSmallestDenormal, false, false, true, false},
      {"-inf", -kInfinity, false, true, false, false},
      {"NaN", kQuietNaN, false, false, false, true},
      {"pseudo-infinity is a NaN", parts(false, kAllOnesExponent, 0), false, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.value.is_zero(), row.zero);
    EXPECT_EQ(std::signbit(row.value.to_double()), row.negative);
    EXPECT_EQ(row.value.is_finite(), row.finite);
    EXPECT_EQ(row.value.is_nan(), row.nan);
  }
}

TEST(Wide, PartsRoundTripAndUnnormalsCountAtFaceValue) {
  const Wide x = Wide::from_parts(true, 0x4321, 0x8765432187654321);
  EXPECT_TRUE(x.sign());
  EXPECT_EQ(x.exponent_bits(), 0x4321);
  EXPECT_EQ(x.significand(), 0x8765432187654321u);
  // The exponent is a 15-bit field: the top bit of the argument is dropped and does not end up in
  // the sign.
  EXPECT_EQ(Wide::from_parts(false, 0xFFFF, kIntegerBit).exponent_bits(), kAllOnesExponent);
  // An unnormal (no integer bit) is never produced; taken at face value it is renormalized.
  EXPECT_TRUE(same_bits(parts(false, kBias, kIntegerBit >> 1) + Wide(), power_of_two(-1)));
}

// ---------------------------------------------------------------------------------------

TEST(CheckedArithmetic, DivisionByZeroFaults) {
  struct Row {
    const char* name;
    Wide numerator;
    Wide divisor;
    int error;
  };
  const Row rows[] = {
      {"5 / 0", w(5.0f), w(0.0f), kErrorDivisionByZero},
      {"-5 / 0", w(-5.0f), w(0.0f), kErrorDivisionByZero},
      {"5 / -0", w(5.0f), w(-0.0f), kErrorDivisionByZero},
      {"a denormal / 0", kSmallestDenormal, w(0.0f), kErrorDivisionByZero},
      {"0 / 0", w(0.0f), w(0.0f), kErrorOverflow},
      {"-0 / 0", w(-0.0f), w(0.0f), kErrorOverflow},
      {"0 / -0", w(0.0f), w(-0.0f), kErrorOverflow},
  };
  // Two different nonzero halves, so that a swapped or dropped one shows up.
  const FaultSite site{0x1A2B, 0x0042};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The result is of no interest; reaching the next statement already means that no fault was
    // raised. The zero numerator must be told apart from the others, including a denormal, which
    // is tiny but not zero.
    try {
      divide(row.numerator, row.divisor, site);
      ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
      EXPECT_EQ(fault.error_number(), row.error);
      EXPECT_EQ(fault.site().segment, site.segment);
      EXPECT_EQ(fault.site().offset, site.offset);
    }
  }
  EXPECT_TRUE(same_bits(divide(w(1.0f), w(4.0f), site), w(0.25f)));
  // A zero numerator alone is no fault, and the quotient keeps the sign the two operands give it.
  EXPECT_TRUE(same_bits(divide(w(0.0f), w(-4.0f), site), w(-0.0f)));
}

TEST(CheckedArithmetic, StoreRoundsAndFaultsOnlyOnOverflow) {
  const float denorm_min = std::numeric_limits<float>::denorm_min();
  struct Row {
    const char* name;
    Wide value;
    bool faults;
    float stored;
  };
  // In the rows that fault the last column is only a filler. The limit is the rounded value, not
  // the exact one: just under FLT_MAX + 2^103 still rounds down and is stored, while the half
  // itself rounds to infinity and faults. A NaN raises the same overflow.
  const Row rows[] = {
      {"1e20 * 1e20", w(1e20f) * w(1e20f), true, 0},
      {"-1e20 * 1e20", w(-1e20f) * w(1e20f), true, 0},
      {"1e-30 * 1e-30 underflows to 0", w(1e-30f) * w(1e-30f), false, 0.0f},
      {"-1e-30 * 1e-30 underflows to -0", w(-1e-30f) * w(1e-30f), false, -0.0f},
      {"3.4028235e38 * 1", w(3.4028235e38f) * w(1.0f), false, FLT_MAX},
      {"FLT_MAX * 2", w(FLT_MAX) * w(2.0f), true, 0},
      {"just under FLT_MAX + half an ulp", w(FLT_MAX) + power_of_two(103) - power_of_two(70), false,
       FLT_MAX},
      {"FLT_MAX + half an ulp", w(FLT_MAX) + power_of_two(103), true, 0},
      {"a denormal result", w(FLT_MIN) * w(0.25f), false, FLT_MIN / 4},
      {"3 * 2^-150 ties to even", power_of_two(-150) * i(3), false, 2 * denorm_min},
      {"inexact is fine", w(1.0f) / w(3.0f), false, 1.0f / 3.0f},
      {"infinity", kInfinity, true, 0},
      {"NaN", kQuietNaN, true, 0},
  };
  const FaultSite site{0x0100, 0x0200};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      const Single stored = store(row.value, site);
      // Reached only without a fault, so this catches a missing one; the handler below catches the
      // opposite, a fault that was not due.
      EXPECT_FALSE(row.faults) << "stored " << stored;
      EXPECT_EQ(bits_of(stored), bits_of(row.stored));
    } catch (const ArithmeticFault& fault) {
      EXPECT_TRUE(row.faults);
      EXPECT_EQ(fault.error_number(), kErrorOverflow);
      EXPECT_EQ(fault.site().segment, site.segment);
    }
  }
}

TEST(CheckedArithmetic, SquareRootIsCorrectlyRounded) {
  struct Row {
    float value;
    float root;
  };
  // The last value is a denormal Single whose root 2^-74 is an exact normal one. Negative zero is
  // its own root, so a test for negative input must not go by the sign bit alone.
  const Row rows[] = {{4.0f, 2.0f},
                      {2.25f, 1.5f},
                      {0.0f, 0.0f},
                      {-0.0f, -0.0f},
                      {std::ldexp(1.0f, -148), std::ldexp(1.0f, -74)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(bits_of(square_root(row.value)), bits_of(row.root));
  }
  // A double has more than twice the bits of a float, so rounding its root once more is
  // still the correctly rounded float root.
  std::mt19937 random(7);
  for (int n = 0; n < 100'000; ++n) {
    // Clearing the top bit keeps the argument to values that are not negative, as square_root
    // requires. Infinities and NaNs are skipped on the next line.
    const auto x = std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7FFFFFFF);
    if (!std::isfinite(x)) continue;
    // The double root may be rounded again without harm when it carries at least 2 * 24 + 2 = 50
    // bits; a double has 53.
    const auto expected = static_cast<float>(std::sqrt(static_cast<double>(x)));
    ASSERT_EQ(bits_of(square_root(x)), bits_of(expected)) << x;
  }
}

// Formulas whose shown result depends on the 64-bit significand of the intermediates.
Single rounded_to_two_decimals(Single x, FaultSite site) {
  // Everything up to store() stays Wide, and only the last step rounds to a Single. Adding a half
  // and taking the floor sends halves toward plus infinity, for negative values too: -2.5
  // hundredths become -2, not -3. The plain / is enough because the divisor is a constant other
  // than zero.
  return store((wide(x) * wide(100.0f) + wide(0.5f)).floor() / wide(100.0f), site);
}

TEST(CheckedArithmetic, WorkedFormulasKeepTheWideSignificand) {
  const FaultSite site{};
  {
    SCOPED_TRACE("I*I*R, I=137.32928 R=3.022876");
    const float current = 137.32928f;
    const float resistance = 3.022876f;
    // The store in the middle is part of the formula. The neighbouring Singles 57009.421875 and
    // 57009.42578125 show as .42 and .43, so a difference of one last place in power changes the
    // cent.
    const Single power = store(wide(current) * wide(current) * wide(resistance), site);
    const Single shown = rounded_to_two_decimals(power, site);
    EXPECT_EQ(two_decimals(shown), "57009.43");
    // In double the product is rounded twice and ends one cent lower.
    const auto in_double = static_cast<float>(static_cast<double>(current) * current * resistance);
    const auto rounded_in_double =
        static_cast<float>(std::floor(static_cast<double>(in_double) * 100 + 0.5) / 100);
    EXPECT_EQ(two_decimals(rounded_in_double), "57009.42");
    if (kHostIsX87) {
      const auto host_power =
          static_cast<float>(static_cast<long double>(current) * current * resistance);
      const auto host_shown =
          static_cast<float>(std::floor(static_cast<long double>(host_power) * 100 + 0.5L) / 100);
      EXPECT_EQ(bits_of(power), bits_of(host_power));
      EXPECT_EQ(bits_of(shown), bits_of(host_shown));
    }
  }
  {
    SCOPED_TRACE("d*d*n*n, d=3.3 n=345");
    const float d = 3.3f;
    const float n = 345.0f;
    const Single result = store(wide(d) * wide(d) * wide(n) * wide(n), site);
    // 3.3f is a little below 3.3, so the product is about 1296182.21 and not 1296182.25. Singles
    // are 0.125 apart here, and .25 is the nearest of them.
    EXPECT_EQ(bits_of(result), bits_of(1296182.25f));
  }
  {
    SCOPED_TRACE("I*I*R, I=128.00002 R=1.9999999");
    const float current = 128.00002f;
    const float resistance = 1.9999999f;
    // Depends on rounding after each operation. With I = 128 + 2^-16 and R = 2 - 2^-23 the exact
    // product is 2^15 + 3 * 2^-9 - 2^-55, just under the midpoint of two Singles. The Wide product
    // loses the 2^-55, becomes the midpoint and ties to even, 32768.0078125, shown as .01. An
    // exact product rounded once would be 32768.00390625 and show .00.
    const Single power = store(wide(current) * wide(current) * wide(resistance), site);
    const Single shown = rounded_to_two_decimals(power, site);
    EXPECT_EQ(two_decimals(shown), "32768.01");
    if (kHostIsX87) {
      const auto host_power =
          static_cast<float>(static_cast<long double>(current) * current * resistance);
      EXPECT_EQ(bits_of(power), bits_of(host_power));
    }
  }
}

// ---- The short ways for normal numbers against the general rounding ------------------

namespace short_ways {

// Within this namespace it hides the outer same_bits and is stricter: NaN signs count too, because
// both sides are our own code and must agree completely.
bool same_bits(Wide a, Wide b) {
  return a.sign() == b.sign() && a.exponent_bits() == b.exponent_bits() &&
         a.significand() == b.significand();
}

// Leading bits placed at and around the ends of the normal ranges of the wide format,
// the Single and the double, or anywhere.
int edge_or_random_msb(std::mt19937_64& random) {
  // The lowest and highest normal exponents of the wide format, the Single and the double, and
  // then 0.
  constexpr std::array<int, 7> kEdges{1 - kBias, kBias, -126, 127, -1022, 1023, 0};
  const int pick = static_cast<int>(random() % 10);
  if (pick >= static_cast<int>(kEdges.size())) {
    // Three picks in ten come here and cover -16483 to 16482, about 100 beyond the normal
    // exponents at either end, so overflow and underflow both occur.
    return static_cast<int>(random() % (2 * kBias + 200)) - kBias - 100;
  }
  // Up to 65 places to either side of the edge: enough to shift a 64-bit significand out
  // completely on the way through the denormals.
  return kEdges[static_cast<std::size_t>(pick)] + static_cast<int>(random() % 131) - 65;
}

// Random bits, or the patterns where rounding decides: runs of ones, lone halves.
std::uint64_t edge_or_random_bits(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  switch (random() % 6) {
    case 0:
      return ~std::uint64_t{0} << (random() % 64);  // ones, then zeros
    case 1:
      // A lone bit, half of the time below an integer bit. Where it falls on the rounding position
      // the result is an exact tie.
      return (std::uint64_t{1} << (random() % 64)) | (random() % 2 == 0 ? 0 : kIntegerBit);
    case 2:
      return bits | (~std::uint64_t{0} >> (random() % 64));  // a tail of ones
    default:
      return bits;
  }
}

Wide edge_or_random_wide(std::mt19937_64& random) {
  // Exponents beyond the format are pulled to its ends: field 0 for denormals and zeros, field
  // 0x7FFF for infinities and NaNs.
  const int field = std::clamp(edge_or_random_msb(random) + kBias, 0, 0x7FFF);
  std::uint64_t significand = edge_or_random_bits(random);
  if (random() % 8 != 0) significand |= kIntegerBit;  // mostly normals, some unnormals
  return parts(random() % 2 == 0, field, significand);
}

TEST(WideShortWays, NearestMatchesTheGeneralRounding) {
  std::mt19937_64 random(0x5157'4944'4531);
  for (int i = 0; i < 2'000'000; ++i) {
    const int width = static_cast<int>(random() % 128) + 1;
    U128 magnitude = (U128{edge_or_random_bits(random)} << 64) | edge_or_random_bits(random);
    // Gives the window exactly width significant bits: the shift, 0 to 127 places, removes the
    // excess and the | sets the leading one. It also keeps the window from being zero.
    magnitude = (magnitude >> (128 - width)) | (U128{1} << (width - 1));
    // Places the leading bit, which is bit width - 1 of the window, at the chosen power of two.
    // For width 3 and a leading bit worth 2^0 the exponent is -2.
    const int exponent = edge_or_random_msb(random) - width + 1;
    const bool inexact = random() % 2 == 0;
    const auto high = static_cast<std::uint64_t>(magnitude >> 64);
    const auto low = static_cast<std::uint64_t>(magnitude);
    ASSERT_TRUE(same_bits(Wide::nearest(false, high, low, exponent, inexact),
                          wide_general::nearest(false, high, low, exponent, inexact)))
        << std::hex << high << ' ' << low << std::dec << " * 2^" << exponent << " " << inexact;
  }
}

TEST(WideShortWays, NarrowingMatchesTheGeneralRounding) {
  std::mt19937_64 random(0x5157'4944'4532);
  for (int i = 0; i < 2'000'000; ++i) {
    const Wide w = edge_or_random_wide(random);
    // Compared as integers, since two equal NaNs would fail a comparison as floats.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(w.to_single()),
              std::bit_cast<std::uint32_t>(wide_general::to_single(w)))
        << w.exponent_bits() << ' ' << std::hex << w.significand();
    ASSERT_EQ(std::bit_cast<std::uint64_t>(w.to_double()),
              std::bit_cast<std::uint64_t>(wide_general::to_double(w)))
        << w.exponent_bits() << ' ' << std::hex << w.significand();
  }
}

// Divisors of 32 bits or fewer (Singles, small integers) take two 64-bit divisions.
TEST(WideShortWays, DivisionByAShortDivisorMatchesTheGeneralWay) {
  std::mt19937_64 random(0x5157'4944'4533);
  for (int i = 0; i < 2'000'000; ++i) {
    const Wide n = edge_or_random_wide(random);
    Wide d = edge_or_random_wide(random);
    const int kept = static_cast<int>(random() % 33);  // significant bits of the divisor
    // Keeps the top kept bits: 24 of them, as in a Single, give 0xFFFFFF0000000000. Zero is set
    // apart because a shift by 64 is undefined; it yields a zero significand, so zero divisors are
    // tested too. In the other cases the integer bit is forced on, which makes the divisor
    // normalized unless its field is 0 or 0x7FFF.
    const std::uint64_t mask = kept == 0 ? 0 : ~std::uint64_t{0} << (64 - kept);
    d = parts(d.sign(), d.exponent_bits(),
              (d.significand() & mask) | (kept == 0 ? 0 : kIntegerBit));
    ASSERT_TRUE(same_bits(n / d, wide_general::quotient(n, d)))
        << n.exponent_bits() << ' ' << std::hex << n.significand() << " / " << std::dec
        << d.exponent_bits() << ' ' << std::hex << d.significand();
  }
}

// Significands of 32 bits or fewer multiply in 64 bits.
TEST(WideShortWays, ProductsOfShortSignificandsMatchTheGeneralWay) {
  std::mt19937_64 random(0x5157'4944'4534);
  // Shortens a significand to its top 0 to 32 bits, in the same way as the divisors above.
  const auto shortened = [&random](Wide w) {
    const int kept = static_cast<int>(random() % 33);
    const std::uint64_t mask = kept == 0 ? 0 : ~std::uint64_t{0} << (64 - kept);
    return parts(w.sign(), w.exponent_bits(),
                 (w.significand() & mask) | (kept == 0 ? 0 : kIntegerBit));
  };
  for (int i = 0; i < 2'000'000; ++i) {
    const Wide a = shortened(edge_or_random_wide(random));
    // Every fourth b keeps its full width while a stays short, so the choice between the two ways
    // is also tested with a mixed pair.
    const Wide b =
        i % 4 == 0 ? edge_or_random_wide(random) : shortened(edge_or_random_wide(random));
    ASSERT_TRUE(same_bits(a * b, wide_general::product(a, b)))
        << a.exponent_bits() << ' ' << std::hex << a.significand() << " * " << std::dec
        << b.exponent_bits() << ' ' << std::hex << b.significand();
  }
}

TEST(WideShortWays, WideningASingleMatchesTheGeneralWay) {
  std::mt19937 random(0x5157'4944);
  std::vector<std::uint32_t> patterns;
  // Covers each of the 256 exponent fields with both signs and four fractions, 2048 patterns in
  // all: zeros, the ends of the denormal range, infinities, and NaNs with and without the quiet
  // bit 0x400000. Random patterns alone would seldom hit these exactly.
  for (std::uint32_t field = 0; field <= 0xFF; ++field) {
    for (std::uint32_t fraction : {0U, 1U, 0x400000U, 0x7FFFFFU}) {
      patterns.push_back(field << 23 | fraction);
      patterns.push_back(0x8000'0000U | field << 23 | fraction);
    }
  }
  for (int i = 0; i < 1'000'000; ++i) patterns.push_back(static_cast<std::uint32_t>(random()));
  for (const std::uint32_t pattern : patterns) {
    const auto x = std::bit_cast<Single>(pattern);
    ASSERT_TRUE(same_bits(Wide::from(x), wide_general::from(x))) << std::hex << pattern;
  }
}

}  // namespace short_ways

}  // namespace
}  // namespace quorbel
