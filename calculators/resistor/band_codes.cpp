/*
 * Translates between resistances and colour bands, both ways, on exact decimals: an integer
 * coefficient times a power of ten. Both directions take their shape from one table of layouts,
 * which gives the bands of each count and the tolerance and tempco assumed when none is stated.
 * Coding a value finds the multiplier that puts its leading digit in the first band, then appends
 * the colours in band order; a value that does not fit is refused with a reason and any fitting
 * neighbours. Reading takes the colours one after another and then works out the limits that the
 * tolerance allows.
 */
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
// This has no row in kTolerances, so a request for 20 % passes with 3 bands and is refused with 4
// or more.
constexpr std::string_view kNoBandTolerance = "20";

constexpr std::array kTempcos{
    ValueColor{"BLACK", "250"}, ValueColor{"BROWN", "100"}, ValueColor{"RED", "50"},
    ValueColor{"ORANGE", "15"}, ValueColor{"YELLOW", "25"}, ValueColor{"GREEN", "20"},
    ValueColor{"BLUE", "10"},   ValueColor{"VIOLET", "5"},  ValueColor{"GRAY", "1"},
};

constexpr std::array kThreeBands{Band::first, Band::second, Band::multiplier};
constexpr std::array kFourBands{Band::first, Band::second, Band::multiplier, Band::tolerance};
constexpr std::array kFiveBands{Band::first, Band::second, Band::third, Band::multiplier,
                                Band::tolerance};
constexpr std::array kSixBands{Band::first,      Band::second,    Band::third,
                               Band::multiplier, Band::tolerance, Band::tempco};

// 4 bands are usually 5 %, 5 and 6 bands 1 %; 6 bands 100 ppm/K.
constexpr std::array<BandLayout, 4> kLayouts{{
    {kThreeBands, kNoBandTolerance, ""},
    {kFourBands, "5", ""},
    {kFiveBands, "1", ""},
    {kSixBands, "1", "100"},
}};
// band_layout indexes the table by count - kFewestBands, so there must be one row for each count,
// in rising order.
static_assert(kLayouts.size() == kMostBands - kFewestBands + 1);
static_assert(std::all_of(kLayouts.begin(), kLayouts.end(), [](const BandLayout& layout) {
  return std::is_sorted(layout.bands.begin(), layout.bands.end());
}));  // the answers put each band in the place of its kind in one pass

bool is_digit_band(Band band) {
  return band == Band::first || band == Band::second || band == Band::third;
}

bool has_band(const BandLayout& layout, Band band) {
  return std::find(layout.bands.begin(), layout.bands.end(), band) != layout.bands.end();
}

// Gives 2 for the layouts of 3 and 4 bands, and 3 for those of 5 and 6.
int digit_bands(const BandLayout& layout) {
  return static_cast<int>(std::count_if(layout.bands.begin(), layout.bands.end(), is_digit_band));
}

// The rows hold their values in the plainest spelling, as decimal_text writes them.
template <std::size_t N>
const ValueColor* color_of_value(const std::array<ValueColor, N>& rows, ExactDecimal value) {
  const std::string text = decimal_text(value);
  // The match is on text, so a row spelt in another way than decimal_text writes would not be
  // found.
  for (const ValueColor& row : rows) {
    if (row.value == text) return &row;
  }
  return nullptr;
}

// The lookup for reading bands; `color` must already be in the table's spelling, which
// band_code_to_ohms gets from canonical_color.
template <std::size_t N>
const ValueColor* value_of_color(const std::array<ValueColor, N>& rows, std::string_view color) {
  for (const ValueColor& row : rows) {
    if (row.color == color) return &row;
  }
  return nullptr;
}

// Gives "1 (BROWN), 2 (RED), ..." in table order, for the refusals that name the possible bands.
template <std::size_t N>
std::string values_listed(const std::array<ValueColor, N>& rows) {
  std::string list;
  for (const ValueColor& row : rows) {
    if (!list.empty()) list += ", ";
    list.append(row.value).append(" (").append(row.color).append(")");
  }
  return list;
}

// Sets the reason alone; does_not_fit and too_large add the neighbours that do fit.
BandCode refusal(std::string reason) {
  BandCode code;
  code.reason = std::move(reason);
  return code;
}

// "5%" and "5 %" say what "5" says.
std::string_view without_percent_sign(std::string_view typed) {
  if (typed.ends_with('%')) typed.remove_suffix(1);
  while (typed.ends_with(' ')) typed.remove_suffix(1);
  return typed;
}

// The tolerance band's colour; nothing for a layout without one.
std::optional<BandCode> add_tolerance(const BandRequest& request, const BandLayout& layout,
                                      BandCode& code) {
  // Nothing is returned on success, whether or not a band was added. A returned code is a refusal,
  // which code_into puts in place of the partly built one.
  std::string_view typed = without_percent_sign(request.tolerance);
  if (!has_band(layout, Band::tolerance)) {
    if (typed.empty() || typed == layout.tolerance) return std::nullopt;
    return refusal(std::to_string(layout.bands.size()) +
                   " bands have no tolerance band: they are " + std::string(layout.tolerance) +
                   " %");
  }
  if (typed.empty()) typed = layout.tolerance;
  const auto value = parse_exact_decimal(typed);
  // Text that is no decimal and a number without a band both leave `row` null and share one
  // refusal.
  const ValueColor* row = value ? color_of_value(kTolerances, *value) : nullptr;
  if (row == nullptr) {
    return refusal("no tolerance band for " + std::string(typed) + " %; the bands are " +
                   values_listed(kTolerances));
  }
  code.colors.push_back(row->color);
  code.tolerance = row->value;
  return std::nullopt;
}

// An empty tempco in the layout marks a count without that band, where only an empty request
// passes. With 6 bands an empty request takes the layout's 100, which is BROWN.
std::optional<BandCode> add_tempco(const BandRequest& request, const BandLayout& layout,
                                   BandCode& code) {
  if (layout.tempco.empty()) {
    if (request.tempco.empty()) return std::nullopt;
    return refusal("only 6 bands carry a temperature coefficient");
  }
  const std::string_view typed = request.tempco.empty() ? layout.tempco : request.tempco;
  const auto value = parse_exact_decimal(typed);
  const ValueColor* row = value ? color_of_value(kTempcos, *value) : nullptr;
  if (row == nullptr) {
    return refusal("no temperature-coefficient band for " + std::string(typed) +
                   " ppm/K; the bands are " + values_listed(kTempcos));
  }
  code.colors.push_back(row->color);
  code.tempco = row->value;
  return std::nullopt;
}

std::string times_power(std::uint64_t digits, int power) {
  return decimal_text({digits, power});
}

// Where the leading digit stands: the value lies in [10^(lead-1), 10^lead).
int leading_power(ExactDecimal value) {
  // 4700 as 47 x 10^2 gives 2 + 2 = 4, and 0.22 as 22 x 10^-2 gives 0.
  return digit_count(value.coefficient) + value.exponent;
}

// The power of the multiplier that puts the leading digit into the first band.
int multiplier_power(ExactDecimal value, int significant) {
  // 4700 on two digit bands gives 4 - 2 = 2, so the digits are 47. For 0.005 the difference is -2
  // - 2 = -4, which is raised to -3, the lowest multiplier; the digits then start with a zero.
  return std::max(leading_power(value) - significant, kLowestMultiplierPower);
}

// An exponent below the power means that digits would fall off the last band. 475 on two digit
// bands has power 3 - 2 = 1 above its exponent 0 and does not fit; on three the power is 0 and it
// does. The value must be normalized.
bool digit_bands_hold(ExactDecimal value, int significant) {
  const int power = multiplier_power(value, significant);
  return power <= kHighestMultiplierPower && value.exponent >= power;
}

// The fewest bands whose digits hold the value; 0 for none.
int fewest_bands_holding(ExactDecimal value) {
  // Counts that share a number of digit bands give the same answer, so the result is 3, 5 or 0.
  for (int count = kFewestBands; count <= kMostBands; ++count) {
    if (digit_bands_hold(value, digit_bands(*band_layout(count)))) return count;
  }
  return 0;
}

// Why the digit bands miss the value: PINK's 0.001 is the finest step of any code.
std::string why_not_held(ExactDecimal value, int power, int significant, const BandCode& code) {
  const std::string shown = decimal_text(value);
  const std::string finest = times_power(1, kLowestMultiplierPower);
  const int fewest = fewest_bands_holding(value);
  // Here the multiplier is at its floor and more bands would not help, so the step is the
  // obstacle. An empty `below` means less than one step: 0.0004 has none, while 0.0125 on two
  // digit bands has 0.012.
  if (fewest == 0 && power == kLowestMultiplierPower) {
    if (code.below.empty()) {
      return shown + " is less than " + finest + ", the smallest value a band code holds";
    }
    return shown + " has digits below " + finest + ", the finest step of a band code (PINK x" +
           finest + ")";
  }
  std::string reason = shown + " needs more significant digits than the " +
                       std::to_string(significant) + " digit bands hold";
  // 475 on 3 bands is pointed to 5 bands; 4755 fits no layout and gets no such advice.
  if (fewest != 0) {
    reason +=
        "; " + std::to_string(fewest) + " bands hold it (--bands " + std::to_string(fewest) + ")";
  }
  return reason;
}

// The value does not fit the digit bands at `power`: the fitting values either side.
BandCode does_not_fit(ExactDecimal value, int power, int significant) {
  const int dropped = power - value.exponent;
  // The division cuts off the digits past the last band: 475 on two digit bands leaves 47, so 470
  // fits below and 480 above.
  const std::uint64_t floor = dropped >= 19 ? 0 : value.coefficient / power_of_ten(dropped);
  BandCode code = refusal("");
  if (floor != 0) code.below = times_power(floor, power);
  // At 995 on two digit bands the floor is 99, and one more makes 100 x 10^1. That still fits as
  // 10 x 10^2, but only if there is a next multiplier; at the highest one `above` stays empty.
  const bool carries = floor + 1 == power_of_ten(significant);
  if (!carries || power < kHighestMultiplierPower) code.above = times_power(floor + 1, power);
  // `below` must be set by now, because why_not_held reads it to choose its wording.
  code.reason = why_not_held(value, power, significant, code);
  if (!code.below.empty()) code.reason += "; " + code.below + " fits below";
  if (!code.above.empty()) code.reason += "; " + code.above + " fits above";
  return code;
}

// The largest value is all nines under the top multiplier: 99 x 10^9 with two digit bands, 999 x
// 10^9 with three. Nothing fits above, so `above` is left unset.
BandCode too_large(int significant) {
  BandCode code = refusal("more than the bands hold (WHITE, 10^9, is the largest multiplier)");
  code.below = times_power(power_of_ten(significant) - 1, kHighestMultiplierPower);
  code.reason += "; " + code.below + " fits below";
  return code;
}

// The digit bands and the multiplier of a value they hold.
void add_digits_and_multiplier(ExactDecimal value, int power, int significant, BandCode& code) {
  // The caller has checked that the exponent is not below `power`, so the factor is 1 or more. A
  // short value is filled up with zeros: 5 on two digit bands has power -1 and becomes 50, GREEN
  // BLACK GOLD.
  std::uint64_t digits = value.coefficient * power_of_ten(value.exponent - power);
  code.digits = digits;
  code.power = power;
  // Taken from the last digit up, by tens only: a division by a power chosen at run time
  // costs more than the rest of the code.
  std::array<std::size_t, kMostBands> digit{};
  // Runs through all places even once `digits` is 0, so 0.005 on two digit bands gets its leading
  // zero: BLACK GREEN PINK.
  for (int place = significant - 1; place >= 0; --place) {
    digit[static_cast<std::size_t>(place)] = static_cast<std::size_t>(digits % 10);
    digits /= 10;
  }
  const auto colors = digit_colors();
  for (int place = 0; place < significant; ++place) {
    code.colors.push_back(colors[digit[static_cast<std::size_t>(place)]]);
  }
  // The dereference relies on `power` lying in the multipliers' range: multiplier_power keeps it
  // from going below, and code_into has turned away what lies above.
  code.colors.push_back(*multiplier_of_power(power));
}

}  // namespace

// Null stands for a count outside the range. Callers with a count from outside must test for it;
// fewest_bands_holding passes only counts within the range.
const BandLayout* band_layout(int count) {
  if (count < kFewestBands || count > kMostBands) return nullptr;
  return &kLayouts[static_cast<std::size_t>(count - kFewestBands)];
}

// A count that is given wins, even one that band_layout will refuse; 0 means none was given.
// Tempco is asked about before tolerance because it needs 6 bands, whereas a tolerance alone needs
// 4.
int bands_of(const BandRequest& request) {
  if (request.bands != 0) return request.bands;
  if (!request.tempco.empty()) return 6;
  return request.tolerance.empty() ? kFewestBands : 4;
}

namespace {

// The code in place, so that the answer is built where it is returned: a colours table
// codes a value a line.
void code_into(ExactDecimal ohms, const BandRequest& request, BandCode& code) {
  // `code` must arrive empty, since colours are appended to it. A refusal replaces it whole,
  // including any colours already added.
  const BandLayout* layout = band_layout(bands_of(request));
  if (layout == nullptr) {
    code = refusal(std::string(kBandCountRule));
    return;
  }
  // The fit test compares exponents, so 4700 has to be 47 x 10^2 here. As 4700 x 10^0 its exponent
  // 0 would lie below the power 2 and it would be refused.
  const ExactDecimal value = normalized(ohms);
  // Zero has no leading digit to place, so it is answered before multiplier_power is asked.
  if (value.coefficient == 0) {
    code = refusal("a zero-ohm link has a single BLACK band");
    return;
  }
  const int significant = digit_bands(*layout);
  const int power = multiplier_power(value, significant);
  // This test has to come first: 10^12 on two digit bands has power 11 and exponent 12, so the
  // next test would let it through to a multiplier that has no colour.
  if (power > kHighestMultiplierPower) {
    code = too_large(significant);
  } else if (value.exponent < power) {
    code = does_not_fit(value, power, significant);
  } else {
    code.bands = layout->bands;
    add_digits_and_multiplier(value, power, significant, code);
    // Digits and multiplier, then tolerance, then tempco: the calls append in this order, which
    // must match the order of the layout's bands.
    if (auto refused = add_tolerance(request, *layout, code)) {
      code = std::move(*refused);
    } else if (auto no_tempco = add_tempco(request, *layout, code)) {
      code = std::move(*no_tempco);
    }
  }
}

}  // namespace

BandCode ohms_to_band_code(ExactDecimal ohms, const BandRequest& request) {
  BandCode code;
  code_into(ohms, request, code);
  return code;
}

BandCode ohms_to_band_code(std::string_view ohms, const BandRequest& request) {
  const auto value = parse_exact_decimal(ohms);
  if (!value) return refusal("not a value in ohms");
  return ohms_to_band_code(*value, request);
}

namespace {

// `band` is the index of the colour refused, counted from 0. A wrong number of bands is reported
// with 0 too, so the reason tells the two apart.
BandReading refused_band(std::size_t band, std::string reason) {
  BandReading reading;
  reading.band = band;
  reading.reason = std::move(reason);
  return reading;
}

// What each kind of band is called when its colour is not one of its own.
constexpr std::array<std::string_view, kBandKinds> kNotOfBand{
    "not a digit colour (BLACK to WHITE)",
    "not a digit colour (BLACK to WHITE)",
    "not a digit colour (BLACK to WHITE)",
    "not a multiplier colour (PINK, SILVER, GOLD, BLACK to WHITE)",
    "not a tolerance colour",
    "not a temperature-coefficient colour",
};

// What the bands say so far; one band after another is read into it.
struct BandsRead {
  std::uint64_t digits = 0;
  int power = 0;
  std::string_view tolerance;
  std::string_view tempco;
};

// Gives false when the colour does not belong to this kind of band, and `read` is then unchanged.
// What it stores for tolerance and tempco are views of the tables' text, not of `color`.
bool read_band(Band band, const std::string& color, BandsRead& read) {
  switch (band) {
    case Band::first:
    case Band::second:
    case Band::third: {
      const auto digit = color_to_digit(color);
      // Moves the earlier digits up one place: YELLOW, VIOLET gives 4, then 47.
      if (digit) read.digits = read.digits * 10 + static_cast<std::uint64_t>((*digit)[0] - '0');
      return digit.has_value();
    }
    case Band::multiplier: {
      const auto power = power_of_multiplier(color);
      if (power) read.power = *power;
      return power.has_value();
    }
    case Band::tolerance: {
      const ValueColor* row = value_of_color(kTolerances, color);
      if (row != nullptr) read.tolerance = row->value;
      return row != nullptr;
    }
    case Band::tempco: {
      const ValueColor* row = value_of_color(kTempcos, color);
      if (row != nullptr) read.tempco = row->value;
      return row != nullptr;
    }
  }
  return false;
}

}  // namespace

BandReading band_code_to_ohms(std::span<const std::string_view> colors) {
  const BandLayout* layout = band_layout(static_cast<int>(colors.size()));
  if (layout == nullptr) return refused_band(0, std::string(kBandCountRule));
  BandsRead read;
  // A tolerance band overwrites this default; with 3 bands it stays 20 and the limits below are
  // worked out from it. Tempco has no default here and stays empty unless a band gives it.
  read.tolerance = layout->tolerance;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const Band band = layout->bands[i];
    if (!read_band(band, canonical_color(colors[i]), read)) {
      // The wording is picked by the band's numeric value, so kNotOfBand must keep the order of
      // the Band enumeration.
      return refused_band(i, std::string(kNotOfBand[static_cast<std::size_t>(band)]));
    }
  }
  BandReading reading;
  const ExactDecimal value{read.digits, read.power};
  reading.ohms = decimal_text(value);
  reading.tolerance = read.tolerance;
  reading.tempco = read.tempco;
  // Dereferenced without a test because the text comes from the layouts or kTolerances, not from
  // the caller; entries there must stay plain decimals.
  const ExactDecimal tolerance = *parse_exact_decimal(reading.tolerance);
  // YELLOW VIOLET RED is 4700 at 20 %, so the limits are 3760 and 5640.
  reading.lowest = decimal_text(percent_limit(value, tolerance, false));
  reading.highest = decimal_text(percent_limit(value, tolerance, true));
  return reading;
}

}  // namespace quorbel
