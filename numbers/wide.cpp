#include "numbers/wide.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

#include "numbers/u128.h"

namespace quorbel {
namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kAllOnesExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The x87 "real indefinite": what an invalid operation gives.
constexpr std::uint64_t kDefaultNaNSignificand = kIntegerBit | kQuietBit;

// A binary format as the rounding sees it: significand bits, the weight of the last bit
// of a denormal, and the largest exponent of a leading bit.
struct Format {
  int precision;
  int min_lsb_exponent;
  int max_msb_exponent;
};
constexpr Format kWideFormat{64, 1 - kBias - 63, kBias};
constexpr Format kSingleFormat{24, -149, 127};
constexpr Format kDoubleFormat{53, -1074, 1023};

enum class Kind { kZero, kFinite, kInfinity, kNaN };

// A value taken apart. Finite: magnitude * 2^exponent, magnitude normalized to bit 63.
// NaN: magnitude holds the raw significand (its payload).
struct Unpacked {
  Kind kind;
  bool sign;
  int exponent;
  std::uint64_t magnitude;
};

constexpr int kMinNormalMsb = 1 - kBias;  // the leading bit of the smallest normal

Unpacked unpack_general(Wide w) {
  const std::uint16_t field = w.exponent_bits();
  const std::uint64_t bits = w.significand();
  if (field == kAllOnesExponent) {
    return {bits == kIntegerBit ? Kind::kInfinity : Kind::kNaN, w.sign(), 0, bits};
  }
  if (bits == 0) return {Kind::kZero, w.sign(), 0, 0};
  // Denormals (field 0) weigh like field 1; unnormals are taken at their face value.
  const int shift = std::countl_zero(bits);
  return {Kind::kFinite, w.sign(), std::max<int>(field, 1) - kBias - 63 - shift, bits << shift};
}

Unpacked unpack(Wide w) {
  const std::uint16_t field = w.exponent_bits();
  const std::uint64_t bits = w.significand();
  // A normal number is already in the unpacked form: nothing to shift.
  if (field != 0 && field != kAllOnesExponent && (bits & kIntegerBit) != 0) {
    return {Kind::kFinite, w.sign(), field - kBias - 63, bits};
  }
  return unpack_general(w);
}

int bit_width(U128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return 64 + static_cast<int>(std::bit_width(high));
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(x)));
}

struct Rounded {
  bool overflow;
  std::uint64_t significand;  // below 2^(precision-1) only for a denormal or zero
  int lsb_exponent;
};

// Rounds (magnitude + a fraction of its last bit if sticky) * 2^exponent to nearest, ties
// to even, in format f, denormals included. The magnitude must not be zero.
Rounded round_to(const Format& f, U128 magnitude, int exponent, bool sticky) {
  const int msb_exponent = exponent + bit_width(magnitude) - 1;
  int lsb_exponent = std::max(msb_exponent - (f.precision - 1), f.min_lsb_exponent);
  const int shift = lsb_exponent - exponent;
  U128 kept = 0;
  bool half = false;
  if (shift <= 0) {
    kept = magnitude << -shift;
  } else if (shift <= 128) {
    kept = shift == 128 ? 0 : magnitude >> shift;
    half = ((magnitude >> (shift - 1)) & 1) != 0;
    sticky = sticky || (magnitude & ((U128{1} << (shift - 1)) - 1)) != 0;
  } else {
    sticky = true;
  }
  if (half && (sticky || (kept & 1) != 0)) ++kept;
  if ((kept >> f.precision) != 0) {
    kept >>= 1;
    ++lsb_exponent;
  }
  return {lsb_exponent + f.precision - 1 > f.max_msb_exponent, static_cast<std::uint64_t>(kept),
          lsb_exponent};
}

Wide zero(bool sign) {
  return Wide::from_parts(sign, 0, 0);
}
Wide infinity(bool sign) {
  return Wide::from_parts(sign, kAllOnesExponent, kIntegerBit);
}
Wide default_nan() {
  return Wide::from_parts(true, kAllOnesExponent, kDefaultNaNSignificand);
}
Wide quiet(Wide nan) {
  return Wide::from_parts(nan.sign(), kAllOnesExponent, nan.significand() | kQuietBit);
}

// Rounds an exact result (see round_to) into the Wide format, every case: denormals,
// overflow and all.
Wide pack_general(bool sign, U128 magnitude, int exponent, bool sticky) {
  if (magnitude == 0) return zero(sign);
  const Rounded r = round_to(kWideFormat, magnitude, exponent, sticky);
  if (r.overflow) return infinity(sign);
  if ((r.significand & kIntegerBit) == 0) return Wide::from_parts(sign, 0, r.significand);
  return Wide::from_parts(sign, static_cast<std::uint16_t>(r.lsb_exponent + 63 + kBias),
                          r.significand);
}

// The significand of magnitude rounded to its leading 64 bits, and the weight of its
// leading bit before rounding; `carried` when rounding up reached the next power of two.
struct Leading64 {
  std::uint64_t significand;
  int msb_exponent;
  bool carried;
};

// The same rounding as round_to in the Wide format, for a result whose leading bit
// stays in the normal range: there the last kept bit is always 63 below the leading
// one, so no denormal or overflow limit takes part. The magnitude must not be zero.
Leading64 leading_64(U128 magnitude, int exponent, bool sticky) {
  const auto high = static_cast<std::uint64_t>(magnitude >> 64);
  const auto low = static_cast<std::uint64_t>(magnitude);
  if (high == 0) {  // at most 64 bits: exact, and a sticky fraction lies below the half
    const int shift = std::countl_zero(low);
    return {low << shift, exponent + 63 - shift, false};
  }
  const int shift = std::countl_zero(high);
  const U128 normalized = magnitude << shift;
  std::uint64_t kept = static_cast<std::uint64_t>(normalized >> 64);
  const auto below = static_cast<std::uint64_t>(normalized);
  const bool half = (below >> 63) != 0;
  const bool rest = sticky || (below << 1) != 0;
  bool carried = false;
  if (half && (rest || (kept & 1) != 0)) {
    ++kept;
    carried = kept == 0;
    if (carried) kept = kIntegerBit;
  }
  return {kept, exponent + 127 - shift, carried};
}

// Rounds an exact result (see round_to) into the Wide format; the common normal results
// take the short way.
Wide pack(bool sign, U128 magnitude, int exponent, bool sticky) {
  if (magnitude == 0) return zero(sign);
  const Leading64 r = leading_64(magnitude, exponent, sticky);
  const int msb_exponent = r.msb_exponent + (r.carried ? 1 : 0);
  if (r.msb_exponent < kMinNormalMsb || msb_exponent > kBias) {
    return pack_general(sign, magnitude, exponent, sticky);  // a denormal or an overflow
  }
  return Wide::from_parts(sign, static_cast<std::uint16_t>(msb_exponent + kBias), r.significand);
}

Wide pack(const Unpacked& u) {
  return pack(u.sign, u.magnitude, u.exponent, false);
}

// As the x87 does it: a quiet NaN beats a signaling one, then the larger payload wins.
Wide propagate_nan(Wide a, Wide b) {
  if (!a.is_nan()) return quiet(b);
  if (!b.is_nan()) return quiet(a);
  const bool a_quiet = (a.significand() & kQuietBit) != 0;
  const bool b_quiet = (b.significand() & kQuietBit) != 0;
  if (a_quiet != b_quiet) return quiet(a_quiet ? a : b);
  return quiet(a.significand() >= b.significand() ? a : b);
}

bool larger_magnitude(const Unpacked& a, const Unpacked& b) {
  return a.exponent > b.exponent || (a.exponent == b.exponent && a.magnitude > b.magnitude);
}

Wide add_finite(Unpacked a, Unpacked b) {
  if (larger_magnitude(b, a)) std::swap(a, b);
  // Aligned with 63 spare bits below a's last bit; beyond that b only leaves a sticky bit.
  const U128 big = U128{a.magnitude} << 63;
  const int distance = a.exponent - b.exponent;
  U128 small = 0;
  bool sticky = false;
  if (distance <= 63) {
    small = U128{b.magnitude} << (63 - distance);
  } else if (distance - 63 < 64) {
    const int shift = distance - 63;
    small = b.magnitude >> shift;
    sticky = (b.magnitude & ((std::uint64_t{1} << shift) - 1)) != 0;
  } else {
    sticky = true;
  }
  const int exponent = a.exponent - 63;
  if (a.sign == b.sign) return pack(a.sign, big + small, exponent, sticky);
  // Taking the lost fraction off: one unit less, plus a positive fraction again.
  const U128 difference = big - small - (sticky ? 1 : 0);
  if (difference == 0) return zero(false);  // x - x is +0 when rounding to nearest
  return pack(a.sign, difference, exponent, sticky);
}

Wide add(Wide x, Wide y) {
  if (x.is_nan() || y.is_nan()) return propagate_nan(x, y);
  const Unpacked a = unpack(x);
  const Unpacked b = unpack(y);
  if (a.kind == Kind::kInfinity || b.kind == Kind::kInfinity) {
    if (a.kind == b.kind && a.sign != b.sign) return default_nan();
    return infinity(a.kind == Kind::kInfinity ? a.sign : b.sign);
  }
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) return zero(a.sign && b.sign);
  if (a.kind == Kind::kZero) return pack(b);
  if (b.kind == Kind::kZero) return pack(a);
  return add_finite(a, b);
}

// Two significands of 32 bits or fewer (Singles, small integers): their product fits 64
// bits, so it is exact and needs no rounding, only the range check pack() makes.
std::optional<Wide> short_product(bool sign, const Unpacked& a, const Unpacked& b) {
  if (static_cast<std::uint32_t>(a.magnitude) != 0 ||
      static_cast<std::uint32_t>(b.magnitude) != 0) {
    return std::nullopt;
  }
  const std::uint64_t product = (a.magnitude >> 32) * (b.magnitude >> 32);  // at least 2^62
  const int shift = std::countl_zero(product);
  const int msb_exponent = a.exponent + b.exponent + 64 + 63 - shift;
  if (msb_exponent < kMinNormalMsb || msb_exponent > kBias) return std::nullopt;
  return Wide::from_parts(sign, static_cast<std::uint16_t>(msb_exponent + kBias), product << shift);
}

Wide multiply(Wide x, Wide y, bool short_way) {
  if (x.is_nan() || y.is_nan()) return propagate_nan(x, y);
  const Unpacked a = unpack(x);
  const Unpacked b = unpack(y);
  const bool sign = a.sign != b.sign;
  if (a.kind == Kind::kInfinity || b.kind == Kind::kInfinity) {
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) return default_nan();
    return infinity(sign);
  }
  if (a.kind == Kind::kZero || b.kind == Kind::kZero) return zero(sign);
  if (short_way) {
    if (const auto product = short_product(sign, a, b)) return *product;
  }
  return pack(sign, U128{a.magnitude} * b.magnitude, a.exponent + b.exponent, false);
}

// The long division below for a divisor of 32 bits or fewer (any Single, any small
// integer): with b = d * 2^32, a * 2^64 / b = a * 2^32 / d, which two 64-bit divisions
// give, quotient and remainder alike, without a division of 128 bits.
Wide divide_by_short(bool sign, const Unpacked& a, const Unpacked& b) {
  const std::uint64_t divisor = b.magnitude >> 32;   // at least 2^31: normalized
  const std::uint64_t high = a.magnitude / divisor;  // below 2^33
  const std::uint64_t partial = (a.magnitude % divisor) << 32;
  const std::uint64_t low = partial / divisor;
  std::uint64_t remainder = (partial % divisor) << 1;  // of a * 2^64 / b, in units of 2^32
  U128 quotient = ((U128{high} << 32) + low) << 1;
  if (remainder >= divisor) {
    quotient |= 1;
    remainder -= divisor;
  }
  return pack(sign, quotient, a.exponent - b.exponent - 65, remainder != 0);
}

Wide divide_finite(bool sign, const Unpacked& a, const Unpacked& b, bool short_way) {
  if (short_way && static_cast<std::uint32_t>(b.magnitude) == 0) {
    return divide_by_short(sign, a, b);
  }
  // Both magnitudes are normalized, so the quotient has 64 or 65 bits; one more bit of
  // long division guarantees the rounding bit, and the remainder is the sticky bit.
  const U128 numerator = U128{a.magnitude} << 64;
  U128 quotient = numerator / b.magnitude;
  U128 remainder = (numerator % b.magnitude) << 1;
  quotient <<= 1;
  if (remainder >= b.magnitude) {
    quotient |= 1;
    remainder -= b.magnitude;
  }
  return pack(sign, quotient, a.exponent - b.exponent - 65, remainder != 0);
}

Wide quotient(Wide x, Wide y, bool short_way) {
  if (x.is_nan() || y.is_nan()) return propagate_nan(x, y);
  const Unpacked a = unpack(x);
  const Unpacked b = unpack(y);
  const bool sign = a.sign != b.sign;
  if (a.kind == b.kind && (a.kind == Kind::kZero || a.kind == Kind::kInfinity)) {
    return default_nan();
  }
  if (a.kind == Kind::kInfinity || b.kind == Kind::kZero) return infinity(sign);
  if (a.kind == Kind::kZero || b.kind == Kind::kInfinity) return zero(sign);
  return divide_finite(sign, a, b, short_way);
}

// The IEEE encoding of u in a binary format with the given bit layout (float, double).
template <typename Bits>
Bits encode(const Unpacked& u, const Format& f) {
  constexpr int kWidth = static_cast<int>(sizeof(Bits)) * 8;
  const int fraction_bits = f.precision - 1;
  const Bits fraction_mask = (Bits{1} << fraction_bits) - 1;
  const Bits sign = static_cast<Bits>(u.sign ? 1 : 0) << (kWidth - 1);
  const Bits all_ones_exponent = ~fraction_mask & ~(Bits{1} << (kWidth - 1));
  switch (u.kind) {
    case Kind::kZero:
      return sign;
    case Kind::kInfinity:
      return sign | all_ones_exponent;
    case Kind::kNaN: {
      // Keeps the leading payload bits, quieted, as the x87 store does.
      const auto payload = static_cast<Bits>(u.magnitude >> (63 - fraction_bits)) & fraction_mask;
      return sign | all_ones_exponent | payload | (Bits{1} << (fraction_bits - 1));
    }
    case Kind::kFinite:
      break;
  }
  const Rounded r = round_to(f, u.magnitude, u.exponent, false);
  if (r.overflow) return sign | all_ones_exponent;
  const auto significand = static_cast<Bits>(r.significand);
  if ((significand >> fraction_bits) == 0) return sign | significand;  // denormal or zero
  const auto biased = static_cast<Bits>(r.lsb_exponent + fraction_bits + f.max_msb_exponent);
  return sign | (biased << fraction_bits) | (significand & fraction_mask);
}

// The encoding of a normal Wide whose rounded value is normal in format f, when it is:
// the leading `precision` bits rounded by the rest, as round_to does where no limit of the
// format takes part.
template <typename Bits>
std::optional<Bits> encode_normal(Wide w, const Format& f) {
  constexpr int kWidth = static_cast<int>(sizeof(Bits)) * 8;
  const std::uint16_t field = w.exponent_bits();
  const std::uint64_t bits = w.significand();
  if (field == 0 || field == kAllOnesExponent || (bits & kIntegerBit) == 0) return std::nullopt;
  int msb_exponent = field - kBias;
  const int min_normal_msb = f.min_lsb_exponent + f.precision - 1;
  if (msb_exponent < min_normal_msb || msb_exponent > f.max_msb_exponent) return std::nullopt;
  const int dropped = 64 - f.precision;
  std::uint64_t kept = bits >> dropped;
  const std::uint64_t below = bits & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  if (below > half || (below == half && (kept & 1) != 0)) ++kept;
  if ((kept >> f.precision) != 0) {
    kept >>= 1;
    ++msb_exponent;
  }
  if (msb_exponent > f.max_msb_exponent) return std::nullopt;  // overflow: the long way
  const int fraction_bits = f.precision - 1;
  const auto sign = static_cast<Bits>(w.sign() ? 1 : 0) << (kWidth - 1);
  const auto biased = static_cast<Bits>(msb_exponent + f.max_msb_exponent);
  const Bits fraction = static_cast<Bits>(kept) & ((Bits{1} << fraction_bits) - 1);
  return sign | (biased << fraction_bits) | fraction;
}

// The exact Wide of an IEEE encoding in a narrower binary format (float, double).
template <typename Bits>
Wide decode(Bits bits, const Format& f) {
  constexpr int kWidth = static_cast<int>(sizeof(Bits)) * 8;
  const int fraction_bits = f.precision - 1;
  const bool sign = (bits >> (kWidth - 1)) != 0;
  const Bits fraction = bits & ((Bits{1} << fraction_bits) - 1);
  const Bits field = (bits >> fraction_bits) & ~(Bits{1} << (kWidth - 1 - fraction_bits));
  const Bits all_ones_field = static_cast<Bits>(2 * f.max_msb_exponent + 1);
  if (field == all_ones_field) {
    if (fraction == 0) return infinity(sign);
    // The payload goes to the top of the significand, quieted, as the x87 load does.
    return Wide::from_parts(
        sign, kAllOnesExponent,
        kIntegerBit | kQuietBit | (std::uint64_t{fraction} << (63 - fraction_bits)));
  }
  if (field == 0) return pack_general(sign, fraction, f.min_lsb_exponent, false);
  const int exponent = static_cast<int>(field) - f.max_msb_exponent - fraction_bits;
  return pack_general(sign, fraction | (Bits{1} << fraction_bits), exponent, false);
}

}  // namespace

Wide Wide::from(Single value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t field = (bits >> 23) & 0xFF;
  // A normal Single widens exactly by moving its fields: 40 zero bits below its 24.
  if (field != 0 && field != 0xFF) {
    const std::uint64_t significand = (std::uint64_t{bits & 0x7FFFFF} | (1U << 23)) << 40;
    return from_parts((bits >> 31) != 0, static_cast<std::uint16_t>(field - 127 + kBias),
                      significand);
  }
  return decode(bits, kSingleFormat);
}

Wide Wide::from_double(double value) {
  return decode(std::bit_cast<std::uint64_t>(value), kDoubleFormat);
}

Wide Wide::from_int(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  const bool sign = value < 0;
  return pack(sign, sign ? 0 - bits : bits, 0, false);
}

Wide Wide::nearest(bool sign, std::uint64_t high, std::uint64_t low, int exponent, bool inexact) {
  return pack(sign, (U128{high} << 64) | low, exponent, inexact);
}

Wide Wide::from_parts(bool sign, std::uint16_t exponent, std::uint64_t significand) {
  Wide w;
  w.sign_ = sign;
  w.exponent_ = static_cast<std::uint16_t>(exponent & kAllOnesExponent);
  w.significand_ = significand;
  return w;
}

Wide operator+(Wide a, Wide b) {
  return add(a, b);
}
Wide operator-(Wide a, Wide b) {
  return add(a, -b);
}
Wide operator*(Wide a, Wide b) {
  return multiply(a, b, true);
}
Wide operator/(Wide a, Wide b) {
  return quotient(a, b, true);
}
Wide Wide::operator-() const {
  return from_parts(!sign_, exponent_, significand_);
}

Wide Wide::floor() const {
  const Unpacked u = unpack(*this);
  if (u.kind == Kind::kNaN) return quiet(*this);
  if (u.kind != Kind::kFinite || u.exponent >= 0) return *this;  // already integral
  const int shift = -u.exponent;
  const std::uint64_t integer = shift >= 64 ? 0 : u.magnitude >> shift;
  const bool has_fraction = shift >= 64 || (u.magnitude & ((std::uint64_t{1} << shift) - 1)) != 0;
  if (!has_fraction) return *this;
  // Toward minus infinity: a negative value with a fraction goes one further from zero.
  const U128 magnitude = U128{integer} + (u.sign ? 1 : 0);
  return pack(u.sign, magnitude, 0, false);
}

bool Wide::is_zero() const {
  return exponent_ != kAllOnesExponent && significand_ == 0;
}
bool Wide::is_finite() const {
  return exponent_ != kAllOnesExponent;
}
bool Wide::is_nan() const {
  return exponent_ == kAllOnesExponent && significand_ != kIntegerBit;
}

Single Wide::to_single() const {
  if (const auto bits = encode_normal<std::uint32_t>(*this, kSingleFormat)) {
    return std::bit_cast<Single>(*bits);
  }
  return std::bit_cast<Single>(encode<std::uint32_t>(unpack(*this), kSingleFormat));
}

double Wide::to_double() const {
  if (const auto bits = encode_normal<std::uint64_t>(*this, kDoubleFormat)) {
    return std::bit_cast<double>(*bits);
  }
  return std::bit_cast<double>(encode<std::uint64_t>(unpack(*this), kDoubleFormat));
}

namespace wide_general {
Wide nearest(bool sign, std::uint64_t high, std::uint64_t low, int exponent, bool inexact) {
  return pack_general(sign, (U128{high} << 64) | low, exponent, inexact);
}
Wide from(Single value) {
  return decode(std::bit_cast<std::uint32_t>(value), kSingleFormat);
}
Single to_single(Wide value) {
  return std::bit_cast<Single>(encode<std::uint32_t>(unpack_general(value), kSingleFormat));
}
double to_double(Wide value) {
  return std::bit_cast<double>(encode<std::uint64_t>(unpack_general(value), kDoubleFormat));
}
Wide quotient(Wide n, Wide d) {
  return quorbel::quotient(n, d, false);
}
Wide product(Wide a, Wide b) {
  return multiply(a, b, false);
}
}  // namespace wide_general

const char* ArithmeticFault::what() const noexcept {
  return error_text(error_number_).data();  // every text of the table is a literal
}

Wide wide(Single value) {
  return Wide::from(value);
}

Wide divide(Wide n, Wide d, FaultSite site) {
  if (d.is_zero()) {
    throw ArithmeticFault(n.is_zero() ? kErrorOverflow : kErrorDivisionByZero, site);
  }
  return n / d;
}

Single store(Wide value, FaultSite site) {
  if (!value.is_finite()) throw ArithmeticFault(kErrorOverflow, site);
  const Single result = value.to_single();
  if (std::isinf(result)) throw ArithmeticFault(kErrorOverflow, site);
  return result;
}

Single square_root(Single value) {
  return std::sqrt(value);
}

}  // namespace quorbel
