#include "numbers/cents.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "numbers/wide.h"

namespace quorbel {
namespace {

// x = ±mantissa * 2^exponent with a 24-bit mantissa; the short way takes these exponents.
// Then x * 100 has at most 31 bits and x * 100 + 0.5 at most 64 from its last bit to its
// first, so the wide product and sum are exact and floor() sees the exact sum; and
// |floor| < 2^47 fits 64 bits.
constexpr int kLowestExponent = -62;
constexpr int kHighestExponent = 16;

// floor(x * 100 + 0.5), exact, for a normal x in the short range.
std::int64_t floor_of_hundredfold_plus_half(std::uint32_t bits, int exponent) {
  const auto mantissa = static_cast<std::int64_t>((bits & 0x7FFFFF) | (1U << 23));
  const std::int64_t hundredfold = (bits >> 31) != 0 ? -100 * mantissa : 100 * mantissa;
  if (exponent >= 0) return hundredfold * (std::int64_t{1} << exponent);  // an integer: + 0.5 drops
  const int k = -exponent;
  // (hundredfold + 2^(k-1)) / 2^k rounded down: the shift of a signed value floors.
  return (hundredfold + (std::int64_t{1} << (k - 1))) >> k;
}

// The Single nearest to n / 100, ties to even, for 0 < n < 2^63. The quotient of n's
// 64-bit normalization has at least 57 bits, more than the 24 kept and the rounding bit,
// and the remainder tells whether anything lies below.
std::uint32_t hundredth(std::uint64_t n) {
  const int normalize = std::countl_zero(n);
  const std::uint64_t scaled = n << normalize;
  std::uint64_t quotient = scaled / 100;
  const bool sticky = scaled % 100 != 0;
  const int dropped = static_cast<int>(std::bit_width(quotient)) - 24;
  std::uint64_t kept = quotient >> dropped;
  const std::uint64_t below = quotient & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  int lsb_exponent = dropped - normalize;
  if (below > half || (below == half && (sticky || (kept & 1) != 0))) ++kept;
  if ((kept >> 24) != 0) {
    kept >>= 1;
    ++lsb_exponent;
  }
  // n / 100 lies within 0.01 .. 2^57: always a normal Single.
  const auto biased = static_cast<std::uint32_t>(lsb_exponent + 23 + 127);
  return (biased << 23) | (static_cast<std::uint32_t>(kept) & 0x7FFFFF);
}

// The wide quotient floor / 100 rounds to 64 bits before the Single takes 24, and that
// double rounding changes nothing here: n / 25 has a fraction that repeats every 20 bits
// (or none), and while |floor| / 100 < 2^44 at least 20 of its fraction bits lie among
// the 39 below the Single's rounding bit, so they never all look alike.
std::optional<Single> round_to_cents_short(Single x) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127 - 23;
  if (exponent < kLowestExponent || exponent > kHighestExponent) return std::nullopt;
  const std::int64_t floor = floor_of_hundredfold_plus_half(bits, exponent);
  if (floor == 0) return Single{0};  // +0 / 100 is +0
  const std::uint32_t sign = floor < 0 ? 0x8000'0000U : 0;
  const auto magnitude = static_cast<std::uint64_t>(floor < 0 ? -floor : floor);
  return std::bit_cast<Single>(sign | hundredth(magnitude));
}

}  // namespace

Single round_to_cents_in_wide(Single x) {
  // x * 100 always fits, and the result never overflows.
  static const Wide hundred = Wide::from_int(100);
  static const Wide half = Wide::from(0.5f);
  const Wide s = wide(x) * hundred + half;
  return (s.floor() / hundred).to_single();
}

Single round_to_cents(Single x) {
  if (const auto rounded = round_to_cents_short(x)) return *rounded;
  return round_to_cents_in_wide(x);
}

Single round2(Single x) {
  return round_to_cents(x);
}

}  // namespace quorbel
