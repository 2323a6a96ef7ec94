#include "numbers/number_entry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace quorbel {

std::string_view entry_message_text(EntryMessage message) {
  switch (message) {
    case EntryMessage::overflow:
      return "Overflow";
    case EntryMessage::type_mismatch:
      return "Type mismatch";
    case EntryMessage::none:
      break;
  }
  return "";
}

namespace {

// ---------------------------------------------------------------------------
// Exact binary rounding. All of it is integer arithmetic so that every host gives the
// same bits, whatever its long double or its floating-point unit does.

// value = significand * 2^exponent
struct Binary {
  std::uint64_t significand = 0;
  int exponent = 0;
};

struct BinaryFormat {
  int precision;     // significand bits
  int min_exponent;  // exponent of the least denormal
  int max_top;       // exponent of the leading bit of the largest finite value
};

constexpr BinaryFormat kExtended{64, -16445, 16383};
constexpr BinaryFormat kDouble{53, -1074, 1023};
constexpr BinaryFormat kFloat{24, -149, 127};

int bit_length(std::uint64_t v) {
  return static_cast<int>(std::bit_width(v));
}

// Nearest, ties to even, with gradual underflow; empty when the result leaves the range.
std::optional<Binary> round_to(Binary x, const BinaryFormat& format) {
  if (x.significand == 0) return Binary{};
  const int length = bit_length(x.significand);
  const int drop = std::max(length - format.precision, format.min_exponent - x.exponent);
  Binary result = x;
  if (drop > 64) {
    return Binary{};  // below half the least denormal
  }
  if (drop > 0) {
    const std::uint64_t kept = drop == 64 ? 0 : x.significand >> drop;
    const bool round_bit = (x.significand >> (drop - 1)) & 1U;
    const std::uint64_t below_mask = (std::uint64_t{1} << (drop - 1)) - 1;
    const bool sticky = (x.significand & below_mask) != 0;
    const bool up = round_bit && (sticky || (kept & 1U) != 0);
    result = Binary{kept + (up ? 1U : 0U), x.exponent + drop};
  }
  if (result.significand == 0) return Binary{};
  if (bit_length(result.significand) - 1 + result.exponent > format.max_top) return std::nullopt;
  return result;
}

std::uint32_t float_bits(Binary x) {
  if (x.significand == 0) return 0;
  const int length = bit_length(x.significand);
  const int top = length - 1 + x.exponent;
  if (top < -126) {  // denormal: the significand is the fraction field as it stands
    return static_cast<std::uint32_t>(x.significand << (x.exponent + 149));
  }
  const std::uint64_t aligned =
      length > 24 ? x.significand >> (length - 24) : x.significand << (24 - length);
  const auto biased = static_cast<std::uint32_t>(top + 127);
  return (biased << 23) | (static_cast<std::uint32_t>(aligned) & 0x7FFFFFU);
}

// A rounded magnitude becomes a Single; never negative zero.
Single make_single(bool negative, Binary magnitude) {
  std::uint32_t bits = float_bits(magnitude);
  if (negative && bits != 0) bits |= 0x80000000U;
  return std::bit_cast<Single>(bits);
}

// Fixed-size unsigned integer, just large enough for the decimal window below.
class BigUint {
 public:
  static constexpr int kLimbs = 10;

  explicit BigUint(std::uint64_t v = 0) {
    limbs_[0] = static_cast<std::uint32_t>(v);
    limbs_[1] = static_cast<std::uint32_t>(v >> 32);
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }

  void shift_left(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const int from = i - whole;
      std::uint64_t v = from >= 0 ? std::uint64_t{limbs_[from]} << part : 0;
      if (part != 0 && from - 1 >= 0) v |= limbs_[from - 1] >> (32 - part);
      limbs_[i] = static_cast<std::uint32_t>(v);
    }
  }

  int bit_length() const {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (limbs_[i] != 0) return i * 32 + static_cast<int>(std::bit_width(limbs_[i]));
    }
    return 0;
  }

  bool bit(int index) const { return (limbs_[index / 32] >> (index % 32)) & 1U; }

  bool any_below(int index) const {
    for (int i = 0; i < index / 32; ++i) {
      if (limbs_[i] != 0) return true;
    }
    const std::uint32_t mask = (std::uint32_t{1} << (index % 32)) - 1;
    return (limbs_[index / 32] & mask) != 0;
  }

  bool is_zero() const { return bit_length() == 0; }

  // The 64 bits from `index` (not negative) upward.
  std::uint64_t bits_from(int index) const {
    const int limb = index / 32;
    const int shift = index % 32;
    const auto at = [&](int i) -> std::uint64_t { return i < kLimbs ? limbs_[i] : 0; };
    const std::uint64_t low = at(limb) | (at(limb + 1) << 32);
    return shift == 0 ? low : (low >> shift) | (at(limb + 2) << (64 - shift));
  }

  // Divides in place by a divisor of one limb, limb by limb; returns the remainder.
  std::uint32_t divide_by_limb(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const std::uint64_t current = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      rest = current % divisor;
    }
    return static_cast<std::uint32_t>(rest);
  }

  std::uint32_t low_limb() const { return limbs_[0]; }

  void set_bit(int index) { limbs_[index / 32] |= std::uint32_t{1} << (index % 32); }

  friend bool operator>=(const BigUint& a, const BigUint& b) {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
    }
    return true;
  }

  void subtract(const BigUint& b) {  // requires *this >= b
    std::int64_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
      std::int64_t d = std::int64_t{limbs_[i]} - b.limbs_[i] - borrow;
      borrow = d < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
  }

  // Long division, one bit at a time: the numbers are small and this is simple to trust.
  static BigUint divide(const BigUint& numerator, const BigUint& divisor, BigUint& remainder) {
    BigUint quotient;
    remainder = BigUint{};
    for (int i = numerator.bit_length() - 1; i >= 0; --i) {
      remainder.shift_left(1);
      if (numerator.bit(i)) remainder.limbs_[0] |= 1U;
      if (remainder >= divisor) {
        remainder.subtract(divisor);
        quotient.set_bit(i);
      }
    }
    return quotient;
  }

 private:
  std::array<std::uint32_t, kLimbs> limbs_{};
};

// value = (quotient + a fraction that is non-zero when `inexact`) * 2^exponent
Binary round_big_to_extended(const BigUint& quotient, bool inexact, int exponent) {
  const int length = quotient.bit_length();
  const int drop = length - kExtended.precision;
  if (drop <= 0) return Binary{quotient.bits_from(0), exponent};  // exact
  std::uint64_t kept = quotient.bits_from(drop);
  const bool round_bit = quotient.bit(drop - 1);
  const bool sticky = inexact || quotient.any_below(drop - 1);
  int result_exponent = exponent + drop;
  if (round_bit && (sticky || (kept & 1U) != 0)) {
    if (++kept == 0) {  // carried out of 64 bits
      kept = std::uint64_t{1} << 63;
      ++result_exponent;
    }
  }
  return Binary{kept, result_exponent};
}

// digits * 10^scale to the extended format, exactly rounded. The caller keeps the value
// within 1E-47 .. 1E39, where the extended exponent range is never reached.
Binary decimal_to_extended(std::uint64_t digits, int scale) {
  BigUint numerator(digits);
  if (scale >= 0) {
    for (int i = 0; i < scale; ++i) numerator.multiply(10);
    return round_big_to_extended(numerator, false, 0);
  }
  // digits / 10^k = digits / 5^k * 2^-k; scale the numerator so that the quotient has
  // more bits than the extended significand plus a rounding bit.
  BigUint divisor(1);
  for (int i = 0; i < -scale; ++i) divisor.multiply(5);
  const int shift =
      std::max(0, kExtended.precision + 3 + divisor.bit_length() - numerator.bit_length());
  numerator.shift_left(shift);
  if (divisor.bit_length() <= 32) {  // up to 5^13: the common short fractions
    const bool inexact = numerator.divide_by_limb(divisor.low_limb()) != 0;
    return round_big_to_extended(numerator, inexact, scale - shift);
  }
  BigUint remainder;
  const BigUint quotient = BigUint::divide(numerator, divisor, remainder);
  return round_big_to_extended(quotient, !remainder.is_zero(), scale - shift);
}

// ---------------------------------------------------------------------------
// Scanning.

bool is_line_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
// Inside a decimal number a carriage return is ignored as well.
bool is_number_blank(char c) {
  return is_line_blank(c) || c == '\r';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[pos_]; }
  void advance() { ++pos_; }
  void skip(bool (*is_blank)(char)) {
    while (!at_end() && is_blank(text_[pos_])) ++pos_;
  }
  // The next character of a decimal number, blanks ignored.
  char peek_in_number() {
    skip(is_number_blank);
    return peek();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// What the type characters need to know about the number in front of them.
struct NumberShape {
  std::optional<std::int64_t> integer;  // set when written without point or exponent
};

struct TypeCharacter {
  char symbol;
  bool needs_integer;
  std::int64_t low;
  std::int64_t high;
};

constexpr std::array<TypeCharacter, 4> kTypeCharacters{{
    {'!', false, 0, 0},
    {'#', false, 0, 0},
    {'%', true, -32768, 32767},
    {'&', true, INT32_MIN, INT32_MAX},
}};

bool type_character_fits(const TypeCharacter& type, const NumberShape& shape) {
  if (!type.needs_integer) return true;
  return shape.integer && *shape.integer >= type.low && *shape.integer <= type.high;
}

// The common tail: an optional type character, blanks, then the end of the line.
EntryResult<Single> finish_number(Scanner& scanner, Single value, const NumberShape& shape) {
  const char next = scanner.peek();
  const auto type = std::find_if(kTypeCharacters.begin(), kTypeCharacters.end(),
                                 [next](const TypeCharacter& t) { return t.symbol == next; });
  if (type != kTypeCharacters.end()) {
    if (!type_character_fits(*type, shape)) return {std::nullopt, EntryMessage::type_mismatch};
    scanner.advance();
  }
  scanner.skip(is_line_blank);
  if (!scanner.at_end()) return {};
  return {value};
}

// ---------------------------------------------------------------------------
// "&" numbers.

std::optional<unsigned> digit_in_radix(char c, unsigned radix) {
  unsigned value = 0;
  if (is_digit(c)) {
    value = static_cast<unsigned>(c - '0');
  } else if (radix == 16 && c >= 'A' && c <= 'F') {
    value = static_cast<unsigned>(c - 'A' + 10);
  } else if (radix == 16 && c >= 'a' && c <= 'f') {
    value = static_cast<unsigned>(c - 'a' + 10);
  } else {
    return std::nullopt;
  }
  if (value >= radix) return std::nullopt;
  return value;
}

unsigned read_radix_prefix(Scanner& scanner) {
  const char c = scanner.peek();
  if (c == 'H' || c == 'h') {
    scanner.advance();
    return 16;
  }
  if (c == 'O' || c == 'o') scanner.advance();
  return 8;
}

// The sign is applied to the 32-bit pattern of the digits, and the 16-bit reading is
// chosen by that pattern: "&H-1" is the pattern FFFFFFFF, hence -1 read as 32 bits.
std::int64_t read_as_twos_complement(std::uint32_t pattern) {
  const std::int64_t v = pattern;
  if (pattern <= 0xFFFFU) return v >= 0x8000 ? v - 0x10000 : v;
  return v >= 0x80000000LL ? v - 0x100000000LL : v;
}

EntryResult<Single> parse_based_number(Scanner& scanner) {
  scanner.advance();  // the "&"
  const unsigned radix = read_radix_prefix(scanner);
  bool negative = false;
  if (scanner.peek() == '+' || scanner.peek() == '-') {
    negative = scanner.peek() == '-';
    scanner.advance();
  }
  std::uint64_t magnitude = 0;
  while (const auto digit = digit_in_radix(scanner.peek(), radix)) {
    magnitude = magnitude * radix + *digit;
    if (magnitude > 0xFFFFFFFFU) return {std::nullopt, EntryMessage::overflow};
    scanner.advance();
  }
  auto pattern = static_cast<std::uint32_t>(magnitude);
  if (negative) pattern = 0U - pattern;
  const std::int64_t value = read_as_twos_complement(pattern);
  const auto size = static_cast<std::uint64_t>(value < 0 ? -value : value);
  // Any 32-bit integer stays well inside the Single range, so this cannot fail.
  const Binary rounded = round_to(Binary{size, 0}, kFloat).value_or(Binary{});
  return finish_number(scanner, make_single(value < 0, rounded), NumberShape{value});
}

// ---------------------------------------------------------------------------
// Decimal numbers.

constexpr int kSignificantDigits = 18;
// Far beyond every exponent that can still matter; keeps the sums free of overflow.
constexpr std::int64_t kScaleLimit = 100000;

struct DecimalField {
  bool negative = false;
  bool has_point = false;
  bool has_exponent = false;
  std::uint64_t digits = 0;  // the first significant digits, exactly
  int kept = 0;              // how many of them
  std::int64_t scale = 0;    // the power of ten that `digits` is worth
};

void add_mantissa_digit(DecimalField& field, int digit) {
  if (field.kept == 0 && digit == 0) {  // a leading zero only places the point
    if (field.has_point) --field.scale;
    return;
  }
  if (field.kept < kSignificantDigits) {
    field.digits = field.digits * 10 + static_cast<std::uint64_t>(digit);
    ++field.kept;
    if (field.has_point) --field.scale;
  } else if (!field.has_point) {
    ++field.scale;
  }
  field.scale = std::clamp(field.scale, -kScaleLimit, kScaleLimit);
}

bool take_sign(Scanner& scanner) {
  const char c = scanner.peek_in_number();
  if (c == '+' || c == '-') scanner.advance();
  return c == '-';
}

void read_mantissa(Scanner& scanner, DecimalField& field) {
  for (char c = scanner.peek_in_number(); !scanner.at_end(); c = scanner.peek_in_number()) {
    if (is_digit(c)) {
      add_mantissa_digit(field, c - '0');
    } else if (c == '.' && !field.has_point) {
      field.has_point = true;
    } else {
      break;
    }
    scanner.advance();
  }
}

bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

std::int64_t read_exponent(Scanner& scanner) {
  const bool negative = take_sign(scanner);
  std::int64_t value = 0;
  for (char c = scanner.peek_in_number(); !scanner.at_end() && is_digit(c);
       c = scanner.peek_in_number()) {
    value = std::min(value * 10 + (c - '0'), kScaleLimit);
    scanner.advance();
  }
  return negative ? -value : value;
}

DecimalField read_decimal(Scanner& scanner) {
  DecimalField field;
  field.negative = take_sign(scanner);
  read_mantissa(scanner, field);
  if (is_exponent_letter(scanner.peek_in_number())) {
    scanner.advance();
    field.has_exponent = true;
    field.scale += read_exponent(scanner);
  }
  scanner.skip(is_number_blank);
  return field;
}

// Empty on overflow. Outside 1E-47 .. 1E39 the outcome no longer depends on the digits:
// below, every step rounds to zero; above, the Single range is exceeded.
std::optional<Single> decimal_value(const DecimalField& field) {
  if (field.digits == 0) return Single{0};
  const std::int64_t leading_power = field.scale + field.kept - 1;
  if (leading_power >= 39) return std::nullopt;
  if (leading_power <= -47) return Single{0};
  const Binary extended = decimal_to_extended(field.digits, static_cast<int>(field.scale));
  const auto as_double = round_to(extended, kDouble);
  if (!as_double) return std::nullopt;
  const auto as_single = round_to(*as_double, kFloat);
  if (!as_single) return std::nullopt;
  return make_single(field.negative, *as_single);
}

NumberShape decimal_shape(const DecimalField& field) {
  // Without point and exponent the scale is the count of dropped digits: any makes the
  // number at least 1E18, too large for every integer type character.
  if (field.has_point || field.has_exponent || field.scale != 0) return {};
  const auto magnitude = static_cast<std::int64_t>(field.digits);
  return {field.negative ? -magnitude : magnitude};
}

EntryResult<Single> parse_decimal_number(Scanner& scanner) {
  const DecimalField field = read_decimal(scanner);
  const auto value = decimal_value(field);
  if (!value) return {std::nullopt, EntryMessage::overflow};
  return finish_number(scanner, *value, decimal_shape(field));
}

}  // namespace

EntryResult<Single> parse_number_entry(std::string_view line) {
  Scanner scanner(line);
  scanner.skip(is_line_blank);
  if (!scanner.at_end() && scanner.peek() == '&') return parse_based_number(scanner);
  return parse_decimal_number(scanner);
}

EntryResult<std::string> parse_text_entry(std::string_view line) {
  const std::size_t start = std::min(line.find_first_not_of(" \t\n"), line.size());
  const std::string_view rest = line.substr(start);
  if (!rest.empty() && rest.front() == '"') {
    const std::string_view inside = rest.substr(1);
    const std::size_t close = inside.find('"');
    if (close == std::string_view::npos) return {std::string(inside)};
    if (inside.find_first_not_of(" \t\n", close + 1) != std::string_view::npos) return {};
    return {std::string(inside.substr(0, close))};
  }
  if (rest.find(',') != std::string_view::npos) return {};
  const std::size_t end = rest.find_last_not_of(' ');
  return {
      std::string(end == std::string_view::npos ? std::string_view{} : rest.substr(0, end + 1))};
}

}  // namespace quorbel
