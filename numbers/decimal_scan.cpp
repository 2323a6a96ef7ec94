/*
 * Turns the text of a decimal number into digits, a power of ten and the place where it ends.
 * Plain entries go through one short loop, whose result is then widened to the general form;
 * whatever that loop declines is read again from the start by a cursor that takes sign, mantissa
 * and exponent in that order. Both ways keep the value as an integer times 10^scale, so moving the
 * point or dropping a digit changes only the scale.
 */
#include "numbers/decimal_scan.h"

#include <algorithm>
#include <cstring>

#include "numbers/characters.h"

namespace quorbel {

void DecimalScan::add_digit(int digit, bool behind_point) {
  has_digits = true;
  if (kept == 0 && digit == 0) {  // a leading zero only places the point
    if (behind_point) --scale;
    return;
  }
  // "7.15" ends as digits 715 and scale -2; "0.05" as 5 and -2, its zeros never counting as kept.
  if (kept < kKeptDigits) {
    digits = digits * 10 + static_cast<std::uint64_t>(digit);
    ++kept;
    if (behind_point) --scale;
    return;
  }
  dropped_nonzero = dropped_nonzero || digit != 0;
  // A dropped digit in front of the point still makes the number ten times larger; behind the
  // point it changes no power.
  if (!behind_point) ++scale;
}

namespace {

bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

constexpr std::uint64_t kOnes = 0x0101010101010101U;

// True when each of the eight bytes is a digit: its high nibble 3, and still 3 with 6
// added to the byte (':' and above carry into it).
bool all_digits(std::uint64_t word) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0U;
  // ':' is 0x3A and becomes 0x40, so its nibble turns to 4. A byte from 0xFA up carries into its
  // neighbour, but its own high nibble F already fails the test.
  return ((word & kHighNibbles) | (((word + kOnes * 6) & kHighNibbles) >> 4)) == kOnes * 0x33;
}

class Cursor {
 public:
  Cursor(std::string_view text, Blanks blanks) : text_(text), blanks_(blanks) {}
  // The next character, blanks passed over where they may stand inside the number.
  char peek() {
    if (blanks_ == Blanks::inside) {
      while (at_ < text_.size() && is_blank(text_[at_])) ++at_;
    }
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  // Steps over one character, so peek() must come first to bring the cursor past blanks.
  void take() { ++at_; }
  std::size_t at() const { return at_; }
  // Digits beyond the kept ones only count, and may run to thousands: eight at a time.
  void pass_dropped_digits(DecimalScan& number) {
    const std::size_t start = at_;
    bool nonzero = false;
    for (std::uint64_t word = 0; at_ + sizeof word <= text_.size(); at_ += sizeof word) {
      std::memcpy(&word, text_.data() + at_, sizeof word);
      if (!all_digits(word)) break;
      nonzero = nonzero || word != kOnes * '0';
    }
    // Finishes the tail, or the digits in front of the byte that stopped the eight-byte loop.
    // Blanks are not passed here: take_mantissa peeks past them and calls again.
    for (; at_ < text_.size() && is_digit(text_[at_]); ++at_)
      nonzero = nonzero || text_[at_] != '0';
    number.dropped_nonzero = number.dropped_nonzero || nonzero;
    if (!number.has_point) number.scale += static_cast<std::int64_t>(at_ - start);
  }

 private:
  std::string_view text_;
  Blanks blanks_;
  std::size_t at_ = 0;
};

bool take_sign(Cursor& cursor) {
  const char c = cursor.peek();
  if (c == '+' || c == '-') cursor.take();
  return c == '-';
}

void take_mantissa(Cursor& cursor, DecimalScan& number) {
  for (char c = cursor.peek();; c = cursor.peek()) {
    if (is_digit(c) && number.kept == kKeptDigits) {
      cursor.pass_dropped_digits(number);
      // The digits are already consumed, at least the one just peeked, so take() must not run.
      continue;
    }
    if (is_digit(c)) {
      number.add_digit(c - '0', number.has_point);
    } else if (c == '.' && !number.has_point) {
      number.has_point = true;
    } else {
      return;
    }
    cursor.take();
  }
}

void take_exponent(Cursor& cursor, DecimalScan& number) {
  if (!is_exponent_letter(cursor.peek())) return;
  // Noted after peek() has passed blanks and before take(), so it is the letter's own place.
  number.exponent_at = cursor.at();
  cursor.take();
  const bool negative = take_sign(cursor);
  std::int64_t value = 0;
  for (char c = cursor.peek(); is_digit(c); c = cursor.peek()) {
    // Capped at every step: at most 10^18 + 9 is ever formed, which fits 64 bits.
    value = std::min(value * 10 + (c - '0'), kExponentLimit);
    number.exponent_has_digits = true;
    cursor.take();
  }
  number.scale += negative ? -value : value;
}

}  // namespace

std::optional<ShortDecimal> scan_short_decimal(std::string_view text) {
  ShortDecimal number;
  std::size_t at = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    number.has_sign = true;
    number.negative = text[0] == '-';
    at = 1;
  }
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (is_digit(c)) {
      // Zeros in front count too, so this may decline a number the general scan keeps whole.
      if (++number.typed > ShortDecimal::kShortDigits) return std::nullopt;
      number.digits = number.digits * 10 + static_cast<std::uint64_t>(c - '0');
      // Subtracts 1 once the point has been seen, otherwise 0.
      number.scale -= number.has_point;
    } else if (c == '.' && !number.has_point) {
      number.has_point = true;
    } else if (is_blank(c) || is_exponent_letter(c)) {
      return std::nullopt;
    } else {
      break;
    }
  }
  number.end = at;
  return number;
}

// Without digits dropped, the kept ones are those from the first that is not 0.
DecimalScan ShortDecimal::scan() const {
  DecimalScan number;
  number.negative = negative;
  number.has_sign = has_sign;
  number.has_point = has_point;
  number.has_digits = typed > 0;
  number.digits = digits;
  for (std::uint64_t left = digits; left != 0; left /= 10) ++number.kept;
  number.scale = scale;
  number.end = end;
  return number;
}

DecimalScan scan_decimal(std::string_view text, Blanks blanks) {
  if (const auto short_scan = scan_short_decimal(text)) return short_scan->scan();
  return scan_decimal_the_long_way(text, blanks);
}

DecimalScan scan_decimal_the_long_way(std::string_view text, Blanks blanks) {
  DecimalScan number;
  Cursor cursor(text, blanks);
  const char sign = cursor.peek();
  number.has_sign = sign == '+' || sign == '-';
  number.negative = take_sign(cursor);
  take_mantissa(cursor, number);
  take_exponent(cursor, number);
  // Called only to move past blanks behind the number, so that `end` covers them when blanks may
  // stand inside.
  cursor.peek();
  number.end = cursor.at();
  return number;
}

}  // namespace quorbel
