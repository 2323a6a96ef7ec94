#include "calculators/resistor/e_series.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "calculators/resistor/exact_decimal.h"

namespace quorbel {

namespace {

// E24 as IEC 60063 gives it: from 2.7 to 4.7, and at 8.2, the values differ from 10^(i/24)
// rounded to two digits. E12, E6 and E3 are every second, fourth and eighth of it.
constexpr std::array<std::uint16_t, 24> kE24{
    10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91,
};

// E192 as IEC 60063 gives it (920, not the 919 of the rounded formula); E96 and E48 are
// every second and fourth of it.
constexpr std::array<std::uint16_t, 192> kE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

template <std::size_t Step, std::size_t N>
constexpr std::array<std::uint16_t, N / Step> every(const std::array<std::uint16_t, N>& values) {
  std::array<std::uint16_t, N / Step> picked{};
  for (std::size_t i = 0; i < picked.size(); ++i) picked[i] = values[i * Step];
  return picked;
}

constexpr auto kE12 = every<2>(kE24);
constexpr auto kE6 = every<4>(kE24);
constexpr auto kE3 = every<8>(kE24);
constexpr auto kE96 = every<2>(kE192);
constexpr auto kE48 = every<4>(kE192);

// E3 is for tolerances wider than 20 %; 40 % is the usual reading of that.
struct SeriesRow {
  ESeries series;
  std::string_view name;
  std::span<const std::uint16_t> values;
  std::string_view tolerance;
};

constexpr std::array kSeries{
    SeriesRow{ESeries::e3, "E3", kE3, "40"},        SeriesRow{ESeries::e6, "E6", kE6, "20"},
    SeriesRow{ESeries::e12, "E12", kE12, "10"},     SeriesRow{ESeries::e24, "E24", kE24, "5"},
    SeriesRow{ESeries::e48, "E48", kE48, "2"},      SeriesRow{ESeries::e96, "E96", kE96, "1"},
    SeriesRow{ESeries::e192, "E192", kE192, "0.5"},
};

constexpr auto kAllSeries = [] {
  std::array<ESeries, kSeries.size()> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = kSeries[i].series;
  return all;
}();

constexpr auto kSeriesNames = [] {
  std::array<std::string_view, kSeries.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSeries[i].name;
  return names;
}();

// The smallest series that holds each significand: 10 to 99 are E3 to E24's, 100 to 999
// E48 to E192's, so that a two-digit value is always found in a smaller series first.
constexpr std::uint8_t kNoSeries = 0xFF;
constexpr auto kSmallestHolding = [] {
  std::array<std::uint8_t, 1000> smallest{};
  smallest.fill(kNoSeries);
  for (std::size_t i = kSeries.size(); i-- > 0;) {
    for (const std::uint16_t value : kSeries[i].values) {
      smallest[value] = static_cast<std::uint8_t>(i);
    }
  }
  return smallest;
}();

// How many significant digits the series' values have: 2 up to E24, 3 from E48.
int digits_of(const SeriesRow& row) {
  return row.values.front() >= 100 ? 3 : 2;
}

// The rows stand in the order of the series: a series is its row's place.
static_assert([] {
  for (std::size_t i = 0; i < kSeries.size(); ++i) {
    if (static_cast<std::size_t>(kSeries[i].series) != i) return false;
  }
  return true;
}());

const SeriesRow& row_of(ESeries series) {
  return kSeries[static_cast<std::size_t>(series)];
}

std::optional<ExactDecimal> positive_value(std::string_view text) {
  const auto value = parse_exact_decimal(text);
  if (!value || value->coefficient == 0) return std::nullopt;
  return value;
}

// Where the value's leading digit stands: it lies in [10^(lead-1), 10^lead).
int leading_power(ExactDecimal value) {
  return digit_count(value.coefficient) + value.exponent;
}

// The series' values from the decade below the value's to the start of the one above it,
// in rising order.
std::vector<ExactDecimal> values_around(const SeriesRow& row, ExactDecimal value) {
  const int digits = digits_of(row);
  const int decade = leading_power(value) - digits;
  std::vector<ExactDecimal> around;
  for (const int power : {decade - 1, decade}) {
    for (const std::uint16_t significant : row.values) around.push_back({significant, power});
  }
  around.push_back({row.values.front(), decade + 1});
  return around;
}

// Whether `value` is nearer `above` than `below` or halfway: 2 x value >= below + above.
bool rounds_up(ExactDecimal value, ExactDecimal below, ExactDecimal above) {
  // Neighbours in one series are at most one decade apart: align them to the lower power.
  const int power = std::min(below.exponent, above.exponent);
  const ExactDecimal sum{below.coefficient * power_of_ten(below.exponent - power) +
                             above.coefficient * power_of_ten(above.exponent - power),
                         power};
  return compare({value.coefficient * 2, value.exponent}, sum) >= 0;
}

}  // namespace

std::optional<ESeries> find_series(std::string_view name) {
  for (const SeriesRow& row : kSeries) {
    if (name.size() == row.name.size() && (name[0] == 'E' || name[0] == 'e') &&
        name.substr(1) == row.name.substr(1)) {
      return row.series;
    }
  }
  return std::nullopt;
}

std::string_view series_name(ESeries series) {
  return row_of(series).name;
}

std::span<const ESeries> all_series() {
  return kAllSeries;
}

std::span<const std::string_view> series_names() {
  return kSeriesNames;
}

std::string series_listed() {
  std::string list;
  for (std::size_t i = 0; i < kSeriesNames.size(); ++i) {
    if (i > 0) list += i + 1 == kSeriesNames.size() ? " or " : ", ";
    list += kSeriesNames[i];
  }
  return list;
}

std::span<const std::uint16_t> series_values(ESeries series) {
  return row_of(series).values;
}

int series_digits(ESeries series) {
  return digits_of(row_of(series));
}

std::string_view series_tolerance(ESeries series) {
  return row_of(series).tolerance;
}

std::optional<SeriesNeighbours> series_neighbours(ESeries series, std::string_view text) {
  const auto value = positive_value(text);
  if (!value) return std::nullopt;
  const SeriesRow& row = row_of(series);
  const std::vector<ExactDecimal> around = values_around(row, *value);
  const auto first_above = std::find_if(around.begin(), around.end(),
                                        [&](ExactDecimal v) { return compare(v, *value) > 0; });
  const auto last_not_above = std::prev(first_above);  // the decade below is always lower
  const bool exact = compare(*last_not_above, *value) == 0;
  const ExactDecimal below = exact ? *std::prev(last_not_above) : *last_not_above;
  const ExactDecimal above = *first_above;
  const ExactDecimal nearest = exact ? *value : (rounds_up(*value, below, above) ? above : below);
  const ExactDecimal tolerance = *parse_exact_decimal(row.tolerance);
  return SeriesNeighbours{decimal_text(nearest), decimal_text(below), decimal_text(above),
                          decimal_text(percent_limit(nearest, tolerance, false)),
                          decimal_text(percent_limit(nearest, tolerance, true))};
}

std::optional<ESeries> smallest_series_holding(std::string_view text) {
  const auto value = positive_value(text);
  if (!value) return std::nullopt;
  return smallest_series_holding(*value);
}

std::optional<ESeries> smallest_series_holding(ExactDecimal value) {
  value = normalized(value);
  if (value.coefficient == 0) return std::nullopt;
  const int lead = leading_power(value);
  for (const int digits : {2, 3}) {
    const int decade = lead - digits;
    if (value.exponent < decade) continue;  // more significant digits than these series have
    const std::uint64_t significant = value.coefficient * power_of_ten(value.exponent - decade);
    const std::uint8_t found = kSmallestHolding[significant];
    if (found != kNoSeries) return kSeries[found].series;
  }
  return std::nullopt;
}

}  // namespace quorbel
