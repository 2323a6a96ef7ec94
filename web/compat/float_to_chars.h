// Forced into every translation unit of the WebAssembly build: the C++ library that
// ships with Debian's emscripten has no std::to_chars for doubles. The shortest digits
// that read back as the same double are found with exact integers (Burger and Dybvig's
// free-format method), not with the C library's printf and strtod, which would bring
// their long double arithmetic into the page; then laid out fixed, scientific, or (no
// format named) the shorter of the two, as std::to_chars does.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if !defined(__cpp_lib_to_chars) || defined(QUORBEL_COMPAT_CHECK)
namespace quorbel_compat {

// A natural number of any size, in 32-bit words, the lowest first.
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    for (; value != 0; value >>= 32) words_.push_back(static_cast<std::uint32_t>(value));
  }
  bool is_zero() const { return words_.empty(); }
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words_) {
      carry += static_cast<std::uint64_t>(word) * factor;
      word = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    trim();
  }
  void multiply_by_power_of_ten(int power) {
    for (; power >= 9; power -= 9) multiply(1000000000u);
    for (; power > 0; --power) multiply(10u);
  }
  void shift_left(int bits) {
    if (is_zero()) return;
    words_.insert(words_.begin(), static_cast<std::size_t>(bits / 32), 0u);
    const int within = bits % 32;
    if (within == 0) return;
    std::uint32_t carry = 0;
    for (std::uint32_t& word : words_) {
      const std::uint32_t next = word >> (32 - within);
      word = (word << within) | carry;
      carry = next;
    }
    if (carry != 0) words_.push_back(carry);
  }
  void add(const Natural& other) {
    if (words_.size() < other.words_.size()) words_.resize(other.words_.size(), 0u);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      carry += words_[i];
      if (i < other.words_.size()) carry += other.words_[i];
      words_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }
  // `other` is no larger.
  void subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      std::int64_t word = static_cast<std::int64_t>(words_[i]) - borrow;
      if (i < other.words_.size()) word -= other.words_[i];
      borrow = word < 0 ? 1 : 0;
      words_[i] = static_cast<std::uint32_t>(word + (borrow << 32));
    }
    trim();
  }
  // Divides by a small divisor, returning the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = words_.size(); i-- > 0;) {
      const std::uint64_t part = (remainder << 32) | words_[i];
      words_[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }
  friend int compare(const Natural& a, const Natural& b) {
    if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size() ? -1 : 1;
    for (std::size_t i = a.words_.size(); i-- > 0;) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
  }
  friend Natural sum(Natural a, const Natural& b) {
    a.add(b);
    return a;
  }

 private:
  void trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<std::uint32_t> words_;
};

struct Shortest {
  std::string digits;  // no leading or trailing zeros, but "0" for zero
  int exponent = 0;    // the first digit's power of ten
};

// A positive finite double as its significand and power of two.
struct Binary {
  std::uint64_t significand;
  int power;
  bool lower_gap_halved;  // a power of two above the smallest normal: the double below is nearer
};

inline Binary binary_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074, false};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075, fraction == 0 && biased > 1};
}

// The value is r / s; a number within m- below it or m+ above it reads back as it (the
// ends too, when its significand is even, as reading rounds halves to even).
inline Shortest shortest_digits(double value) {
  if (value == 0) return {"0", 0};
  const Binary binary = binary_of(value);
  const bool ends_read_back = binary.significand % 2 == 0;
  const int halved = binary.lower_gap_halved ? 1 : 0;
  Natural r(binary.significand), s(1), above(1), below(1);
  r.shift_left(1 + halved);
  s.shift_left(1 + halved);
  above.shift_left(halved);
  if (binary.power >= 0) {
    r.shift_left(binary.power);
    above.shift_left(binary.power);
    below.shift_left(binary.power);
  } else {
    s.shift_left(-binary.power);
  }
  const auto too_high = [&](const Natural& high) {
    const int order = compare(high, s);
    return ends_read_back ? order >= 0 : order > 0;
  };
  // The first digit's power, from an estimate of log10(value) by its bits, then made exact.
  int bits = 0;
  for (std::uint64_t rest = binary.significand; rest != 0; rest >>= 1) ++bits;
  int exponent = static_cast<int>(std::floor((binary.power + bits - 1) * 0.30102999566398120));
  if (exponent >= 0) {
    s.multiply_by_power_of_ten(exponent + 1);
  } else {
    r.multiply_by_power_of_ten(-exponent - 1);
    above.multiply_by_power_of_ten(-exponent - 1);
    below.multiply_by_power_of_ten(-exponent - 1);
  }
  while (too_high(sum(r, above))) {
    s.multiply(10);
    ++exponent;
  }
  const auto first_digit_zero = [&] {
    Natural high = sum(r, above);
    high.multiply(10);
    return !too_high(high);
  };
  while (first_digit_zero()) {
    r.multiply(10);
    above.multiply(10);
    below.multiply(10);
    --exponent;
  }
  Shortest found{{}, exponent};
  for (;;) {
    r.multiply(10);
    above.multiply(10);
    below.multiply(10);
    char digit = '0';
    while (compare(r, s) >= 0) {
      r.subtract(s);
      ++digit;
    }
    const int low_order = compare(r, below);
    const bool low_ends = ends_read_back ? low_order <= 0 : low_order < 0;
    const bool high_ends = too_high(sum(r, above));
    if (!low_ends && !high_ends) {
      found.digits += digit;
      continue;
    }
    if (low_ends && high_ends) {
      // Both neighbours read back: the nearer, and of two as near the even one.
      Natural twice = r;
      twice.shift_left(1);
      const int order = compare(twice, s);
      if (order > 0 || (order == 0 && (digit - '0') % 2 == 1)) ++digit;
    } else if (high_ends) {
      ++digit;
    }
    found.digits += digit;
    break;
  }
  return found;
}

// The exact digits of a positive whole number of any size.
inline std::string whole_digits(double value) {
  const Binary binary = binary_of(value);
  // Whole, its bits below the point are zeros; there are at most 52 of them.
  Natural whole(binary.power >= 0 ? binary.significand : binary.significand >> -binary.power);
  if (binary.power > 0) whole.shift_left(binary.power);
  std::string digits;
  do {
    digits.insert(0, 1, static_cast<char>('0' + whole.divide(10)));
  } while (!whole.is_zero());
  return digits;
}

// A whole number is written with all its digits, exactly, as std::to_chars writes it.
inline std::string fixed_text(double value, const Shortest& number) {
  const int count = static_cast<int>(number.digits.size());
  if (number.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-number.exponent - 1), '0') + number.digits;
  }
  if (number.exponent + 1 >= count) return value == 0 ? "0" : whole_digits(value);
  const auto whole = static_cast<std::size_t>(number.exponent + 1);
  return number.digits.substr(0, whole) + "." + number.digits.substr(whole);
}

inline std::string scientific_text(const Shortest& number) {
  std::string text = number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += "." + number.digits.substr(1);
  const int power = number.exponent < 0 ? -number.exponent : number.exponent;
  text += number.exponent < 0 ? "e-" : "e+";
  if (power < 10) text += '0';
  return text + std::to_string(power);
}

inline std::to_chars_result put(char* first, char* last, bool negative, const std::string& text) {
  const std::size_t size = text.size() + (negative ? 1 : 0);
  if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
  if (negative) *first++ = '-';
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

inline std::to_chars_result float_to_chars(char* first, char* last, double value,
                                           std::chars_format format) {
  const bool negative = std::signbit(value);
  const double size = negative ? -value : value;
  if (size != size) return put(first, last, negative, "nan");
  if (size == __builtin_inf()) return put(first, last, negative, "inf");
  const Shortest number = shortest_digits(size);
  const std::string fixed = fixed_text(size, number);
  const std::string scientific = scientific_text(number);
  switch (format) {
    case std::chars_format::fixed:
      return put(first, last, negative, fixed);
    case std::chars_format::scientific:
      return put(first, last, negative, scientific);
    default:
      return put(first, last, negative, scientific.size() < fixed.size() ? scientific : fixed);
  }
}

}  // namespace quorbel_compat

#if !defined(QUORBEL_COMPAT_CHECK)
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return quorbel_compat::float_to_chars(first, last, value, chars_format::general);
}
// Fixed and scientific only: the program asks for no other.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::fixed && format != chars_format::scientific) {
    return {last, errc::invalid_argument};
  }
  return quorbel_compat::float_to_chars(first, last, value, format);
}
}  // namespace std
#endif
#endif
