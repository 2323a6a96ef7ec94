#include "numbers/entry_units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

#include "numbers/wide.h"

namespace quorbel {

namespace {

// ---------------------------------------------------------------------------
// The decimal number in front of a unit, as typed.

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
// The entry parser ignores these inside a decimal number, so they may stand anywhere in it.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Far beyond every exponent that can matter (the parser stops at 100000), so that a
// shifted exponent reads the same as the one typed.
constexpr std::int64_t kExponentLimit = 1000000;

struct DecimalText {
  char sign = 0;  // 0, '+' or '-'
  std::string whole;
  std::string fraction;
  bool has_point = false;
  char exponent_letter = 0;  // 0 without an exponent
  std::int64_t exponent = 0;
  std::size_t length = 0;  // how much of the text the number takes
  bool has_digits() const { return !whole.empty() || !fraction.empty(); }
};

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  std::size_t at() const { return pos_; }
  void go_to(std::size_t pos) { pos_ = pos; }
  // The next character that is not a blank, without taking it.
  char peek() {
    while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void take() { ++pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

char take_sign(Cursor& cursor) {
  const char c = cursor.peek();
  if (c != '+' && c != '-') return 0;
  cursor.take();
  return c;
}

std::string take_digits(Cursor& cursor) {
  std::string digits;
  while (is_digit(cursor.peek())) {
    digits += cursor.peek();
    cursor.take();
  }
  return digits;
}

// An exponent only when digits follow its letter: otherwise the letter is the unit's.
void take_exponent(Cursor& cursor, DecimalText& number) {
  const std::size_t before = cursor.at();
  const char letter = cursor.peek();
  if (!is_exponent_letter(letter)) return;
  cursor.take();
  const char sign = take_sign(cursor);
  const std::string digits = take_digits(cursor);
  if (digits.empty()) {
    cursor.go_to(before);
    return;
  }
  std::int64_t value = 0;
  for (const char c : digits) value = std::min(value * 10 + (c - '0'), kExponentLimit);
  number.exponent_letter = letter;
  number.exponent = sign == '-' ? -value : value;
}

DecimalText scan_decimal(std::string_view text) {
  DecimalText number;
  Cursor cursor(text);
  number.sign = take_sign(cursor);
  number.whole = take_digits(cursor);
  if (cursor.peek() == '.') {
    cursor.take();
    number.has_point = true;
    number.fraction = take_digits(cursor);
  }
  if (number.has_digits()) take_exponent(cursor, number);
  cursor.peek();
  number.length = cursor.at();
  return number;
}

std::string without_leading_zeros(std::string digits) {
  const std::size_t first = digits.find_first_not_of('0');
  digits.erase(0, first == std::string::npos ? digits.size() : first);
  return digits;
}

std::string without_trailing_zeros(std::string digits) {
  const std::size_t last = digits.find_last_not_of('0');
  digits.erase(last == std::string::npos ? 0 : last + 1);
  return digits;
}

// The digits with the point moved `shift` places to the right, in the plainest spelling:
// the parser reads only the significant digits and where the point stands, so zeros in
// front and behind change nothing it gives.
std::string moved_point(const DecimalText& number, int shift) {
  std::string digits = number.whole + number.fraction;
  std::int64_t point = static_cast<std::int64_t>(number.whole.size()) + shift;
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  const auto split = static_cast<std::size_t>(point);
  if (split > digits.size()) digits.append(split - digits.size(), '0');
  std::string whole = without_leading_zeros(digits.substr(0, split));
  const std::string fraction = without_trailing_zeros(digits.substr(split));
  if (whole.empty()) whole.push_back('0');
  std::string text;
  if (number.sign != 0) text += number.sign;
  text += whole;
  if (!fraction.empty()) text.append(".").append(fraction);
  return text;
}

// With an exponent the digits stay as typed and the exponent takes the shift.
std::string moved_exponent(const DecimalText& number, int shift) {
  std::string text;
  if (number.sign != 0) text += number.sign;
  text += number.whole;
  if (number.has_point) text.append(".").append(number.fraction);
  text += number.exponent_letter;
  text += std::to_string(number.exponent + shift);
  return text;
}

std::string shifted(const DecimalText& number, int shift) {
  return number.exponent_letter != 0 ? moved_exponent(number, shift) : moved_point(number, shift);
}

// ---------------------------------------------------------------------------
// The spellings of units.

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_in_any_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

bool ends_in_any_case(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && same_in_any_case(text.substr(text.size() - end.size()), end);
}

// A prefix of the SI, in the case that tells milli from mega.
struct Prefix {
  std::string_view spelling;
  int power;
  std::string_view name;
};

constexpr std::array kPrefixes{
    Prefix{"", 0, ""},           Prefix{"u", -6, "u"}, Prefix{"\xC2\xB5", -6, "u"},  // micro sign
    Prefix{"\xCE\xBC", -6, "u"},                                                     // Greek mu
    Prefix{"m", -3, "m"},        Prefix{"k", 3, "k"},  Prefix{"K", 3, "k"},
    Prefix{"M", 6, "M"},         Prefix{"G", 9, "G"},
};

const Prefix* find_prefix(std::string_view spelling) {
  const auto* row = std::find_if(kPrefixes.begin(), kPrefixes.end(),
                                 [spelling](const Prefix& p) { return p.spelling == spelling; });
  return row == kPrefixes.end() ? nullptr : row;
}

// The letters of an electrical unit, in any case; the longest spelling first.
constexpr std::array<std::string_view, 1> kVolts{"V"};
constexpr std::array<std::string_view, 1> kAmps{"A"};
constexpr std::array<std::string_view, 1> kWatts{"W"};
constexpr std::array<std::string_view, 4> kOhms{"ohms", "ohm", "\xCE\xA9", "R"};  // Ω

// Hertz, in any case, with the power of ten from megahertz; and the bare prefixes, whose
// case matters (a millihertz is never meant).
struct FrequencySpelling {
  std::string_view spelling;
  bool any_case;
  int power;
  std::string_view name;
};

constexpr std::array kFrequencySpellings{
    FrequencySpelling{"hz", true, -6, "Hz"},  FrequencySpelling{"khz", true, -3, "kHz"},
    FrequencySpelling{"mhz", true, 0, "MHz"}, FrequencySpelling{"ghz", true, 3, "GHz"},
    FrequencySpelling{"k", false, -3, "kHz"}, FrequencySpelling{"K", false, -3, "kHz"},
    FrequencySpelling{"M", false, 0, "MHz"},  FrequencySpelling{"G", false, 3, "GHz"},
};

// A length unit and how many ten-thousandths of a metre it is, so every change of unit
// is a ratio of integers.
struct LengthUnit {
  std::string_view spelling;  // in any case
  std::uint32_t tenth_millimetres;
  std::string_view name;
};

constexpr LengthUnit kFoot{"ft", 3048, "ft"};
constexpr LengthUnit kInch{"in", 254, "in"};
constexpr LengthUnit kMetre{"m", 10000, "m"};
constexpr LengthUnit kMillimetre{"mm", 10, "mm"};

constexpr std::array kLengthUnits{
    kFoot,
    LengthUnit{"'", 3048, "ft"},
    kInch,
    LengthUnit{"\"", 254, "in"},
    kMetre,
    LengthUnit{"cm", 100, "cm"},
    kMillimetre,
    LengthUnit{"km", 10000000, "km"},
    LengthUnit{"mi", 16093440, "mi"},
};

struct QuantityRow {
  Quantity quantity;
  std::span<const std::string_view> electrical_units;  // empty for the others
  std::string_view plain_unit;
  std::string_view units_taken;
};

constexpr std::array kQuantities{
    QuantityRow{Quantity::frequency_mhz,
                {},
                "MHz",
                "Hz, kHz, MHz or GHz (any case), or k, M or G after the number"},
    QuantityRow{Quantity::resistance_ohm, kOhms, "ohm",
                "ohm, R or \xCE\xA9 with u, m, k, M or G before it, or the prefix or R in "
                "place of the point (4k7, 2M2, 4R7, R47)"},
    QuantityRow{Quantity::voltage, kVolts, "V", "V with u, m, k, M or G before it (500mV)"},
    QuantityRow{Quantity::current, kAmps, "A", "A with u, m, k, M or G before it (250mA)"},
    QuantityRow{Quantity::power, kWatts, "W", "W with u, m, k, M or G before it (1.5kW)"},
    QuantityRow{Quantity::length_feet, {}, "ft", "ft ('), in (\"), m, cm, mm, km or mi"},
    QuantityRow{Quantity::length_inches, {}, "in", "in (\"), ft ('), mm, cm, m, km or mi"},
    QuantityRow{Quantity::count, {}, "", "a plain number, no unit"},
    QuantityRow{Quantity::name, {}, "", "one of the names listed"},
};

const QuantityRow& row_of(Quantity quantity) {
  return *std::find_if(kQuantities.begin(), kQuantities.end(),
                       [quantity](const QuantityRow& row) { return row.quantity == quantity; });
}

bool is_length(Quantity quantity) {
  return quantity == Quantity::length_feet || quantity == Quantity::length_inches;
}

// ---------------------------------------------------------------------------
// Readings.

UnitReading plain(std::string_view entry, Quantity quantity) {
  return {UnitReading::Kind::plain,
          std::string(entry),
          {},
          std::string(row_of(quantity).plain_unit),
          {}};
}

UnitReading shifted_reading(const DecimalText& number, int shift, std::string_view name) {
  return {UnitReading::Kind::shifted, shifted(number, shift), {}, std::string(name), {}};
}

UnitReading refused(std::string_view unit, Quantity quantity) {
  std::string reason = "\"";
  reason.append(unit).append("\" is not a unit of this entry, which takes ");
  reason.append(row_of(quantity).units_taken);
  return {UnitReading::Kind::refused, {}, {}, {}, reason};
}

UnitRatio ratio_between(const LengthUnit& from, const LengthUnit& to) {
  const std::uint32_t common = std::gcd(from.tenth_millimetres, to.tenth_millimetres);
  return {from.tenth_millimetres / common, to.tenth_millimetres / common};
}

UnitReading length_reading(std::string text, const LengthUnit& from, Quantity quantity) {
  const LengthUnit& to = quantity == Quantity::length_feet ? kFoot : kInch;
  return {UnitReading::Kind::converted,
          std::move(text),
          ratio_between(from, to),
          std::string(from.name),
          {}};
}

std::optional<UnitReading> read_frequency(const DecimalText& number, std::string_view unit) {
  for (const FrequencySpelling& row : kFrequencySpellings) {
    const bool same = row.any_case ? same_in_any_case(unit, row.spelling) : unit == row.spelling;
    if (same) return shifted_reading(number, row.power, row.name);
  }
  return std::nullopt;
}

// A prefix, then the unit or nothing: 500mV, 500m, 1.5kW, 47R, 4.7kohm.
std::optional<UnitReading> read_electrical(const DecimalText& number, std::string_view unit,
                                           const QuantityRow& row) {
  std::string_view prefix = unit;
  std::string_view unit_name = row.plain_unit;
  for (const std::string_view letters : row.electrical_units) {
    if (ends_in_any_case(unit, letters)) {
      prefix = unit.substr(0, unit.size() - letters.size());
      break;
    }
  }
  const Prefix* found = find_prefix(prefix);
  if (found == nullptr) return std::nullopt;
  return shifted_reading(number, found->power, std::string(found->name).append(unit_name));
}

std::optional<UnitReading> read_length(const DecimalText& number, std::string_view unit,
                                       Quantity quantity) {
  for (const LengthUnit& from : kLengthUnits) {
    if (!same_in_any_case(unit, from.spelling)) continue;
    const UnitReading reading = length_reading(shifted(number, 0), from, quantity);
    if (reading.ratio.numerator != reading.ratio.denominator) return reading;
    return shifted_reading(number, 0, from.name);  // the entry's own unit
  }
  return std::nullopt;
}

// The letter in place of the point: 4k7, 4K7, 2M2, 4R7, R47, 1m5, then ohm or nothing.
constexpr std::array<Prefix, 8> kPointLetters{{
    {"R", 0, ""},
    {"r", 0, ""},
    {"k", 3, "k"},
    {"K", 3, "k"},
    {"M", 6, "M"},
    {"G", 9, "G"},
    {"m", -3, "m"},
    {"u", -6, "u"},
}};

std::optional<UnitReading> read_point_letter(const DecimalText& number, std::string_view unit) {
  if (number.has_point || number.exponent_letter != 0) return std::nullopt;
  for (const Prefix& letter : kPointLetters) {
    if (!unit.starts_with(letter.spelling)) continue;
    std::string_view rest = unit.substr(letter.spelling.size());
    const auto digits_end = std::min(rest.find_first_not_of("0123456789"), rest.size());
    const std::string_view fraction = rest.substr(0, digits_end);
    rest.remove_prefix(digits_end);
    const bool unit_fits = rest.empty() || same_in_any_case(rest, "ohm") ||
                           same_in_any_case(rest, "ohms") || rest == "\xCE\xA9";
    if (!unit_fits || (number.whole.empty() && fraction.empty())) return std::nullopt;
    DecimalText moved = number;
    moved.has_point = true;
    moved.fraction = std::string(fraction);
    return shifted_reading(moved, letter.power, std::string(letter.name).append("ohm"));
  }
  return std::nullopt;
}

std::optional<UnitReading> read_unit(const DecimalText& number, std::string_view unit,
                                     Quantity quantity) {
  const QuantityRow& row = row_of(quantity);
  if (quantity == Quantity::resistance_ohm) {
    if (auto reading = read_point_letter(number, unit)) return reading;
  }
  if (!number.has_digits()) return std::nullopt;
  if (quantity == Quantity::frequency_mhz) return read_frequency(number, unit);
  if (!row.electrical_units.empty()) return read_electrical(number, unit, row);
  if (is_length(quantity)) return read_length(number, unit, quantity);
  return std::nullopt;
}

// Letters (and the foot and inch marks, the micro and ohm signs) after a number are a unit
// to refuse by name (7.15ft for a frequency, 20t); other text behind a number (1.2.3,
// 12.5%, a control character) is the parser's to judge.
bool looks_like_unit(std::string_view unit) {
  constexpr std::array<std::string_view, 3> kSigns{"\xC2\xB5", "\xCE\xBC", "\xCE\xA9"};
  if (unit.empty() || is_digit(unit.front())) return false;
  while (!unit.empty()) {
    const auto* sign = std::find_if(kSigns.begin(), kSigns.end(),
                                    [unit](std::string_view s) { return unit.starts_with(s); });
    const char c = unit.front();
    const bool plain = is_digit(c) || (lower(c) >= 'a' && lower(c) <= 'z') || c == '\'' || c == '"';
    if (sign == kSigns.end() && !plain) return false;
    unit.remove_prefix(sign == kSigns.end() ? 1 : sign->size());
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

UnitReading plain_length_in_metres(std::string_view entry, Quantity quantity) {
  return length_reading(std::string(entry),
                        quantity == Quantity::length_feet ? kMetre : kMillimetre, quantity);
}

}  // namespace

std::string shift_decimal_point(std::string_view number, int shift) {
  return shifted(scan_decimal(number), shift);
}

std::optional<std::uint32_t> tenth_millimetres_in(std::string_view unit) {
  for (const LengthUnit& row : kLengthUnits) {
    if (same_in_any_case(unit, row.spelling)) return row.tenth_millimetres;
  }
  return std::nullopt;
}

std::string_view units_taken(Quantity quantity) {
  return row_of(quantity).units_taken;
}

bool letter_in_place_of_point(std::string_view entry) {
  const std::string_view text = trimmed(entry);
  const DecimalText number = scan_decimal(text);
  const std::string_view unit = text.substr(number.length);
  return unit.size() > 1 && is_digit(unit[1]) && read_point_letter(number, unit).has_value();
}

UnitReading read_units(std::string_view entry, Quantity quantity, bool metres) {
  if (parse_number_entry(entry).value) {
    return metres && is_length(quantity) ? plain_length_in_metres(entry, quantity)
                                         : plain(entry, quantity);
  }
  const std::string_view text = trimmed(entry);
  const DecimalText number = scan_decimal(text);
  const std::string_view unit = text.substr(number.length);
  if (unit.empty()) return plain(entry, quantity);
  if (auto reading = read_unit(number, unit, quantity)) return *reading;
  // Not a number with a unit behind it: the parser says what is wrong with it.
  if (!number.has_digits() || !looks_like_unit(unit)) return plain(entry, quantity);
  return refused(unit, quantity);
}

UnitEntry parse_unit_entry(std::string_view entry, Quantity quantity, bool metres) {
  // A plain number, as most entries of a long table are: read once, nothing copied.
  if (!(metres && is_length(quantity))) {
    EntryResult<Single> plain_number = parse_number_entry(entry);
    if (plain_number.value) {
      return {std::move(plain_number), {}, std::string(row_of(quantity).plain_unit)};
    }
  }
  UnitReading reading = read_units(entry, quantity, metres);
  UnitEntry result;
  result.read_in = std::move(reading.read_in);
  if (reading.kind == UnitReading::Kind::refused) {
    result.refusal = std::move(reading.reason);
    return result;
  }
  result.number = parse_number_entry(reading.text);
  if (reading.kind != UnitReading::Kind::converted || !result.number.value) return result;
  // Exact: 24 bits times a numerator below 2^25; the division rounds once.
  Wide value = wide(*result.number.value) * Wide::from_int(reading.ratio.numerator);
  if (reading.ratio.denominator != 1) value = value / Wide::from_int(reading.ratio.denominator);
  const Single stored = value.to_single();
  if (std::isinf(stored)) {
    result.number = {std::nullopt, EntryMessage::overflow};
  } else {
    result.number = {stored};
  }
  return result;
}

}  // namespace quorbel
