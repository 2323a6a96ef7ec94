#include "calculators/resistor/color_tables.h"

#include <array>

namespace quorbel {

namespace {

struct DigitRow {
  std::string_view digit;
  std::string_view color;
};

constexpr std::array kDigitRows{
    DigitRow{"0", "BLACK"},  DigitRow{"1", "BROWN"}, DigitRow{"2", "RED"},  DigitRow{"3", "ORANGE"},
    DigitRow{"4", "YELLOW"}, DigitRow{"5", "GREEN"}, DigitRow{"6", "BLUE"}, DigitRow{"7", "VIOLET"},
    DigitRow{"8", "GRAY"},   DigitRow{"9", "WHITE"},
};

// GRAY and WHITE have no row: three bands stop at 10^7. The zeros carry the separators
// as the value is shown, GREEN's included (4700,000).
struct MultiplierRow {
  Single exponent;
  std::string_view color;
  std::string_view zeros;
};

constexpr std::array kMultiplierRows{
    MultiplierRow{0, "BLACK", ""},        MultiplierRow{1, "BROWN", "0"},
    MultiplierRow{2, "RED", "00"},        MultiplierRow{3, "ORANGE", ",000"},
    MultiplierRow{4, "YELLOW", "0,000"},  MultiplierRow{5, "GREEN", "00,000"},
    MultiplierRow{6, "BLUE", ",000,000"}, MultiplierRow{7, "VIOLET", "0,000,000"},
};

// The colours of a table's rows, in its order.
template <const auto& rows>
constexpr auto colors_of() {
  std::array<std::string_view, rows.size()> colors{};
  for (std::size_t i = 0; i < rows.size(); ++i) colors[i] = rows[i].color;
  return colors;
}

constexpr auto kDigitColors = colors_of<kDigitRows>();
constexpr auto kMultiplierColors = colors_of<kMultiplierRows>();

template <typename Rows, typename Key, typename KeyOf, typename ValueOf>
std::optional<std::string_view> find_row(const Rows& rows, const Key& key, KeyOf key_of,
                                         ValueOf value_of) {
  for (const auto& row : rows) {
    if (key_of(row) == key) return value_of(row);
  }
  return std::nullopt;
}

}  // namespace

std::span<const std::string_view> digit_colors() {
  return kDigitColors;
}

std::span<const std::string_view> multiplier_colors() {
  return kMultiplierColors;
}

std::optional<std::string_view> digit_to_color(std::string_view character) {
  return find_row(
      kDigitRows, character, [](const DigitRow& row) { return row.digit; },
      [](const DigitRow& row) { return row.color; });
}

std::optional<std::string_view> multiplier_color(Single exponent) {
  return find_row(
      kMultiplierRows, exponent, [](const MultiplierRow& row) { return row.exponent; },
      [](const MultiplierRow& row) { return row.color; });
}

std::optional<std::string_view> color_to_digit(std::string_view color) {
  return find_row(
      kDigitRows, color, [](const DigitRow& row) { return row.color; },
      [](const DigitRow& row) { return row.digit; });
}

std::optional<std::string_view> color_to_zeros(std::string_view color) {
  return find_row(
      kMultiplierRows, color, [](const MultiplierRow& row) { return row.color; },
      [](const MultiplierRow& row) { return row.zeros; });
}

}  // namespace quorbel
