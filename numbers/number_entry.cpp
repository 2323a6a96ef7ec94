#include "numbers/number_entry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "numbers/big_uint.h"
#include "numbers/characters.h"
#include "numbers/decimal_scan.h"
#include "numbers/error_text.h"
#include "numbers/u128.h"
#include "numbers/wide.h"

namespace quorbel {

std::string_view entry_message_text(EntryMessage message) {
  return message == EntryMessage::none ? std::string_view{} : error_text(static_cast<int>(message));
}

namespace {

// ---------------------------------------------------------------------------
// Exact decimal to binary. Integer arithmetic and the software Wide, so that every
// host gives the same bits, whatever its long double or its floating-point unit does.

// Wide enough for 18 digits times 10^38, and for the scaled quotients by 5^63.
using Exact = BigUint<10>;

// The Wide nearest to (magnitude + a fraction that is not zero when `inexact`) * 2^exponent.
Wide nearest_wide(const Exact& magnitude, int exponent, bool inexact) {
  const int dropped = std::max(0, magnitude.bit_length() - 128);
  return Wide::nearest(false, magnitude.bits_from(dropped + 64), magnitude.bits_from(dropped),
                       exponent + dropped, inexact || magnitude.any_below(dropped));
}

// The common short decimals in 128 bits: digits < 10^18 < 2^60, so digits * 10^19 fits;
// and 5^26 < 2^61, so digits moved up to bit 126 leave a quotient of at least 66 bits,
// more than the 64 kept and the rounding bit, with the remainder telling the rest. The
// nearest Wide is then the same as the long way's.
template <std::size_t Count>
constexpr std::array<std::uint64_t, Count> powers_of(std::uint64_t base) {
  std::array<std::uint64_t, Count> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < Count; ++i) powers[i] = powers[i - 1] * base;
  return powers;
}
constexpr auto kFive = powers_of<27>(5);  // up to 5^26
constexpr auto kTen = powers_of<20>(10);  // up to 10^19
static_assert(std::bit_width(kFive.back()) <= 61 && kTen.back() / 10 == kTen[18]);

std::optional<Wide> short_decimal_to_extended(std::uint64_t digits, int scale) {
  if (scale >= 0 && scale < static_cast<int>(kTen.size())) {
    const U128 product = U128{digits} * kTen[static_cast<std::size_t>(scale)];
    return Wide::nearest(false, static_cast<std::uint64_t>(product >> 64),
                         static_cast<std::uint64_t>(product), 0, false);
  }
  if (scale >= 0 || -scale >= static_cast<int>(kFive.size())) return std::nullopt;
  const int shift = 127 - static_cast<int>(std::bit_width(digits));
  const U128 numerator = U128{digits} << shift;
  const std::uint64_t divisor = kFive[static_cast<std::size_t>(-scale)];
  const U128 quotient = numerator / divisor;
  return Wide::nearest(false, static_cast<std::uint64_t>(quotient >> 64),
                       static_cast<std::uint64_t>(quotient), scale - shift,
                       numerator % divisor != 0);
}

// digits * 10^scale, rounded once to the extended format. The caller keeps the value
// within 1E-47 .. 1E39, where the extended exponent range is never reached.
Wide decimal_to_extended(std::uint64_t digits, int scale) {
  if (const auto short_way = short_decimal_to_extended(digits, scale)) return *short_way;
  Exact numerator(digits);
  if (scale >= 0) {
    for (int i = 0; i < scale; ++i) numerator.multiply(10);
    return nearest_wide(numerator, 0, false);
  }
  // digits / 10^k = digits / 5^k * 2^-k; scale the numerator so that the quotient has
  // more bits than the extended significand plus a rounding bit.
  constexpr int kExtendedPrecision = 64;
  Exact divisor(1);
  for (int i = 0; i < -scale; ++i) divisor.multiply(5);
  const int shift =
      std::max(0, kExtendedPrecision + 3 + divisor.bit_length() - numerator.bit_length());
  numerator.shift_left(shift);
  if (divisor.bit_length() <= 32) {  // up to 5^13: the common short fractions
    const bool inexact = numerator.divide(static_cast<std::uint32_t>(divisor.bits_from(0))) != 0;
    return nearest_wide(numerator, scale - shift, inexact);
  }
  Exact remainder;
  const Exact quotient = Exact::quotient(numerator, divisor, remainder);
  return nearest_wide(quotient, scale - shift, !remainder.is_zero());
}

// Never negative zero: an entry that rounds to zero reads as plain 0.
Single with_sign(bool negative, Single magnitude) {
  return negative && magnitude != 0 ? -magnitude : magnitude;
}

// The long way: the extended format, then the double, then the Single, each rounded.
std::optional<Single> single_by_three_roundings(std::uint64_t digits, int scale) {
  const double as_double = decimal_to_extended(digits, scale).to_double();
  if (std::isinf(as_double)) return std::nullopt;
  const Single as_single = Wide::from_double(as_double).to_single();
  if (std::isinf(as_single)) return std::nullopt;
  return as_single;
}

// ---------------------------------------------------------------------------
// The short way for the common entries: fewer than 2^24 digits, a scale of -7 .. 8.
//
// Why one rounding gives what the three give. Let x = digits * 10^scale.
// - scale >= 0: x < 2^24 * 10^8 < 2^53 is an integer that the extended format and the
//   double hold exactly, so only the last rounding acts.
// - scale = -k, 1 <= k <= 7: let 2^e <= x < 2^(e+1), e <= 23. The extended rounding moves
//   x by at most 2^(e-64) and the double's by at most 2^(e-52) more: the double D lies
//   within 2^(e-51) of x. Every Single midpoint M near x is a multiple of 2^(e-25), and
//   x - M = (digits * 2^(25-e) - (M / 2^(e-25)) * 10^k) * 2^(e-25) / 10^k, whose first
//   factor is a whole number; it is not zero, since x = M would give x 25 significant
//   bits, and x has at most the 24 of its digits when it is a binary fraction at all.
//   So |x - M| >= 2^(e-25) / 10^k > 2^(e-51) (10^7 < 2^26): no midpoint lies between x and
//   D nor on D, and the Single nearest D is the Single nearest x.
constexpr std::uint64_t kShortDigits = std::uint64_t{1} << 24;
constexpr int kShortestScale = -7;
constexpr int kLongestScale = 8;

// numerator / 10^places: a division by a constant, which the compiler makes a product.
template <std::size_t places>
Single single_over_power_of_ten(std::uint64_t numerator, int exponent) {
  constexpr std::uint64_t kDivisor = kTen[places];
  return nearest_single(numerator / kDivisor, exponent, numerator % kDivisor != 0);
}

template <std::size_t... places>
constexpr auto over_powers_of_ten(std::index_sequence<places...>) {
  return std::array{&single_over_power_of_ten<places + 1>...};
}
constexpr auto kOverPowerOfTen =
    over_powers_of_ten(std::make_index_sequence<static_cast<std::size_t>(-kShortestScale)>());

Single short_single(std::uint64_t digits, int scale) {
  if (scale >= 0) return nearest_single(digits * kTen[static_cast<std::size_t>(scale)], 0, false);
  // digits moved up to the top bit leave a quotient of at least 40 bits.
  const int shift = std::countl_zero(digits);
  return kOverPowerOfTen[static_cast<std::size_t>(-scale - 1)](digits << shift, -shift);
}

bool takes_short_way(std::uint64_t digits, std::int64_t scale) {
  return digits < kShortDigits && scale >= kShortestScale && scale <= kLongestScale;
}

}  // namespace

std::optional<Single> single_from_decimal(const DecimalScan& field, int shift) {
  const std::int64_t scale = field.scale + shift;
  if (field.digits != 0 && takes_short_way(field.digits, scale)) {
    return with_sign(field.negative, short_single(field.digits, static_cast<int>(scale)));
  }
  return single_from_decimal_the_long_way(field, shift);
}

Single single_from_digits(std::uint64_t digits, std::int64_t scale, bool negative) {
  if (digits != 0 && takes_short_way(digits, scale)) {
    return with_sign(negative, short_single(digits, static_cast<int>(scale)));
  }
  ShortDecimal number;
  number.digits = digits;
  number.scale = scale;
  number.negative = negative;
  const std::optional<Single> value = single_from_decimal_the_long_way(number.scan());
  return value ? *value : with_sign(negative, std::numeric_limits<Single>::infinity());
}

// Empty on overflow. Outside 1E-47 .. 1E39 the outcome no longer depends on the digits:
// below, every step rounds to zero; above, the Single range is exceeded.
std::optional<Single> single_from_decimal_the_long_way(const DecimalScan& field, int shift) {
  if (field.digits == 0) return Single{0};
  const std::int64_t leading_power = field.leading_power() + shift;
  if (leading_power >= kOverflowPower) return std::nullopt;
  if (leading_power <= kUnderflowPower) return Single{0};
  const auto magnitude =
      single_by_three_roundings(field.digits, static_cast<int>(field.scale + shift));
  if (!magnitude) return std::nullopt;
  return with_sign(field.negative, *magnitude);
}

namespace {

// ---------------------------------------------------------------------------
// Scanning.

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[pos_]; }
  void advance() { ++pos_; }
  void skip(bool (*is_blank)(char)) {
    while (!at_end() && is_blank(text_[pos_])) ++pos_;
  }
  std::string_view rest() const { return text_.substr(pos_); }
  void advance(std::size_t count) { pos_ += count; }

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
  // Any 32-bit integer stays well inside the Single range.
  return finish_number(scanner, Wide::from_int(value).to_single(), NumberShape{value});
}

// ---------------------------------------------------------------------------
// Decimal numbers.

NumberShape decimal_shape(const DecimalScan& field) {
  // Without point and exponent the scale is the count of dropped digits: any makes the
  // number at least 1E18, too large for every integer type character.
  if (field.has_point || field.has_exponent() || field.scale != 0) return {};
  const auto magnitude = static_cast<std::int64_t>(field.digits);
  return {field.negative ? -magnitude : magnitude};
}

EntryResult<Single> parse_decimal_number(Scanner& scanner) {
  const DecimalScan field = scan_decimal(scanner.rest(), Blanks::inside);
  scanner.advance(field.end);
  const auto value = single_from_decimal(field);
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

std::optional<std::string_view> text_of_entry(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || line[start] == '\n'))
    ++start;
  const std::string_view rest = line.substr(start);
  if (!rest.empty() && rest.front() == '"') {
    const std::string_view inside = rest.substr(1);
    const std::size_t close = inside.find('"');
    if (close == std::string_view::npos) return inside;
    if (inside.find_first_not_of(" \t\n", close + 1) != std::string_view::npos) return std::nullopt;
    return inside.substr(0, close);
  }
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  const std::size_t end = rest.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : rest.substr(0, end + 1);
}

EntryResult<std::string> parse_text_entry(std::string_view line) {
  const std::optional<std::string_view> text = text_of_entry(line);
  if (!text) return {};
  return {std::string(*text)};
}

std::string_view entry_refusal_reason(EntryMessage message) {
  switch (message) {
    case EntryMessage::overflow:
      return "overflow";
    case EntryMessage::type_mismatch:
      return "type mismatch";
    case EntryMessage::none:
      break;
  }
  return "not a number";
}

}  // namespace quorbel
