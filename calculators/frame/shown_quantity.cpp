/*
 * Turns doubles into the text shown for lengths, decibels, prefixed quantities, and feet with
 * inches. Lengths are first formatted to two decimals, then split into digits and a point
 * position, so that the cut to seven digits and the choice of notation work on decimal text rather
 * than on binary values. The other rules mostly pass on what the number formatters return. For
 * prefixed values show_quantity also gives the power of ten, the scale that unrounded_text takes
 * to write the full value in the same unit.
 */
#include "calculators/frame/shown_quantity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numbers/significant.h"

namespace quorbel {

namespace {

constexpr int kShownDigits = 4;
constexpr std::size_t kDisplayDigits = 7;  // the number display's

// The value is 0.digits times ten to the power `whole`: 12.5 is "125" with 2, and 0.05 is "5" with
// -1. Zero has no digits.
struct DigitString {
  bool negative = false;
  std::string digits;        // no leading zeros
  std::ptrdiff_t whole = 0;  // digits before the point; 0 or less for a fraction
};

// Expects a non-empty number in fixed form, without an exponent.
DigitString digit_string(const std::string& fixed) {
  DigitString number;
  std::string_view text = fixed;
  if (text.front() == '-') {
    number.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string all(whole);
  if (point != std::string_view::npos) all.append(text.substr(point + 1));
  const std::size_t first = all.find_first_not_of('0');
  // Only zeros: the default result also drops a minus sign, so "-0.00" becomes plain zero.
  if (first == std::string::npos) return {};
  number.digits = all.substr(first);
  // Each leading zero dropped moves the point one place left: "0.05" has one whole digit and two
  // zeros dropped, giving 1 - 2 = -1.
  number.whole = static_cast<std::ptrdiff_t>(whole.size()) - static_cast<std::ptrdiff_t>(first);
  while (number.digits.back() == '0') number.digits.pop_back();
  return number;
}

// The display's rounding to seven digits: the eighth decides, halves upward.
void keep_display_digits(DigitString& number) {
  if (number.digits.size() <= kDisplayDigits) return;
  const bool up = number.digits[kDisplayDigits] >= '5';
  number.digits.resize(kDisplayDigits);
  if (up) {
    std::size_t i = kDisplayDigits;
    while (i > 0 && number.digits[i - 1] == '9') number.digits[--i] = '0';
    // The carry ran through all seven digits: 99999995 becomes 0000000, gets a 1 in front and one
    // more whole digit, and reads 100000000.
    if (i == 0) {
      number.digits.insert(0, "1");
      ++number.whole;
    } else {
      ++number.digits[i - 1];
    }
  }
  while (number.digits.back() == '0') number.digits.pop_back();
}

std::string fixed_text(const DigitString& number) {
  const auto size = static_cast<std::ptrdiff_t>(number.digits.size());
  // Three positions of the point: before the digits ("68" with 0 is 0.68), after them ("12" with 4
  // is 1200) or among them ("125" with 2 is 12.5).
  if (number.whole <= 0) {
    return "0." + std::string(static_cast<std::size_t>(-number.whole), '0') + number.digits;
  }
  if (number.whole >= size) {
    return number.digits + std::string(static_cast<std::size_t>(number.whole - size), '0');
  }
  const auto split = static_cast<std::size_t>(number.whole);
  return number.digits.substr(0, split) + "." + number.digits.substr(split);
}

// Only lengths of eight digits or more before the point come here: the exponent is positive.
std::string exponent_text(const DigitString& number) {
  std::string text = number.digits.substr(0, 1);
  if (number.digits.size() > 1) text.append(".").append(number.digits.substr(1));
  // One digit stands before the point, so the exponent is one less than the whole digits:
  // "1234568" with 8 gives 1.234568E+07.
  const std::string exponent = std::to_string(number.whole - 1);
  return text.append("E+").append(exponent.size() < 2 ? "0" : "").append(exponent);
}

std::string eighths_text(std::int64_t eighths) {
  // Besides leaving out the fraction, this keeps zero from the halving loop below, which would not
  // end. Six eighths halve once to 3/4, four twice to 1/2.
  if (eighths == 0) return {};
  std::int64_t denominator = 8;
  while (eighths % 2 == 0) {
    eighths /= 2;
    denominator /= 2;
  }
  return " " + std::to_string(eighths) + "/" + std::to_string(denominator);
}

// The order matters: power_of derives the exponent from the position, three per step from -12,
// which puts the empty prefix at 0.
constexpr std::array<std::string_view, 8> kSiPrefixes{"p", "n", "u", "m", "", "k", "M", "G"};

// For "k", position 5 gives 3 x 5 - 12 = 3. The prefix must be one of the table's.
int power_of(std::string_view prefix) {
  const auto* found = std::find(kSiPrefixes.begin(), kSiPrefixes.end(), prefix);
  return 3 * static_cast<int>(found - kSiPrefixes.begin()) - 12;
}

// A plain decimal ("-0.0123", "292.5") with its point moved `places` to the right.
std::string moved_point(std::string_view text, int places) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Without a point, find gives npos and the minimum places the point after the last digit.
  const std::size_t point = std::min(text.find('.'), text.size());
  std::string digits(text.substr(0, point));
  if (point < text.size()) digits.append(text.substr(point + 1));
  auto at = static_cast<std::ptrdiff_t>(point) + places;
  // Pads with zeros so that one digit remains before the point: "5" moved by -3 becomes "0005",
  // split as 0 and 005, which reads 0.005.
  if (at < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - at), '0');
    at = 1;
  }
  if (static_cast<std::size_t>(at) > digits.size())
    digits.append(static_cast<std::size_t>(at) - digits.size(), '0');
  std::string whole = digits.substr(0, static_cast<std::size_t>(at));
  std::string fraction = digits.substr(static_cast<std::size_t>(at));
  // Strips leading zeros but keeps the last digit, so a whole part of zeros stays "0".
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string moved = negative ? "-" + whole : whole;
  if (!fraction.empty()) moved.append(".").append(fraction);
  return moved;
}

}  // namespace

std::string unrounded_text(double value, int power) {
  // The fixed form of the largest double has 309 digits.
  std::array<char, 400> buffer{};
  const auto end =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed)
          .ptr;
  const std::string digits(buffer.data(), end);
  // The scaling moves the point in the text instead of dividing, so no binary rounding creeps in:
  // 0.0000000002921 with power -12 reads 292.1.
  return power == 0 ? digits : moved_point(digits, -power);
}

std::string length_text(double value) {
  // Rounds twice, to two decimals and then to seven digits: 123456.78 becomes 123456.8.
  DigitString number = digit_string(format_decimals(value, 2));
  if (number.digits.empty()) return "0";
  keep_display_digits(number);
  // Taken after the cut to seven digits, since a carry can add a whole digit: 9999999.5 becomes
  // 1E+07. A negative count is raised to 0 before the conversion to unsigned.
  const auto whole = static_cast<std::size_t>(std::max<std::ptrdiff_t>(number.whole, 0));
  const std::string body = whole > kDisplayDigits ? exponent_text(number) : fixed_text(number);
  return number.negative ? "-" + body : body;
}

ShownQuantity show_quantity(double value, ShownAs rule, std::string_view unit) {
  switch (rule) {
    case ShownAs::stored:  // a double shown the screens' way: two decimals
    case ShownAs::length:
      return {length_text(value), std::string(unit)};
    case ShownAs::decibels:
      return {format_decimals(value, 2), std::string(unit)};
    case ShownAs::si: {
      SiNumber si = format_si(value, kShownDigits);
      return {std::move(si.digits), std::string(si.prefix).append(unit), power_of(si.prefix)};
    }
    case ShownAs::plain:
      return {format_significant(value, kShownDigits), std::string(unit)};
    case ShownAs::whole:
      break;
  }
  return {format_decimals(value, 0), std::string(unit)};
}

std::string feet_and_inches(double feet) {
  // Counts whole eighths of an inch, 96 to the foot, before splitting. Rounding first lets the
  // carry reach the feet: 5.999 ft is 576 eighths, so 6 ft 0 in and not 5 ft 12 in.
  const double eighths = std::floor(std::fabs(feet) * 96 + 0.5);
  // Keeps the cast to a 64-bit integer in range; the negated comparison also sends NaN this way.
  if (!(eighths < 0x1p62)) return length_text(feet) + " ft";  // no tape is that long
  const auto total = static_cast<std::int64_t>(eighths);
  // A negative length that rounds to zero gets no sign.
  std::string text = feet < 0 && total != 0 ? "-" : "";
  text.append(std::to_string(total / 96)).append(" ft ");
  // For 5.55 ft the total is 533: 5 ft leaves 53 eighths, which is 6 in and 5/8.
  text.append(std::to_string(total % 96 / 8)).append(eighths_text(total % 8)).append(" in");
  return text;
}

}  // namespace quorbel
