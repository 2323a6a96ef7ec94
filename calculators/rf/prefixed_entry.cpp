/*
 * Reads a typed quantity such as 1.72uH from its right end: the unit letters come off first, then
 * a prefix, and what is left becomes a Single in the held unit. read_prefixed sends the number to
 * parsed when prefix and held unit cancel, and otherwise to shifted, which moves the decimal
 * point. read_component tries Hz, H and F in turn to settle the kind of the entry, and refuses one
 * with none of them.
 */
#include "calculators/rf/prefixed_entry.h"

#include <array>

#include "numbers/decimal_scan.h"
#include "numbers/entry_units.h"
#include "numbers/number_entry.h"

namespace quorbel {

namespace {

// `name` is the spelling given back in read_in, so both micro signs read back as u, and K as k.
struct Prefix {
  std::string_view spelling;
  int power;
  std::string_view name;
};

// Case tells milli from mega; the two micro signs are two bytes each, so come first.
constexpr std::array kPrefixes{
    Prefix{"\xC2\xB5", -6, "u"}, Prefix{"\xCE\xBC", -6, "u"}, Prefix{"p", -12, "p"},
    Prefix{"n", -9, "n"},        Prefix{"u", -6, "u"},        Prefix{"m", -3, "m"},
    Prefix{"k", 3, "k"},         Prefix{"K", 3, "k"},         Prefix{"M", 6, "M"},
    Prefix{"G", 9, "G"},
};

// A static object, because prefix_at_end returns a reference. Its empty spelling takes nothing off
// the body.
constexpr Prefix kNoPrefix{"", 0, ""};

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The body is not trimmed first, so a prefix counts only when it touches the unit.
const Prefix& prefix_at_end(std::string_view body) {
  for (const Prefix& prefix : kPrefixes) {
    if (body.ends_with(prefix.spelling)) return prefix;
  }
  return kNoPrefix;
}

PrefixedReading parsed(std::string_view number, std::string read_in) {
  const EntryResult<Single> entry = parse_number_entry(number);
  if (!entry.value)
    return {std::nullopt, std::move(read_in), std::string(entry_refusal_reason(entry.message))};
  return {entry.value, std::move(read_in), {}};
}

// A prefix moves the point of a decimal number (&H and &O numbers take none), which is
// then rounded to a Single once, as the number field rounds it.
PrefixedReading shifted(std::string_view body, int shift, std::string read_in) {
  const DecimalScan number = scan_decimal(body, Blanks::inside);
  // The number must fill the whole body: an entry with text left over, no digits, or an exponent
  // mark without digits is refused, not read in part.
  if (!number.has_digits || number.end != body.size() ||
      (number.has_exponent() && !number.exponent_has_digits)) {
    return {std::nullopt, std::move(read_in), "not a number"};
  }
  const std::optional<Single> value = single_from_decimal(number, shift);
  if (!value) return {std::nullopt, std::move(read_in), "overflow"};
  return {value, std::move(read_in), {}};
}

}  // namespace

bool ends_in_unit(std::string_view text, std::string_view letters) {
  const std::string_view end = trimmed(text);
  // Without this test the subtraction below would wrap round for a text shorter than the unit.
  if (end.size() < letters.size()) return false;
  const std::string_view tail = end.substr(end.size() - letters.size());
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (lower(tail[i]) != lower(letters[i])) return false;
  }
  return true;
}

std::optional<PrefixedReading> read_prefixed(std::string_view text, const HeldUnit& unit) {
  if (!ends_in_unit(text, unit.letters)) return std::nullopt;
  std::string_view body = trimmed(text);
  body.remove_suffix(unit.letters.size());
  const Prefix& prefix = prefix_at_end(body);
  body.remove_suffix(prefix.spelling.size());
  std::string read_in = std::string(prefix.name).append(unit.letters);
  // The screens read an empty line as 0; a unit with no number before it is no entry.
  if (trimmed(body).empty()) return PrefixedReading{std::nullopt, read_in, "not a number"};
  // The powers of ten left to apply: 1.72uH gives -6 - (-6) = 0 and is parsed as typed, 2.2nF
  // gives -9 - (-12) = 3 and is read as 2200 pF, and 50pW gives -12 - 0 = -12.
  const int shift = prefix.power - unit.held_power;
  if (shift == 0) return parsed(body, std::move(read_in));
  return shifted(body, shift, std::move(read_in));
}

ComponentReading read_component(std::string_view text) {
  if (ends_in_unit(text, "hz")) {
    UnitEntry entry = parse_unit_entry(text, Quantity::frequency_mhz, false);
    PrefixedReading reading{entry.number.value, std::string(entry.read_in),
                            std::move(entry.refusal)};
    // When the parser gives no reason of its own, the number's message supplies one.
    if (!reading.value && reading.refusal.empty()) {
      reading.refusal = entry_refusal_reason(entry.number.message);
    }
    return {Component::frequency, std::move(reading)};
  }
  if (auto henrys = read_prefixed(text, kHenrys)) return {Component::inductance, *henrys};
  if (auto farads = read_prefixed(text, kFarads)) return {Component::capacitance, *farads};
  // The kind is only a filler here; the missing value is what marks the entry as refused.
  return {Component::frequency,
          {std::nullopt, {}, "needs its unit: H, F or Hz with a prefix (1.72uH, 292.1pF, 7.1MHz)"}};
}

}  // namespace quorbel
