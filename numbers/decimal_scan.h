#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbel {

// A typed exponent beyond this decides the outcome alone, whatever the digits: the
// longest text has far fewer digits, and sums of it stay inside 64 bits.
constexpr std::int64_t kExponentLimit = 100'000'000'000'000'000;

// From a leading digit worth 10^kOverflowPower up a number overflows a Single, and from
// 10^kUnderflowPower down it reads as zero, whatever its digits: the range every reader of
// decimals holds.
constexpr std::int64_t kOverflowPower = 39;
constexpr std::int64_t kUnderflowPower = -47;

// How many significant digits are kept exactly; the rest only count.
constexpr int kKeptDigits = 18;

// Whether blanks may stand inside the number (as the entry reader has it) or end it.
enum class Blanks { inside, end };

// A decimal number as typed: sign, digits with one point, an exponent letter (E, e, D,
// d) with an optional sign and digits. Its value is `digits` x 10^`scale`, exactly when
// no digit beyond the kept ones is other than zero.
struct DecimalScan {
  static constexpr std::size_t kNone = std::string_view::npos;

  bool negative = false;
  bool has_sign = false;
  bool has_point = false;
  bool has_digits = false;       // in front of the exponent
  std::uint64_t digits = 0;      // the first significant digits
  int kept = 0;                  // how many of them
  bool dropped_nonzero = false;  // a digit other than 0 came after them
  std::int64_t scale = 0;
  std::size_t exponent_at = kNone;  // where the exponent letter stands
  bool exponent_has_digits = false;
  std::size_t end = 0;  // where the number (and the blanks behind it) ends

  bool has_exponent() const { return exponent_at != kNone; }
  // The power of ten of the leading digit (meaningless for zero).
  std::int64_t leading_power() const { return scale + kept - 1; }
  // One more digit of the mantissa, in front of the point or behind it.
  void add_digit(int digit, bool behind_point);
};

// The decimals of most tables, read in one tight loop: a sign, at most kShortDigits digits
// and at most one point, ended by the end of the text or by a character that ends the
// number either way (a unit, a comma). Its value is `digits` x 10^`scale`.
struct ShortDecimal {
  static constexpr int kShortDigits = kKeptDigits - 1;

  std::uint64_t digits = 0;
  std::int64_t scale = 0;
  int typed = 0;  // digits typed, the zeros in front too
  bool negative = false;
  bool has_sign = false;
  bool has_point = false;
  std::size_t end = 0;

  // The same as the general scan has it.
  DecimalScan scan() const;
};

// Empty when a blank, an exponent letter or more digits leave `text` to the general scan.
std::optional<ShortDecimal> scan_short_decimal(std::string_view text);

// The longest decimal number at the start of `text`. The exponent letter is taken even
// without digits behind it (the entry reader reads "5E" as 5); a reader that gives such
// a letter another meaning looks at exponent_has_digits.
DecimalScan scan_decimal(std::string_view text, Blanks blanks);

// The same without the short way that plain entries take: what tests compare it with.
DecimalScan scan_decimal_the_long_way(std::string_view text, Blanks blanks);

}  // namespace quorbel
