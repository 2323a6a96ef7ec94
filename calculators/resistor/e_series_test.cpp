/*
 * Holds the preferred values, their neighbours and the search for the smallest series against
 * expected results typed by hand. The typed lists serve two tests: one compares them with the
 * tables in use, the other compares them with the rounded formula, so a typing slip in a list
 * shows up on its own. The neighbour tests compare decimal texts, so the spelling counts as well
 * as the value. The last test works out its expected series by plain search over many short
 * values, beside the hand-picked rows.
 */
#include "calculators/resistor/e_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace quorbel {
namespace {

// std::span has no equality operator, so the values are copied into a vector that EXPECT_EQ can
// compare and print element by element.
std::vector<std::uint16_t> as_vector(std::span<const std::uint16_t> values) {
  return {values.begin(), values.end()};
}

// Typed from the tables of the standard, not from this program's.
const std::vector<std::uint16_t> kTypedE3{10, 22, 47};
const std::vector<std::uint16_t> kTypedE6{10, 15, 22, 33, 47, 68};
const std::vector<std::uint16_t> kTypedE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
const std::vector<std::uint16_t> kTypedE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                           33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
const std::vector<std::uint16_t> kTypedE48{
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
const std::vector<std::uint16_t> kTypedE96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
// The E192 values between those of E96.
const std::vector<std::uint16_t> kTypedE192Between{
    101, 104, 106, 109, 111, 114, 117, 120, 123, 126, 129, 132, 135, 138, 142, 145,
    149, 152, 156, 160, 164, 167, 172, 176, 180, 184, 189, 193, 198, 203, 208, 213,
    218, 223, 229, 234, 240, 246, 252, 258, 264, 271, 277, 284, 291, 298, 305, 312,
    320, 328, 336, 344, 352, 361, 370, 379, 388, 397, 407, 417, 427, 437, 448, 459,
    470, 481, 493, 505, 517, 530, 542, 556, 569, 583, 597, 612, 626, 642, 657, 673,
    690, 706, 723, 741, 759, 777, 796, 816, 835, 856, 876, 898, 920, 942, 965, 988};

TEST(ESeries, TheTablesAreTheStandardsValues) {
  EXPECT_EQ(as_vector(series_values(ESeries::e3)), kTypedE3);
  EXPECT_EQ(as_vector(series_values(ESeries::e6)), kTypedE6);
  EXPECT_EQ(as_vector(series_values(ESeries::e12)), kTypedE12);
  EXPECT_EQ(as_vector(series_values(ESeries::e24)), kTypedE24);
  EXPECT_EQ(as_vector(series_values(ESeries::e48)), kTypedE48);
  EXPECT_EQ(as_vector(series_values(ESeries::e96)), kTypedE96);
  // E192 is rebuilt by taking one value from each list in turn: 100, 101, 102, 104 and so on. Both
  // lists must hold 96 values, as the index runs by the length of the first and is not checked
  // against the second.
  std::vector<std::uint16_t> e192;
  for (std::size_t i = 0; i < kTypedE96.size(); ++i) {
    e192.push_back(kTypedE96[i]);
    e192.push_back(kTypedE192Between[i]);
  }
  EXPECT_EQ(as_vector(series_values(ESeries::e192)), e192);
}

// The known places where the standard is not 10^(i/n) rounded: the lists above must
// differ from the formula there and only there (a check of the typing, in a test only).
TEST(ESeries, TheTypedListsDifferFromTheRoundedFormulaOnlyWhereTheStandardDoes) {
  struct Row {
    const std::vector<std::uint16_t>* values;
    std::vector<std::uint16_t> irregular;
  };
  // The expected exceptions stand in rising order, because the differing values are collected in
  // the order of the list. In E6, for example, step 3 gives 10 x 10^(3/6) = 31.6, rounded to 32,
  // where the list has 33.
  const std::vector<Row> rows = {
      {&kTypedE6, {33, 47}},
      {&kTypedE12, {27, 33, 39, 47, 82}},
      {&kTypedE24, {27, 30, 33, 36, 39, 43, 47, 82}},
      {&kTypedE48, {}},
      {&kTypedE96, {}},
      {&kTypedE192Between, {920}},
  };
  for (const Row& row : rows) {
    const auto& values = *row.values;
    // The list of values between those of E96 is only half a series, so it is told apart by its
    // address and counted as 192 steps. Its entry i is step 2i + 1: entry 92 is step 185, where
    // the formula gives 919 and the list has 920.
    const bool between = row.values == &kTypedE192Between;
    const double count = between ? 192 : static_cast<double>(values.size());
    // The first value tells whether the list is written with two digits or three, and so what the
    // power of ten is scaled by.
    const double digits = values.front() >= 100 ? 100 : 10;
    SCOPED_TRACE("the series of " + std::to_string(values.size()));
    std::vector<std::uint16_t> differing;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double step = between ? 2.0 * static_cast<double>(i) + 1 : static_cast<double>(i);
      const auto formula =
          static_cast<std::uint16_t>(std::lround(digits * std::pow(10, step / count)));
      if (formula != values[i]) differing.push_back(values[i]);
    }
    EXPECT_EQ(differing, row.irregular);
  }
}

struct NeighbourRow {
  ESeries series;
  std::string_view value;
  std::string_view nearest;
  std::string_view below;
  std::string_view above;
};

TEST(ESeries, NearestValueAndNeighboursAcrossTheEdgesOfADecade) {
  using enum ESeries;
  // A value that is in the series is not its own neighbour: 4300 lies between 3900 and 4700. For
  // any other value the nearest is one of the two neighbours, as 4321 gives 4300 both as nearest
  // and below. The neighbours may lie in another decade: 910 stands below 1000, and 10 above 9.8.
  // In E3, 7.35 is exactly halfway between 4.7 and 10 and goes up.
  const std::vector<NeighbourRow> rows = {
      {e24, "4321", "4300", "4300", "4700"},
      {e24, "4300", "4300", "3900", "4700"},
      {e24, "1000", "1000", "910", "1100"},
      {e24, "0.95", "0.91", "0.91", "1"},
      {e24, "100000000", "100000000", "91000000", "110000000"},
      {e12, "9.8", "10", "8.2", "10"},
      {e12, "9.1", "10", "8.2", "10"},  // halfway: upward
      {e12, "9.09", "8.2", "8.2", "10"},
      {e12, "1.05", "1", "1", "1.2"},
      {e6, "0.0068", "0.0068", "0.0047", "0.01"},
      {e3, "1", "1", "0.47", "2.2"},
      {e3, "7.35", "10", "4.7", "10"},
      {e48, "100", "100", "95.3", "105"},
      {e96, "99", "100", "97.6", "100"},
      {e192, "9.2", "9.2", "9.09", "9.31"},
      {e192, "9.19", "9.2", "9.09", "9.2"},
      {e192, "98.9", "98.8", "98.8", "100"},
      {e192, "1.0005", "1", "1", "1.01"},
  };
  for (const NeighbourRow& row : rows) {
    SCOPED_TRACE(std::string(series_name(row.series)) + " " + std::string(row.value));
    const auto found = series_neighbours(row.series, row.value);
    // The assertion ends the test here when there is no result, so the lines below never read an
    // empty optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->nearest, row.nearest);
    EXPECT_EQ(found->below, row.below);
    EXPECT_EQ(found->above, row.above);
  }
}

TEST(ESeries, TheToleranceLimitsAreTheNearestValuesOwn) {
  // The limits belong to the preferred value, not to the value asked for: 4300 less 5 % is 4085,
  // while 4321 less 5 % would be 4104.95.
  const auto e24 = series_neighbours(ESeries::e24, "4321");
  ASSERT_TRUE(e24.has_value());
  EXPECT_EQ(e24->lowest, "4085");
  EXPECT_EQ(e24->highest, "4515");
  // Half a per cent of 9.2 is 0.046, so the limits need more decimals than the value has and must
  // still come out exact.
  const auto e192 = series_neighbours(ESeries::e192, "9.2");
  ASSERT_TRUE(e192.has_value());
  EXPECT_EQ(e192->lowest, "9.154");
  EXPECT_EQ(e192->highest, "9.246");
  const auto e3 = series_neighbours(ESeries::e3, "22");
  ASSERT_TRUE(e3.has_value());
  EXPECT_EQ(e3->lowest, "13.2");
  EXPECT_EQ(e3->highest, "30.8");
}

TEST(ESeries, TheSmallestSeriesHoldingAValue) {
  // Only the significant digits count: 0.1 is found in E3 as 10, and 47.5 in E96 as 475. 919 has
  // no series because E192 holds 920 there. Zero, a negative value and a text that is no number
  // give none too.
  const std::vector<std::pair<std::string_view, std::optional<ESeries>>> rows = {
      {"4700", ESeries::e3},  {"0.1", ESeries::e3},   {"3300", ESeries::e6},
      {"2700", ESeries::e12}, {"120", ESeries::e12},  {"4300", ESeries::e24},
      {"110", ESeries::e24},  {"1.21", ESeries::e48}, {"105", ESeries::e48},
      {"102", ESeries::e96},  {"101", ESeries::e192}, {"9.2", ESeries::e192},
      {"4321", std::nullopt}, {"919", std::nullopt},  {"47.5", ESeries::e96},
      {"0", std::nullopt},    {"abc", std::nullopt},  {"-47", std::nullopt},
  };
  for (const auto& [value, series] : rows) {
    SCOPED_TRACE(std::string(value));
    const auto found = smallest_series_holding(value);
    // Whether there is a series is settled first, so that both optionals can be read inside the
    // branch.
    ASSERT_EQ(found.has_value(), series.has_value());
    if (found) {
      EXPECT_EQ(series_name(*found), series_name(*series));
    }
  }
}

TEST(ESeries, SeriesAreNamedInEitherCase) {
  EXPECT_EQ(find_series("E24"), ESeries::e24);
  EXPECT_EQ(find_series("e192"), ESeries::e192);
  EXPECT_EQ(find_series("E25"), std::nullopt);
  EXPECT_EQ(find_series("24"), std::nullopt);
  EXPECT_EQ(series_neighbours(ESeries::e24, "0"), std::nullopt);
  // Each name must lead back to its own series, which keeps the names and the lookup in step.
  for (const ESeries series : all_series()) {
    EXPECT_EQ(find_series(series_name(series)), series);
  }
}

// Values of one to four significant digits in two decades: the first series, from E3 up,
// one of whose values is it (at any power of ten).
TEST(ESeries, TheSmallestSeriesOfEveryShortValue) {
  // The same digits at another power of ten: the same coefficient without its zeros.
  auto holds = [](ESeries series, ExactDecimal value) {
    for (const std::uint16_t significant : series_values(series)) {
      // Both sides are stripped of trailing zeros and the exponents are ignored, so the 100 of E48
      // and the 10 of E3 both match the value 1.
      if (normalized({significant, 0}).coefficient == normalized(value).coefficient) return true;
    }
    return false;
  };
  // Every number up to 1000 is tried, then every seventh, which keeps the run short while still
  // meeting values such as 1070 that lose a zero.
  for (std::uint64_t digits = 1; digits < 10000; digits += digits < 1000 ? 1 : 7) {
    for (const int power : {-3, 2}) {
      const ExactDecimal value{digits, power};
      std::optional<ESeries> expected;
      for (const ESeries series : all_series()) {
        if (holds(series, value)) {
          expected = series;
          // The series are tried from the smallest up, so the first hit is the answer. Without the
          // break a later series would overwrite it: 47 is in E3, and E192 has it again as 470.
          break;
        }
      }
      const auto found = smallest_series_holding(value);
      ASSERT_EQ(found.has_value(), expected.has_value()) << decimal_text(value);
      if (found) {
        EXPECT_EQ(*found, *expected) << decimal_text(value);
      }
    }
  }
}

}  // namespace
}  // namespace quorbel
