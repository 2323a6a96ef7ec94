#include "calculators/resistor/band_codes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calculators/resistor/color_tables.h"
#include "calculators/resistor/exact_decimal.h"

namespace quorbel {

namespace {

// The tolerance and temperature-coefficient bands of IEC 60062; no tolerance band is 20 %.
struct ValueColor {
  std::string_view color;
  std::string_view value;  // plain decimal text
};

constexpr std::array kTolerances{
    ValueColor{"BROWN", "1"},     ValueColor{"RED", "2"},     ValueColor{"ORANGE", "0.05"},
    ValueColor{"YELLOW", "0.02"}, ValueColor{"GREEN", "0.5"}, ValueColor{"BLUE", "0.25"},
    ValueColor{"VIOLET", "0.1"},  ValueColor{"GRAY", "0.01"}, ValueColor{"GOLD", "5"},
    ValueColor{"SILVER", "10"},
};
constexpr std::string_view kNoBandTolerance = "20";

constexpr std::array kTempcos{
    ValueColor{"BLACK", "250"}, ValueColor{"BROWN", "100"}, ValueColor{"RED", "50"},
    ValueColor{"ORANGE", "15"}, ValueColor{"YELLOW", "25"}, ValueColor{"GREEN", "20"},
    ValueColor{"BLUE", "10"},   ValueColor{"VIOLET", "5"},  ValueColor{"GRAY", "1"},
};

// Below BLACK's 10^0 the multiplier takes colours of its own; above, the digit colours.
struct FractionalMultiplier {
  int power;
  std::string_view color;
};
constexpr std::array kFractionalMultipliers{
    FractionalMultiplier{-1, "GOLD"},
    FractionalMultiplier{-2, "SILVER"},
    FractionalMultiplier{-3, "PINK"},
};
constexpr int kLowestPower = -3;
constexpr int kHighestPower = 9;  // WHITE

// The other names that users write for two colours.
constexpr std::array<std::array<std::string_view, 2>, 2> kAliases{{
    {"GREY", "GRAY"},
    {"PURPLE", "VIOLET"},
}};

std::string canonical_color(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  for (const auto& [alias, color] : kAliases) {
    if (upper == alias) return std::string(color);
  }
  return upper;
}

int significant_bands(int bands) {
  return bands >= 5 ? 3 : 2;
}

template <std::size_t N>
const ValueColor* color_of_value(const std::array<ValueColor, N>& rows, ExactDecimal value) {
  for (const ValueColor& row : rows) {
    if (compare(*parse_exact_decimal(row.value), value) == 0) return &row;
  }
  return nullptr;
}

template <std::size_t N>
const ValueColor* value_of_color(const std::array<ValueColor, N>& rows, std::string_view color) {
  for (const ValueColor& row : rows) {
    if (row.color == color) return &row;
  }
  return nullptr;
}

template <std::size_t N>
std::string values_listed(const std::array<ValueColor, N>& rows) {
  std::string list;
  for (const ValueColor& row : rows) {
    if (!list.empty()) list += ", ";
    list.append(row.value).append(" (").append(row.color).append(")");
  }
  return list;
}

std::optional<std::string_view> multiplier_of_power(int power) {
  if (power >= 0) return digit_to_color(std::to_string(power));
  for (const FractionalMultiplier& row : kFractionalMultipliers) {
    if (row.power == power) return row.color;
  }
  return std::nullopt;
}

std::optional<int> power_of_multiplier(std::string_view color) {
  for (const FractionalMultiplier& row : kFractionalMultipliers) {
    if (row.color == color) return row.power;
  }
  const auto digit = color_to_digit(color);
  if (!digit) return std::nullopt;
  return (*digit)[0] - '0';
}

BandCode refusal(std::string reason) {
  BandCode code;
  code.reason = std::move(reason);
  return code;
}

// The tolerance band's colour; nothing for 3 bands, which have none.
std::optional<BandCode> add_tolerance(const BandRequest& request, BandCode& code) {
  std::string_view typed = request.tolerance;
  if (request.bands == 3) {
    if (typed.empty() || typed == kNoBandTolerance) return std::nullopt;
    return refusal("3 bands have no tolerance band: they are 20 %");
  }
  if (typed.empty()) typed = request.bands == 4 ? "5" : "1";
  const auto value = parse_exact_decimal(typed);
  const ValueColor* row = value ? color_of_value(kTolerances, *value) : nullptr;
  if (row == nullptr) {
    return refusal("no tolerance band for " + std::string(typed) + " %; the bands are " +
                   values_listed(kTolerances));
  }
  code.colors.push_back(row->color);
  return std::nullopt;
}

std::optional<BandCode> add_tempco(const BandRequest& request, BandCode& code) {
  if (request.bands != 6) {
    if (request.tempco.empty()) return std::nullopt;
    return refusal("only 6 bands carry a temperature coefficient");
  }
  const std::string_view typed = request.tempco.empty() ? "100" : request.tempco;
  const auto value = parse_exact_decimal(typed);
  const ValueColor* row = value ? color_of_value(kTempcos, *value) : nullptr;
  if (row == nullptr) {
    return refusal("no temperature-coefficient band for " + std::string(typed) +
                   " ppm/K; the bands are " + values_listed(kTempcos));
  }
  code.colors.push_back(row->color);
  return std::nullopt;
}

std::string times_power(std::uint64_t digits, int power) {
  return decimal_text({digits, power});
}

// The value does not fit the digit bands at `power`: the fitting values either side.
BandCode does_not_fit(ExactDecimal value, int power, int significant) {
  const int dropped = power - value.exponent;
  const std::uint64_t floor = dropped >= 19 ? 0 : value.coefficient / power_of_ten(dropped);
  BandCode code = refusal("");
  if (floor != 0) code.below = times_power(floor, power);
  const bool carries = floor + 1 == power_of_ten(significant);
  if (!carries || power < kHighestPower) code.above = times_power(floor + 1, power);
  code.reason = decimal_text(value) + " needs more significant digits than the " +
                std::to_string(significant) + " digit bands hold";
  if (!code.below.empty()) code.reason += "; " + code.below + " fits below";
  if (!code.above.empty()) code.reason += "; " + code.above + " fits above";
  return code;
}

}  // namespace

BandCode ohms_to_band_code(std::string_view ohms, const BandRequest& request) {
  if (request.bands < 3 || request.bands > 6) return refusal("the colour code has 3 to 6 bands");
  const auto parsed = parse_exact_decimal(ohms);
  if (!parsed) return refusal("not a value in ohms");
  const ExactDecimal value = *parsed;
  if (value.coefficient == 0) return refusal("a zero-ohm link has a single BLACK band");
  const int significant = significant_bands(request.bands);
  const int lead = digit_count(value.coefficient) + value.exponent;
  const int power = std::max(lead - significant, kLowestPower);
  if (power > kHighestPower) {
    BandCode code = refusal("more than the bands hold (WHITE, 10^9, is the largest multiplier)");
    code.below = times_power(power_of_ten(significant) - 1, kHighestPower);
    code.reason += "; " + code.below + " fits below";
    return code;
  }
  if (value.exponent < power) return does_not_fit(value, power, significant);
  const std::uint64_t digits = value.coefficient * power_of_ten(value.exponent - power);
  BandCode code;
  std::string padded = std::to_string(digits);
  padded.insert(0, static_cast<std::size_t>(significant) - padded.size(), '0');
  for (const char digit : padded) code.colors.push_back(*digit_to_color(std::string(1, digit)));
  code.colors.push_back(*multiplier_of_power(power));
  if (auto refused = add_tolerance(request, code)) return *refused;
  if (auto refused = add_tempco(request, code)) return *refused;
  return code;
}

namespace {

BandReading refused_band(std::size_t band, std::string reason) {
  BandReading reading;
  reading.band = band;
  reading.reason = std::move(reason);
  return reading;
}

}  // namespace

BandReading band_code_to_ohms(std::span<const std::string_view> colors) {
  const int bands = static_cast<int>(colors.size());
  if (bands < 3 || bands > 6) return refused_band(0, "the colour code has 3 to 6 bands");
  const auto significant = static_cast<std::size_t>(significant_bands(bands));
  std::uint64_t digits = 0;
  for (std::size_t i = 0; i < significant; ++i) {
    const auto digit = color_to_digit(canonical_color(colors[i]));
    if (!digit) return refused_band(i, "not a digit colour (BLACK to WHITE)");
    digits = digits * 10 + static_cast<std::uint64_t>((*digit)[0] - '0');
  }
  const auto power = power_of_multiplier(canonical_color(colors[significant]));
  if (!power) {
    return refused_band(significant,
                        "not a multiplier colour (PINK, SILVER, GOLD, BLACK to WHITE)");
  }
  BandReading reading;
  const ExactDecimal value{digits, *power};
  reading.ohms = decimal_text(value);
  reading.tolerance = kNoBandTolerance;
  if (bands >= 4) {
    const ValueColor* row = value_of_color(kTolerances, canonical_color(colors[significant + 1]));
    if (row == nullptr) return refused_band(significant + 1, "not a tolerance colour");
    reading.tolerance = row->value;
  }
  if (bands == 6) {
    const ValueColor* row = value_of_color(kTempcos, canonical_color(colors[significant + 2]));
    if (row == nullptr)
      return refused_band(significant + 2, "not a temperature-coefficient colour");
    reading.tempco = row->value;
  }
  const ExactDecimal tolerance = *parse_exact_decimal(reading.tolerance);
  reading.lowest = decimal_text(percent_limit(value, tolerance, false));
  reading.highest = decimal_text(percent_limit(value, tolerance, true));
  return reading;
}

}  // namespace quorbel
