/*
 * Reads decimal texts into exact values, writes them back, compares them and takes percentages of
 * them, all in integers. Reading a value and explaining a refused range use the same scan, the
 * same test of the shape and the same two limits, so these must change together. Values are
 * brought to the form without trailing zeros, which keeps the coefficients small and gives each
 * value one spelling.
 */
#include "calculators/resistor/exact_decimal.h"

#include <algorithm>

#include "numbers/decimal_scan.h"
#include "numbers/u128.h"

namespace quorbel {

namespace {

// Where a text's digits are an exact decimal: digits, one point, an exponent with digits,
// nothing else.
bool written_as_exact_decimal(std::string_view text, const DecimalScan& number) {
  const bool dangling_exponent = number.has_exponent() && !number.exponent_has_digits;
  return !number.has_sign && number.has_digits && number.end == text.size() && !dangling_exponent &&
         !number.dropped_nonzero;
}

}  // namespace

std::optional<ExactDecimal> parse_exact_decimal(std::string_view text) {
  const DecimalScan number = scan_decimal(text, Blanks::end);
  if (!written_as_exact_decimal(text, number)) return std::nullopt;
  // Zero is answered before the range is judged, so 0e300 reads as 0 and is not refused as too
  // large.
  if (number.digits == 0) return ExactDecimal{};
  // The number field's range, so that both readers refuse the same values as too large.
  if (number.leading_power() >= kOverflowPower || number.leading_power() <= kUnderflowPower) {
    return std::nullopt;
  }
  return normalized({number.digits, static_cast<int>(number.scale)});
}

std::string_view exact_decimal_range_refusal(std::string_view text) {
  const DecimalScan number = scan_decimal(text, Blanks::end);
  if (!written_as_exact_decimal(text, number) || number.digits == 0) return {};
  if (number.leading_power() >= kOverflowPower) return "too large (1E39 or more)";
  if (number.leading_power() <= kUnderflowPower) return "too small (1E-47 or less)";
  return {};
}

std::string decimal_text(ExactDecimal value) {
  // Without this step 470 x 10^-2 would be written 4.70 instead of 4.7.
  value = normalized(value);
  const std::string digits = std::to_string(value.coefficient);
  if (value.exponent >= 0)
    return digits + std::string(static_cast<std::size_t>(value.exponent), '0');
  const auto places = static_cast<std::size_t>(-value.exponent);
  // Zeros go in front until at least one digit is left for the whole part: 47 x 10^-3 becomes 0047
  // and is cut into 0.047.
  const std::string padded =
      places >= digits.size() ? std::string(places - digits.size() + 1, '0') + digits : digits;
  const std::size_t whole = padded.size() - places;
  return padded.substr(0, whole) + "." + padded.substr(whole);
}

ExactDecimal percent_limit(ExactDecimal value, ExactDecimal percent, bool upper) {
  // percent / 100 = c x 10^(e - 2) and 1 = 10^(2 - e) x 10^(e - 2).
  percent = normalized(percent);
  // For 4700 less 5 %, one is 100 and the factor 95, so 47 x 95 = 4465 with exponent 2 + 0 - 2 =
  // 0.
  const std::uint64_t one = power_of_ten(2 - percent.exponent);
  const std::uint64_t factor = upper ? one + percent.coefficient : one - percent.coefficient;
  return normalized({value.coefficient * factor, value.exponent + percent.exponent - 2});
}

int compare(ExactDecimal a, ExactDecimal b) {
  a = normalized(a);
  b = normalized(b);
  if (a.coefficient == 0 || b.coefficient == 0) {
    // Zero has no leading digit: its lead would come out as 0 and place it above 0.01, whose lead
    // is -1.
    return (a.coefficient != 0) - (b.coefficient != 0);
  }
  const int lead_a = digit_count(a.coefficient) + a.exponent;
  const int lead_b = digit_count(b.coefficient) + b.exponent;
  if (lead_a != lead_b) return lead_a < lead_b ? -1 : 1;
  // Same leading power and at most 18 digits each: the exponents differ by less than 19.
  const int low = a.exponent < b.exponent ? a.exponent : b.exponent;
  const U128 x = U128{a.coefficient} * power_of_ten(a.exponent - low);
  const U128 y = U128{b.coefficient} * power_of_ten(b.exponent - low);
  return (x > y) - (x < y);
}

}  // namespace quorbel
