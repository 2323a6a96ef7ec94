#pragma once

#include <bit>
#include <cstdint>
#include <exception>

#include "numbers/error_text.h"
#include "numbers/single.h"

namespace quorbel {

// The intermediate format of every formula: a binary floating-point number with a
// 64-bit significand and a 15-bit exponent (the x87 extended format), rounded to
// nearest with ties to even after every operation. Done in software so that every
// host gives the same bits, whatever its long double is.
class Wide {
 public:
  Wide() = default;  // +0
  static Wide from(Single value);
  static Wide from_double(double value);  // exact
  static Wide from_int(std::int64_t value);
  // The Wide nearest to (high * 2^64 + low + f) * 2^exponent, where f is a fraction of the
  // last unit, not zero when `inexact`. With `inexact`, the window must have more bits than
  // the result keeps, so that the fraction lies below the rounding bit.
  static Wide nearest(bool sign, std::uint64_t high, std::uint64_t low, int exponent, bool inexact);

  friend Wide operator+(Wide a, Wide b);
  friend Wide operator-(Wide a, Wide b);
  friend Wide operator*(Wide a, Wide b);
  friend Wide operator/(Wide a, Wide b);  // IEEE semantics; see divide() for the checked form
  Wide operator-() const;

  Wide floor() const;  // toward minus infinity
  bool is_zero() const;
  bool is_finite() const;
  bool is_nan() const;

  // Rounded to nearest Single, ties to even; an out-of-range value gives an infinity.
  Single to_single() const;
  double to_double() const;  // rounded to nearest double, ties to even

  // Raw parts, for tests: sign, biased 15-bit exponent, 64-bit significand with explicit
  // integer bit, as in the x87 format.
  bool sign() const { return sign_; }
  std::uint16_t exponent_bits() const { return exponent_; }
  std::uint64_t significand() const { return significand_; }
  static Wide from_parts(bool sign, std::uint16_t exponent, std::uint64_t significand);

 private:
  bool sign_ = false;
  std::uint16_t exponent_ = 0;
  std::uint64_t significand_ = 0;
};

// The Single nearest (n + f) * 2^exponent, ties to even, f a fraction of the last unit
// that is not zero when `inexact` (then n must have more than 25 bits). n is not zero and
// the caller keeps the result normal: the short ways of the readers, which need no Wide.
inline Single nearest_single(std::uint64_t n, int exponent, bool inexact) {
  int dropped = static_cast<int>(std::bit_width(n)) - 24;
  std::uint64_t kept = 0;
  if (dropped <= 0) {
    kept = n << -dropped;
  } else {
    kept = n >> dropped;
    const std::uint64_t below = n & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (below > half || (below == half && (inexact || (kept & 1) != 0))) ++kept;
    if ((kept >> 24) != 0) {
      kept >>= 1;
      ++dropped;
    }
  }
  const auto biased = static_cast<std::uint32_t>(exponent + dropped + 23 + 127);
  return std::bit_cast<Single>((biased << 23) | (static_cast<std::uint32_t>(kept) & 0x7FFFFF));
}

// The general rounding and conversions alone, without the short ways that normal
// numbers take: what the tests compare the short ways with.
namespace wide_general {
Wide nearest(bool sign, std::uint64_t high, std::uint64_t low, int exponent, bool inexact);
Wide from(Single value);
Single to_single(Wide value);
double to_double(Wide value);
Wide quotient(Wide n, Wide d);  // n / d by the division of 128 bits alone
Wide product(Wide a, Wide b);   // a * b by the product of 128 bits alone
}  // namespace wide_general

// Where in the program a formula failed: shown as XXXX:XXXX in the error report.
// The segment names the screen, the offset the formula within it.
struct FaultSite {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

// Raised by the checked operations; the program turns it into the error report.
class ArithmeticFault : public std::exception {
 public:
  ArithmeticFault(int error_number, FaultSite site) : error_number_(error_number), site_(site) {}
  int error_number() const { return error_number_; }  // 11 division by zero, 6 overflow
  FaultSite site() const { return site_; }
  const char* what() const noexcept override;  // the error's text

 private:
  int error_number_;
  FaultSite site_;
};

Wide wide(Single value);

// n / d; a zero divisor raises division by zero (11), or overflow (6) when n is zero too.
Wide divide(Wide n, Wide d, FaultSite site);

// The store of a formula's result into a Single: rounds to nearest, ties to even;
// a result beyond the Single range raises overflow (6). Underflow is no fault.
Single store(Wide value, FaultSite site);

// The correctly rounded square root of a value that is not negative.
Single square_root(Single value);

}  // namespace quorbel
