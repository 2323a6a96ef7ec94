#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quorbel {

// A fixed-size unsigned integer of Limbs 32-bit words, least significant first: wide
// enough for the exact decimal and binary scalings of number display and entry. 32-bit
// limbs keep every partial product inside 64 bits. Results that do not fit are cut off
// at the top, as unsigned arithmetic does; the callers size Limbs so that none is.
template <std::size_t Limbs>
class BigUint {
 public:
  constexpr BigUint() = default;
  constexpr explicit BigUint(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    if constexpr (Limbs > 1) limbs_[1] = static_cast<std::uint32_t>(value >> 32);
  }

  constexpr void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }

  // Divides in place, limb by limb; returns the remainder.
  constexpr std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = Limbs; i-- > 0;) {
      const std::uint64_t current = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      rest = current % divisor;
    }
    return static_cast<std::uint32_t>(rest);
  }

  constexpr void shift_left(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    for (int i = kLimbCount - 1; i >= 0; --i) {
      const int from = i - whole;
      std::uint64_t value = from >= 0 ? std::uint64_t{at(from)} << part : 0;
      if (part != 0 && from >= 1) value |= at(from - 1) >> (32 - part);
      limbs_[index(i)] = static_cast<std::uint32_t>(value);
    }
  }

  constexpr void shift_right(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    for (int i = 0; i < kLimbCount; ++i) {
      const int from = i + whole;
      std::uint64_t value = from < kLimbCount ? at(from) >> part : 0;
      if (part != 0 && from + 1 < kLimbCount) value |= std::uint64_t{at(from + 1)} << (32 - part);
      limbs_[index(i)] = static_cast<std::uint32_t>(value);
    }
  }

  // Long division, one bit at a time: the numbers are small and this is simple to trust.
  static constexpr BigUint quotient(const BigUint& numerator, const BigUint& divisor,
                                    BigUint& remainder) {
    BigUint quotient;
    remainder = BigUint{};
    for (int i = numerator.bit_length() - 1; i >= 0; --i) {
      remainder.shift_left(1);
      if (numerator.bit(i)) remainder.set_bit(0);
      if (remainder >= divisor) {
        remainder.subtract(divisor);
        quotient.set_bit(i);
      }
    }
    return quotient;
  }

  constexpr void subtract(const BigUint& other) {  // requires *this >= other
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < Limbs; ++i) {
      const std::uint64_t taken = std::uint64_t{other.limbs_[i]} + borrow;
      borrow = limbs_[i] < taken ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - taken);
    }
  }

  friend constexpr bool operator>=(const BigUint& a, const BigUint& b) {
    for (std::size_t i = Limbs; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
    }
    return true;
  }

  constexpr int bit_length() const {
    for (int i = kLimbCount - 1; i >= 0; --i) {
      if (at(i) != 0) return i * 32 + static_cast<int>(std::bit_width(at(i)));
    }
    return 0;
  }
  constexpr bool is_zero() const { return bit_length() == 0; }

  // Single bits, at positions below the width.
  constexpr bool bit(int position) const {
    return ((at(position / 32) >> (position % 32)) & 1U) != 0;
  }
  constexpr void set_bit(int position) {
    limbs_[index(position / 32)] |= std::uint32_t{1} << (position % 32);
  }

  // Whether any bit below `position` (not negative) is set.
  constexpr bool any_below(int position) const {
    const int whole = position / 32;
    for (int i = 0; i < whole && i < kLimbCount; ++i) {
      if (at(i) != 0) return true;
    }
    if (whole >= kLimbCount) return false;
    const std::uint32_t mask = (std::uint32_t{1} << (position % 32)) - 1;
    return (at(position / 32) & mask) != 0;
  }

  // The 64 bits from `position` (not negative) upward; zeros beyond the top.
  constexpr std::uint64_t bits_from(int position) const {
    const int first = position / 32;
    const int shift = position % 32;
    const std::uint64_t low = at_or_zero(first) | (at_or_zero(first + 1) << 32);
    return shift == 0 ? low : (low >> shift) | (at_or_zero(first + 2) << (64 - shift));
  }

 private:
  static constexpr int kLimbCount = static_cast<int>(Limbs);
  static constexpr std::size_t index(int i) { return static_cast<std::size_t>(i); }
  constexpr std::uint32_t at(int i) const { return limbs_[index(i)]; }
  constexpr std::uint64_t at_or_zero(int i) const { return i < kLimbCount ? at(i) : 0; }

  std::array<std::uint32_t, Limbs> limbs_{};
};

}  // namespace quorbel
