#include "numbers/entry_units.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

#include "numbers/characters.h"
#include "numbers/decimal_scan.h"
#include "numbers/wide.h"

namespace quorbel {

namespace {

// ---------------------------------------------------------------------------
// The number in front of a unit.

// The number read so far and what the unit does to it: a power of ten (a prefix, or
// the entry's own unit), then a ratio (another unit), named in read_in.
struct UnitFound {
  DecimalScan number;
  int shift = 0;
  UnitRatio ratio;
  bool converted = false;
  std::string_view read_in;  // in static storage: no text is built per entry
};

UnitFound shifted_by(const DecimalScan& number, int shift, std::string_view read_in) {
  UnitFound found;
  found.number = number;
  found.shift = shift;
  found.read_in = read_in;
  return found;
}

// The number in front, and the text behind it that may be a unit. An exponent letter
// without digits behind it, or after no digits, is the unit's first letter (5em, E47k).
struct Split {
  DecimalScan number;
  std::string_view unit;
};

Split split_off_unit(std::string_view text, const DecimalScan& scanned) {
  Split split{scanned, {}};
  DecimalScan& number = split.number;
  std::size_t unit_at = number.end;
  if (number.has_exponent() && (!number.exponent_has_digits || !number.has_digits)) {
    unit_at = number.exponent_at;
    number.exponent_at = DecimalScan::kNone;
  }
  split.unit = text.substr(unit_at);
  return split;
}

// The digits of the number with the point moved `shift` places, in the plainest
// spelling; beyond the number field's range, with an exponent (the readers refuse it).
std::string shifted_text(const DecimalScan& number, int shift) {
  std::uint64_t digits = number.digits;
  std::int64_t scale = number.scale + shift;
  if (number.dropped_nonzero) {  // a last digit stands for the dropped ones: no reader keeps it
    digits = digits * 10 + 1;
    --scale;
  }
  for (; digits != 0 && digits % 10 == 0; digits /= 10) ++scale;
  std::string text;
  if (number.has_sign) text.push_back(number.negative ? '-' : '+');
  if (digits == 0) return text.append("0");
  const std::string written = std::to_string(digits);
  const std::int64_t leading = number.leading_power() + shift;
  if (leading >= kOverflowPower || leading <= kUnderflowPower) {
    return text.append(written).append("E").append(std::to_string(scale));
  }
  if (scale >= 0) return text.append(written).append(static_cast<std::size_t>(scale), '0');
  const auto places = static_cast<std::size_t>(-scale);
  if (places >= written.size()) {
    return text.append("0.").append(places - written.size(), '0').append(written);
  }
  const std::size_t whole = written.size() - places;
  return text.append(written, 0, whole).append(".").append(written, whole);
}

// ---------------------------------------------------------------------------
// The spellings of units.

bool same_in_any_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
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

// The letters that may stand in place of the point of a resistance: R for none, and the
// prefixes written with one letter.
constexpr auto kPointLetters = [] {
  std::array<Prefix, 8> letters{Prefix{"R", 0, ""}, Prefix{"r", 0, ""}};
  std::size_t count = 2;
  for (const Prefix& prefix : kPrefixes) {
    if (prefix.spelling.size() == 1) letters[count++] = prefix;
  }
  return letters;
}();

// A prefix and a unit spelled together, once, at compile time ("kohm", "mV").
struct ReadIn {
  std::array<char, 8> chars{};
  std::size_t size = 0;
  constexpr ReadIn() = default;
  constexpr ReadIn(std::string_view prefix, std::string_view unit) {
    for (const char c : prefix) chars[size++] = c;
    for (const char c : unit) chars[size++] = c;
  }
  constexpr std::string_view view() const { return {chars.data(), size}; }
};

// The unit each of them reads in: its prefix before "ohm".
constexpr auto kPointLetterReadIns = [] {
  std::array<ReadIn, kPointLetters.size()> read_ins{};
  for (std::size_t i = 0; i < kPointLetters.size(); ++i) {
    read_ins[i] = ReadIn(kPointLetters[i].name, "ohm");
  }
  return read_ins;
}();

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
  UnitRatio to_feet;  // worked out once, here
  UnitRatio to_inches;
};

constexpr std::uint32_t kFootParts = 3048;
constexpr std::uint32_t kInchParts = 254;

constexpr UnitRatio ratio_between(std::uint32_t from, std::uint32_t to) {
  const std::uint32_t common = std::gcd(from, to);
  return {from / common, to / common};
}

constexpr LengthUnit length_unit(std::string_view spelling, std::uint32_t tenth_millimetres,
                                 std::string_view name) {
  return {spelling, tenth_millimetres, name, ratio_between(tenth_millimetres, kFootParts),
          ratio_between(tenth_millimetres, kInchParts)};
}

constexpr LengthUnit kMetre = length_unit("m", 10000, "m");
constexpr LengthUnit kMillimetre = length_unit("mm", 10, "mm");

constexpr std::array kLengthUnits{
    length_unit("ft", kFootParts, "ft"),
    length_unit("'", kFootParts, "ft"),
    length_unit("in", kInchParts, "in"),
    length_unit("\"", kInchParts, "in"),
    kMetre,
    length_unit("cm", 100, "cm"),
    kMillimetre,
    length_unit("km", 10000000, "km"),
    length_unit("mi", 16093440, "mi"),
};
// The conversion in 64 bits (converted_short) holds for ratios of numbers below 2^25.
static_assert([] {
  constexpr std::uint32_t kLimit = 1U << 25;
  for (const LengthUnit& unit : kLengthUnits) {
    for (const UnitRatio ratio : {unit.to_feet, unit.to_inches}) {
      if (ratio.numerator >= kLimit || ratio.denominator >= kLimit) return false;
    }
  }
  return true;
}());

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

// Each row stands at the place of its quantity.
static_assert([] {
  for (std::size_t i = 0; i < kQuantities.size(); ++i) {
    if (static_cast<std::size_t>(kQuantities[i].quantity) != i) return false;
  }
  return true;
}());

const QuantityRow& row_of(Quantity quantity) {
  return kQuantities[static_cast<std::size_t>(quantity)];
}

// Every prefix before the unit of every quantity, at [prefix][quantity].
constexpr auto kPrefixedReadIns = [] {
  std::array<std::array<ReadIn, kQuantities.size()>, kPrefixes.size()> read_ins{};
  for (std::size_t p = 0; p < kPrefixes.size(); ++p) {
    for (std::size_t q = 0; q < kQuantities.size(); ++q) {
      read_ins[p][q] = ReadIn(kPrefixes[p].name, kQuantities[q].plain_unit);
    }
  }
  return read_ins;
}();

// ---------------------------------------------------------------------------
// Readings.

const FrequencySpelling* frequency_spelling(std::string_view unit) {
  for (const FrequencySpelling& row : kFrequencySpellings) {
    const bool same = row.any_case ? same_in_any_case(unit, row.spelling) : unit == row.spelling;
    if (same) return &row;
  }
  return nullptr;
}

std::optional<UnitFound> read_frequency(const DecimalScan& number, std::string_view unit) {
  const FrequencySpelling* row = frequency_spelling(unit);
  if (row == nullptr) return std::nullopt;
  return shifted_by(number, row->power, row->name);
}

// A prefix, then the unit or nothing: 500mV, 500m, 1.5kW, 47R, 4.7kohm.
std::optional<UnitFound> read_electrical(const DecimalScan& number, std::string_view unit,
                                         const QuantityRow& row) {
  std::string_view prefix = unit;
  for (const std::string_view letters : row.electrical_units) {
    if (ends_in_any_case(unit, letters)) {
      prefix = unit.substr(0, unit.size() - letters.size());
      break;
    }
  }
  const Prefix* found = find_prefix(prefix);
  if (found == nullptr) return std::nullopt;
  const auto prefix_at = static_cast<std::size_t>(found - kPrefixes.data());
  const auto row_at = static_cast<std::size_t>(&row - kQuantities.data());
  return shifted_by(number, found->power, kPrefixedReadIns[prefix_at][row_at].view());
}

UnitFound in_length_unit(const DecimalScan& number, const LengthUnit& from, Quantity quantity) {
  const UnitRatio ratio = quantity == Quantity::length_feet ? from.to_feet : from.to_inches;
  UnitFound found = shifted_by(number, 0, from.name);
  if (ratio.numerator != ratio.denominator) {
    found.ratio = ratio;
    found.converted = true;
  }
  return found;
}

std::optional<UnitFound> read_length(const DecimalScan& number, std::string_view unit,
                                     Quantity quantity) {
  for (const LengthUnit& from : kLengthUnits) {
    if (same_in_any_case(unit, from.spelling)) return in_length_unit(number, from, quantity);
  }
  return std::nullopt;
}

bool is_ohm_unit(std::string_view unit) {
  return unit.empty() || same_in_any_case(unit, "ohm") || same_in_any_case(unit, "ohms") ||
         unit == "\xCE\xA9";
}

// The letter in place of the point: 4k7, 4K7, 2M2, 4R7, R47, 1m5, then ohm or nothing.
std::optional<UnitFound> read_point_letter(const DecimalScan& number, std::string_view unit) {
  if (number.has_point || number.has_exponent()) return std::nullopt;
  for (const Prefix& letter : kPointLetters) {
    if (!unit.starts_with(letter.spelling)) continue;
    std::string_view rest = unit.substr(letter.spelling.size());
    const auto digits_end = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (!is_ohm_unit(rest.substr(digits_end))) return std::nullopt;
    if (!number.has_digits && digits_end == 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(&letter - kPointLetters.data());
    UnitFound found = shifted_by(number, letter.power, kPointLetterReadIns[index].view());
    found.number.has_point = true;
    for (const char c : rest.substr(0, digits_end)) found.number.add_digit(c - '0', true);
    return found;
  }
  return std::nullopt;
}

std::optional<UnitFound> read_unit(const DecimalScan& number, std::string_view unit,
                                   Quantity quantity) {
  const QuantityRow& row = row_of(quantity);
  if (quantity == Quantity::resistance_ohm) {
    if (auto found = read_point_letter(number, unit)) return found;
  }
  if (!number.has_digits) return std::nullopt;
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
    const bool plain =
        is_digit(c) || (ascii_lower(c) >= 'a' && ascii_lower(c) <= 'z') || c == '\'' || c == '"';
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

// What an entry is, from one scan of it.
struct Recognised {
  enum class Kind {
    decimal,  // a plain decimal number
    unit,     // a number with a unit this entry takes
    refused,  // a number with a unit it does not take, or written as no reader takes it
    other,    // for the number field to judge (&H1F, 7.15!, 1.2.3, abc)
  };
  Kind kind = Kind::other;
  UnitFound found;
  std::string_view unit;  // the unit as typed
  std::string reason;     // why it is refused
};

std::string refusal_of(std::string_view unit, Quantity quantity) {
  std::string reason = "\"";
  reason.append(unit).append("\" is not a unit of this entry, which takes ");
  return reason.append(row_of(quantity).units_taken);
}

// A comma where a point belongs (7,15): the number field would only say "not a number".
std::optional<std::string> decimal_comma(std::string_view text, const Split& split) {
  const std::string_view unit = split.unit;
  if (!split.number.has_digits || split.number.has_point || unit.size() < 2 || unit[0] != ',' ||
      !is_digit(unit[1])) {
    return std::nullopt;
  }
  std::string point(text);
  point[text.size() - unit.size()] = '.';
  return "the decimal mark is a point: " + point;
}

// On the command line a dash and a letter is an option, so -R47 cannot be an entry
// there; a table refuses it too, and both take -0R47.
std::optional<std::string> sign_before_letter(const Split& split) {
  if (!split.number.has_sign || split.number.has_digits) return std::nullopt;
  return std::string("a sign needs a digit behind it: write ")
      .append(split.number.negative ? "-0" : "+0")
      .append(split.unit);
}

// A number without a unit: in the entry's own unit, or with --metres in metres or mm.
UnitFound without_unit(const DecimalScan& number, Quantity quantity, bool metres) {
  if (metres && is_length(quantity)) {
    return in_length_unit(number, quantity == Quantity::length_feet ? kMetre : kMillimetre,
                          quantity);
  }
  return shifted_by(number, 0, row_of(quantity).plain_unit);
}

Recognised recognise_after(std::string_view text, const DecimalScan& scanned, Quantity quantity,
                           bool metres) {
  using enum Recognised::Kind;
  if (scanned.end == text.size()) {
    return {decimal, without_unit(scanned, quantity, metres), {}, {}};
  }
  const Split split = split_off_unit(text, scanned);
  if (auto found = read_unit(split.number, split.unit, quantity)) {
    if (auto reason = sign_before_letter(split)) return {refused, *found, split.unit, *reason};
    return {unit, *found, split.unit, {}};
  }
  const UnitFound plain = without_unit(split.number, quantity, metres);
  if (auto reason = decimal_comma(text, split)) return {refused, plain, split.unit, *reason};
  if (split.number.has_digits && looks_like_unit(split.unit)) {
    return {refused, plain, split.unit, refusal_of(split.unit, quantity)};
  }
  return {other, plain, split.unit, {}};
}

Recognised recognise(std::string_view entry, Quantity quantity, bool metres) {
  const std::string_view text = trimmed(entry);
  return recognise_after(text, scan_decimal_the_long_way(text, Blanks::inside), quantity, metres);
}

std::string read_in_of(const UnitFound& found) {
  return std::string(found.read_in);
}

UnitReading reading_of(const Recognised& entry, std::string text) {
  using enum UnitReading::Kind;
  const bool unit = entry.kind == Recognised::Kind::unit;
  const UnitReading::Kind kind = entry.found.converted ? converted : unit ? shifted : plain;
  return {kind, std::move(text), entry.found.ratio, read_in_of(entry.found), {}};
}

// Exact: 24 bits times a numerator below 2^25; the division rounds once.
EntryResult<Single> converted_in_wide(Single value, UnitRatio ratio) {
  Wide product = wide(value) * Wide::from_int(ratio.numerator);
  if (ratio.denominator != 1) product = product / Wide::from_int(ratio.denominator);
  const Single stored = product.to_single();
  if (std::isinf(stored)) return {std::nullopt, EntryMessage::overflow};
  return {stored};
}

// The same in 64 bits, for a normal value and a normal result. Why the Wide's rounding of
// the quotient changes nothing: x = P * 2^a / d with P = mantissa * numerator < 2^49 and
// d < 2^25; let 2^e <= x < 2^(e+1). Every Single midpoint M near x is a multiple of
// 2^(e-25), and x - M is a whole multiple of 2^min(a, e-25) / d, so unless x = M,
// |x - M| >= 2^(e-25) / d > 2^(e-50), or (a < e-25) |x - M| >= 2^a / d > 2^e / P > 2^(e-49).
// The Wide quotient lies within 2^(e-64) of x: never across a midpoint nor on one that x
// is not, so the Single nearest it is the Single nearest x.
std::optional<Single> converted_short(Single value, UnitRatio ratio) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t field = (bits >> 23) & 0xFF;
  if (field == 0 || field == 0xFF) return std::nullopt;
  const std::uint64_t product =
      std::uint64_t{(bits & 0x7FFFFF) | (1U << 23)} * ratio.numerator;  // below 2^49
  const int shift = std::countl_zero(product);
  const std::uint64_t numerator = product << shift;
  const std::uint64_t quotient = numerator / ratio.denominator;  // at least 2^38
  const int exponent = static_cast<int>(field) - 127 - 23 - shift;
  // The leading bit's weight; a result outside the normal range goes the Wide way.
  const int leading = exponent + static_cast<int>(std::bit_width(quotient)) - 1;
  if (leading < -125 || leading > 126) return std::nullopt;
  const Single magnitude = nearest_single(quotient, exponent, numerator % ratio.denominator != 0);
  return (bits >> 31) != 0 ? -magnitude : magnitude;
}

EntryResult<Single> converted_by(Single value, UnitRatio ratio) {
  if (const auto converted = converted_short(value, ratio)) return {*converted};
  return converted_in_wide(value, ratio);
}

EntryResult<Single> overflow_if_empty(std::optional<Single> value) {
  if (!value) return {std::nullopt, EntryMessage::overflow};
  return {*value};
}

EntryResult<Single> value_of(const UnitFound& found) {
  return overflow_if_empty(single_from_decimal(found.number, found.shift));
}

}  // namespace

bool is_length(Quantity quantity) {
  return quantity == Quantity::length_feet || quantity == Quantity::length_inches;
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
  const Split split = split_off_unit(text, scan_decimal(text, Blanks::inside));
  const std::string_view unit = split.unit;
  return unit.size() > 1 && is_digit(unit[1]) && read_point_letter(split.number, unit).has_value();
}

UnitReading read_units_the_long_way(std::string_view entry, Quantity quantity, bool metres) {
  const Recognised recognised = recognise(entry, quantity, metres);
  switch (recognised.kind) {
    case Recognised::Kind::refused:
      return {UnitReading::Kind::refused, {}, {}, {}, recognised.reason};
    case Recognised::Kind::unit:
      return reading_of(recognised, shifted_text(recognised.found.number, recognised.found.shift));
    default:
      return reading_of(recognised, std::string(entry));
  }
}

namespace {

// The common shapes of entries below are read at once, straight into the entry, with no
// text built: a long table reads millions of them.

// A plain number, as most entries of a long table are: nothing more to look at.
bool read_plain(std::string_view text, const DecimalScan& scanned, Quantity quantity, bool metres,
                UnitEntry& entry) {
  if (scanned.end != text.size() || (metres && is_length(quantity))) return false;
  entry.number = overflow_if_empty(single_from_decimal(scanned));
  entry.read_in = row_of(quantity).plain_unit;
  return true;
}

// Where each letter that may stand in place of the point is in kPointLetters, or -1.
constexpr auto kPointLetterAt = [] {
  std::array<int, 256> at{};
  at.fill(-1);
  for (std::size_t i = 0; i < kPointLetters.size(); ++i) {
    at[static_cast<unsigned char>(kPointLetters[i].spelling[0])] = static_cast<int>(i);
  }
  return at;
}();

// 4k7, 47k, 2M2, 47R: the letter where the digits stop, digits or nothing behind it, then
// the end, as the general reading reads it: the number with the digits behind the letter,
// and the letter's place in kPointLetters.
struct PointLetterNumber {
  DecimalScan number;
  std::size_t letter;
};

std::optional<PointLetterNumber> point_letter_number(std::string_view text,
                                                     const DecimalScan& scanned) {
  if (scanned.has_point || scanned.end >= text.size()) return std::nullopt;
  const int letter = kPointLetterAt[static_cast<unsigned char>(text[scanned.end])];
  if (letter < 0) return std::nullopt;
  PointLetterNumber read{scanned, static_cast<std::size_t>(letter)};
  read.number.has_point = true;
  std::size_t at = scanned.end + 1;
  for (; at < text.size() && is_digit(text[at]); ++at) read.number.add_digit(text[at] - '0', true);
  if (at != text.size()) return std::nullopt;
  return read;
}

bool read_point_letter_entry(std::string_view text, const DecimalScan& scanned, UnitEntry& entry) {
  const auto read = point_letter_number(text, scanned);
  if (!read) return false;
  const Prefix& letter = kPointLetters[read->letter];
  entry.number = overflow_if_empty(single_from_decimal(read->number, letter.power));
  entry.read_in = kPointLetterReadIns[read->letter].view();
  return true;
}

// 7150k, 3.05m, 500mV: a unit this entry takes right behind the number, as the general
// reading finds it when there is no exponent to tell from a unit and no lone sign.
bool read_entry_with_unit(std::string_view text, const DecimalScan& scanned, Quantity quantity,
                          UnitEntry& entry) {
  const auto found = read_unit(scanned, text.substr(scanned.end), quantity);
  if (!found) return false;
  entry.number = value_of(*found);
  entry.read_in = found->read_in;
  if (found->converted && entry.number.value) {
    entry.number = converted_by(*entry.number.value, found->ratio);
  }
  return true;
}

// The shapes of long tables once more, from the short scan alone: a plain number, a
// letter in place of the point of a resistance (4k7), a frequency's prefix or unit (7150k).
// The figures stay in registers: a table reads millions of entries.
void set_number(EntryResult<Single>& number, Single value) {
  if (std::isinf(value)) {
    number.message = EntryMessage::overflow;
  } else {
    number.value = value;
  }
}

bool read_short_plain(std::string_view text, const ShortDecimal& number, Quantity quantity,
                      bool metres, UnitEntry& entry) {
  if (number.end != text.size() || (metres && is_length(quantity))) return false;
  set_number(entry.number, single_from_digits(number.digits, number.scale, number.negative));
  entry.read_in = row_of(quantity).plain_unit;
  return true;
}

bool read_short_point_letter(std::string_view text, const ShortDecimal& number, UnitEntry& entry) {
  if (number.has_point) return false;
  const int letter = kPointLetterAt[static_cast<unsigned char>(text[number.end])];
  if (letter < 0) return false;
  std::uint64_t digits = number.digits;
  std::int64_t scale = number.scale;
  int typed = number.typed;
  std::size_t at = number.end + 1;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    if (++typed > ShortDecimal::kShortDigits) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
    --scale;
  }
  if (at != text.size()) return false;
  const auto index = static_cast<std::size_t>(letter);
  set_number(entry.number,
             single_from_digits(digits, scale + kPointLetters[index].power, number.negative));
  entry.read_in = kPointLetterReadIns[index].view();
  return true;
}

bool read_short_frequency(std::string_view text, const ShortDecimal& number, UnitEntry& entry) {
  const FrequencySpelling* row = frequency_spelling(text.substr(number.end));
  if (row == nullptr) return false;
  set_number(entry.number,
             single_from_digits(number.digits, number.scale + row->power, number.negative));
  entry.read_in = row->name;
  return true;
}

bool read_short_entry(std::string_view text, const ShortDecimal& number, Quantity quantity,
                      bool metres, UnitEntry& entry) {
  if (read_short_plain(text, number, quantity, metres, entry)) return true;
  if (number.typed == 0 || number.end == text.size()) return false;
  if (quantity == Quantity::resistance_ohm) return read_short_point_letter(text, number, entry);
  if (quantity == Quantity::frequency_mhz) return read_short_frequency(text, number, entry);
  return false;
}

// False, with the entry untouched, for the shapes that take the general reading.
bool read_common_entry(std::string_view text, const DecimalScan& scanned, Quantity quantity,
                       bool metres, UnitEntry& entry) {
  if (read_plain(text, scanned, quantity, metres, entry)) return true;
  if (!scanned.has_digits || scanned.has_exponent()) return false;
  if (quantity == Quantity::resistance_ohm && read_point_letter_entry(text, scanned, entry)) {
    return true;
  }
  return read_entry_with_unit(text, scanned, quantity, entry);
}

}  // namespace

UnitReading read_units(std::string_view entry, Quantity quantity, bool metres) {
  const std::string_view text = trimmed(entry);
  const DecimalScan scanned = scan_decimal(text, Blanks::inside);
  if (scanned.end == text.size() && !(metres && is_length(quantity))) {
    return {UnitReading::Kind::plain,
            std::string(entry),
            {},
            std::string(row_of(quantity).plain_unit),
            {}};
  }
  if (quantity == Quantity::resistance_ohm && scanned.has_digits && !scanned.has_exponent()) {
    if (const auto read = point_letter_number(text, scanned)) {
      return {UnitReading::Kind::shifted,
              shifted_text(read->number, kPointLetters[read->letter].power),
              {},
              std::string(kPointLetterReadIns[read->letter].view()),
              {}};
    }
  }
  return read_units_the_long_way(entry, quantity, metres);
}

UnitEntry parse_unit_entry(std::string_view entry, Quantity quantity, bool metres) {
  const std::string_view text = trimmed(entry);
  UnitEntry read;  // one return of one object: no copy of its texts on the way out
  const auto short_scan = scan_short_decimal(text);
  if (short_scan && read_short_entry(text, *short_scan, quantity, metres, read)) return read;
  const DecimalScan scanned =
      short_scan ? short_scan->scan() : scan_decimal_the_long_way(text, Blanks::inside);
  if (!read_common_entry(text, scanned, quantity, metres, read)) {
    read = parse_unit_entry_the_long_way(entry, quantity, metres);
  }
  return read;
}

UnitEntry parse_unit_entry_the_long_way(std::string_view entry, Quantity quantity, bool metres) {
  const std::string_view text = trimmed(entry);
  const DecimalScan scanned = scan_decimal_the_long_way(text, Blanks::inside);
  if (scanned.end == text.size() && !(metres && is_length(quantity))) {
    return {overflow_if_empty(single_from_decimal_the_long_way(scanned)),
            {},
            row_of(quantity).plain_unit};
  }
  const Recognised recognised = recognise_after(text, scanned, quantity, metres);
  UnitEntry result;
  result.read_in = recognised.found.read_in;
  switch (recognised.kind) {
    case Recognised::Kind::refused:
      result.refusal = recognised.reason;
      return result;
    case Recognised::Kind::other:
      result.number = parse_number_entry(entry);
      break;
    default:
      result.number = overflow_if_empty(
          single_from_decimal_the_long_way(recognised.found.number, recognised.found.shift));
  }
  if (recognised.found.converted && result.number.value) {
    result.number = converted_in_wide(*result.number.value, recognised.found.ratio);
  }
  return result;
}

}  // namespace quorbel
