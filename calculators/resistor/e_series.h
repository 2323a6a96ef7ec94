#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calculators/resistor/exact_decimal.h"

namespace quorbel {

// The preferred values of IEC 60063, E3 to E192, in every decade.
enum class ESeries { e3, e6, e12, e24, e48, e96, e192 };

// "E24" or "e24" to the series.
std::optional<ESeries> find_series(std::string_view name);
std::string_view series_name(ESeries series);  // "E24"
// Every series from the smallest, E3, to E192, and their names in that order.
std::span<const ESeries> all_series();
std::span<const std::string_view> series_names();
// "E3, E6, E12, E24, E48, E96 or E192".
std::string series_listed();

// One decade's significant digits in rising order: 10 to 91 (E3 to E24, two digits) or
// 100 to 988 (E48 to E192, three digits).
std::span<const std::uint16_t> series_values(ESeries series);
int series_digits(ESeries series);
// The tolerance the series is made for, in per cent: "40" (E3) to "0.5" (E192).
std::string_view series_tolerance(ESeries series);

// The series' values around a value, each a plain decimal text in the value's unit.
struct SeriesNeighbours {
  std::string nearest;  // the value itself when it is in the series; halves go upward
  std::string below;    // the next value below, strictly
  std::string above;    // the next value above, strictly
  std::string lowest;   // the nearest value less its series' tolerance
  std::string highest;  // and plus it
};

// Empty unless `value` is a positive plain decimal text ("4321", "4.7", "0.033").
std::optional<SeriesNeighbours> series_neighbours(ESeries series, std::string_view value);

// The smallest series that holds `value` exactly, or none.
std::optional<ESeries> smallest_series_holding(ExactDecimal value);
std::optional<ESeries> smallest_series_holding(std::string_view value);

}  // namespace quorbel
