/*
 * Tests the exact decimals alone and beside the number field and the unit entry, which have to
 * agree with them on what a number is and where the range ends. The first tests cover spelling,
 * comparison and percentages; the next run one set of texts through the three readers; the last
 * covers the digit count and the powers of ten. Many rows sit right at a limit, because a reader
 * that rounds or judges the range too early would differ there first.
 */
#include "calculators/resistor/exact_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numbers/entry_units.h"
#include "numbers/number_entry.h"

namespace quorbel {
namespace {

TEST(ExactDecimal, TextsReadAndWriteBackInThePlainestSpelling) {
  // The right-hand side is the one spelling a value is written in: zeros at either end go, a bare
  // point gains a 0, and the exponent, with E or D in either case, is written out. A long row of
  // trailing zeros is accepted, as these are not significant digits.
  const std::vector<std::pair<std::string_view, std::string_view>> rows = {
      {"4700", "4700"},
      {"4.7", "4.7"},
      {".47", "0.47"},
      {"0047.100", "47.1"},
      {"1.5e3", "1500"},
      {"47E-3", "0.047"},
      {"4.7D3", "4700"},
      {"2d-3", "0.002"},
      {"0", "0"},
      {"0.000", "0"},
      {"1e33", "1000000000000000000000000000000000"},
      {"100000000000000000000000000", "100000000000000000000000000"},
      {"123456789012345678", "123456789012345678"},
  };
  for (const auto& [typed, written] : rows) {
    SCOPED_TRACE(std::string(typed));
    const auto value = parse_exact_decimal(typed);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(decimal_text(*value), written);
    // The written text must read back as the same value, so nothing is lost on the way out.
    EXPECT_EQ(compare(*parse_exact_decimal(written), *value), 0);
  }
  // These are refused for different reasons: some are no plain number, 1e41 is beyond the range,
  // and 1234567890123456789 has 19 significant digits, one more than is held.
  for (const std::string_view refused :
       {"", ".", "-1", "+1", "4k7", "1e", "1e41", "1 0", "1234567890123456789", "0x10"}) {
    EXPECT_EQ(parse_exact_decimal(refused).has_value(), false) << refused;
  }
}

TEST(ExactDecimal, ComparesAcrossExponents) {
  // The result is read unchecked, so only texts that parse may be passed here.
  const auto value = [](std::string_view text) { return *parse_exact_decimal(text); };
  EXPECT_EQ(compare(value("4.7"), value("4.70")), 0);
  EXPECT_EQ(compare(value("4.7"), value("4.69999999999999999")), 1);
  // The leading powers alone settle this pair: -1 for 0.01 against 0 for 0.1. The pair 4.7 and
  // 4.70 has equal ones and is decided by its digits.
  EXPECT_EQ(compare(value("0.01"), value("0.1")), -1);
  EXPECT_EQ(compare(value("0"), value("0.0001")), -1);
  EXPECT_EQ(compare(value("1000"), value("999.999")), 1);
  EXPECT_EQ(decimal_text(percent_limit(value("4700"), value("5"), false)), "4465");
  EXPECT_EQ(decimal_text(percent_limit(value("4700"), value("0.05"), true)), "4702.35");
}

// The number field, the unit entry (bare and with a prefix) and the exact decimals read
// one scanner's numbers: the same values, and the same range, 1E-47 to 1E39 exclusive,
// where a number is refused as too large or read as zero whatever its digits.
TEST(ExactDecimal, ReadsWhatTheNumberFieldAndTheUnitEntryRead) {
  // The zeros and the exponent have to cancel before the range is judged. A 1 with 100100 zeros
  // and e-100095 is 10^5, an ordinary value, while with e-100061 it is 10^39 and too large.
  const std::string zeros(100100, '0');
  // An exponent of 40 nines fits no 64-bit integer, so the scanner has to cope with it by its sign
  // alone: too large or too small.
  const std::string huge(40, '9');
  struct Row {
    std::string typed;
    std::optional<std::string_view> exact;  // empty where the number field overflows or gives 0
    std::optional<float> single;            // empty for the number field's overflow
  };
  // The two value columns differ on purpose near the limits. 9.99e38 is exact but beyond the
  // largest single, about 3.4e38, and 1e-46 is exact but becomes 0 as a single.
  const std::vector<Row> rows = {
      {"4700", "4700", 4700.0f},
      {"1e38", "100000000000000000000000000000000000000", 1e38f},
      {"9.99e38", "999000000000000000000000000000000000000", std::nullopt},
      {"1e39", std::nullopt, std::nullopt},
      {"0.1e40", std::nullopt, std::nullopt},
      {"1e-46", "0.0000000000000000000000000000000000000000000001", 0.0f},
      {"10e-47", "0.0000000000000000000000000000000000000000000001", 0.0f},
      {"1e-47", std::nullopt, 0.0f},
      {"1" + zeros + "e-100095", "100000", 100000.0f},
      {"0." + zeros + "47e100102", "47", 47.0f},
      {"1" + zeros + "e-100061", std::nullopt, std::nullopt},
      {"1e" + huge, std::nullopt, std::nullopt},
      {"1e-" + huge, std::nullopt, 0.0f},
  };
  for (const Row& row : rows) {
    // Some texts have more than 100000 characters, so only their start goes into the failure
    // message.
    SCOPED_TRACE(row.typed.substr(0, 40));
    const EntryResult<Single> number = parse_number_entry(row.typed);
    EXPECT_EQ(number.value, row.single);
    const UnitEntry unit = parse_unit_entry(row.typed, Quantity::resistance_ohm, false);
    EXPECT_EQ(unit.number.value, number.value);
    EXPECT_EQ(unit.number.message, number.message);
    const auto exact = parse_exact_decimal(row.typed);
    // Both sides are turned into optional strings, so that a refusal on both sides counts as
    // equal.
    EXPECT_EQ(exact ? std::optional<std::string>(decimal_text(*exact)) : std::nullopt,
              row.exact ? std::optional<std::string>(*row.exact) : std::nullopt);
    // With a prefix the point moves before the range is judged: 1e39 milliohms is 1e36.
    const UnitReading milli = read_units(row.typed + "m", Quantity::resistance_ohm, false);
    const EntryResult<Single> milli_number = parse_number_entry(milli.text);
    EXPECT_EQ(parse_unit_entry(row.typed + "m", Quantity::resistance_ohm, false).number.value,
              milli_number.value);
    const auto milli_exact = parse_exact_decimal(milli.text);
    // The check needs both values. 1e-46 can be read, but its thousandth, 1e-49, is below the
    // range. Adding 3 to the exponent undoes the prefix without any rounding.
    if (exact && milli_exact) {
      EXPECT_EQ(compare({milli_exact->coefficient, milli_exact->exponent + 3}, *exact), 0);
    }
  }
  // The loop passes over this case in its last check, as 1e39 alone has no exact value to compare
  // with.
  const UnitReading milli = read_units("1e39m", Quantity::resistance_ohm, false);
  const auto thousandth = parse_exact_decimal(milli.text);
  ASSERT_TRUE(thousandth.has_value());
  EXPECT_EQ(decimal_text(*thousandth), "1000000000000000000000000000000000000");
}

TEST(ExactDecimal, AValueBeyondTheRangeIsNamedTooLargeOrTooSmall) {
  // The leading power decides, not the exponent as typed: 0.1e40 is 1e39 and so already too large.
  EXPECT_EQ(exact_decimal_range_refusal("1e300"), "too large (1E39 or more)");
  EXPECT_EQ(exact_decimal_range_refusal("0.1e40"), "too large (1E39 or more)");
  EXPECT_EQ(exact_decimal_range_refusal("1e-47"), "too small (1E-47 or less)");
  // The refusal stays empty for values within the range, for zero with any exponent, and for
  // malformed texts even when their size is beyond the range, as in -1e300.
  for (const std::string_view readable_or_malformed :
       {"9.99e38", "1e-46", "0e300", "-1e300", "1e300x", "4k7"}) {
    EXPECT_EQ(exact_decimal_range_refusal(readable_or_malformed), "") << readable_or_malformed;
  }
}

// Letters, blanks and signs end or spoil a number alike for the three readers; only the
// number field lets blanks stand inside a number and a sign in front.
TEST(ExactDecimal, RefusesWhatTheOtherReadersRefuse) {
  for (const std::string_view typed :
       {"4x7", "1.2.3", "1e5e5", "47 x", "0x10", "1e+-5", "4.7.e3"}) {
    SCOPED_TRACE(std::string(typed));
    EXPECT_FALSE(parse_number_entry(typed).value.has_value());
    EXPECT_FALSE(parse_unit_entry(typed, Quantity::resistance_ohm, false).number.value);
    EXPECT_FALSE(parse_exact_decimal(typed).has_value());
  }
  EXPECT_EQ(parse_number_entry(" 4 7 00 ").value, 4700.0f);
  EXPECT_EQ(parse_unit_entry(" 4 7 00 ", Quantity::resistance_ohm, false).number.value, 4700.0f);
  EXPECT_FALSE(parse_exact_decimal(" 4 7 00 ").has_value());
}

TEST(ExactDecimal, DigitCountsAndPowersOfTenHoldAtEveryDecadeEdge) {
  struct Edge {
    std::uint64_t coefficient;
    int digits;
  };
  // The pairs stand on both sides of a new digit. 9 and 10 have the same bit width, 4, and thus
  // the same first guess, 1; only the comparison with 10 separates them. The largest value uses
  // the last entry of the table.
  const Edge edges[] = {
      {0, 0},
      {1, 1},
      {9, 1},
      {10, 2},
      {99, 2},
      {100, 3},
      {999'999'999'999'999'999, 18},
      {1'000'000'000'000'000'000, 19},
      {9'999'999'999'999'999'999u, 19},
      {10'000'000'000'000'000'000u, 20},
      {UINT64_MAX, 20},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.coefficient);
    EXPECT_EQ(digit_count(e.coefficient), e.digits);
  }
  std::uint64_t power = 1;
  // The product is multiplied once more after 10^19 and wraps, which is defined for unsigned
  // integers and is not read again.
  for (int i = 0; i <= 19; ++i, power *= 10) EXPECT_EQ(power_of_ten(i), power) << i;
  EXPECT_EQ(power_of_ten(-1), 1u);
}
}  // namespace
}  // namespace quorbel
