/*
 * Holds the colour code as constant tables and answers lookups in them by linear search. The digit
 * table is the root: the screen's multipliers, the multiplier powers from 0 up and the list of all
 * colours are derived from it, and static_asserts check the order and size those derivations rely
 * on. Lookups compare exactly, so typed names have to pass through canonical_color first. Returned
 * views and spans refer to constants that live as long as the program.
 */
#include "calculators/resistor/color_tables.h"

#include <array>

namespace quorbel {

namespace {

struct DigitRow {
  std::string_view digit;
  std::string_view color;
};

// A row's position must equal its digit, because the multiplier tables index this one by power.
constexpr std::array kDigitRows{
    DigitRow{"0", "BLACK"},  DigitRow{"1", "BROWN"}, DigitRow{"2", "RED"},  DigitRow{"3", "ORANGE"},
    DigitRow{"4", "YELLOW"}, DigitRow{"5", "GREEN"}, DigitRow{"6", "BLUE"}, DigitRow{"7", "VIOLET"},
    DigitRow{"8", "GRAY"},   DigitRow{"9", "WHITE"},
};

// The screen's multiplier of 10^n has the colour of the digit n. GRAY and WHITE have no
// row: three bands stop at 10^7. The zeros carry the separators as the value is shown,
// GREEN's included (4700,000).
struct MultiplierRow {
  Single exponent;
  std::string_view color;
  std::string_view zeros;
};

// The position is the power of ten, and the length of this list sets how many multipliers the
// screen has. The text goes straight behind two digits: 47 with ORANGE's ",000" reads 47,000.
constexpr std::array<std::string_view, 8> kScreenZeros{
    "", "0", "00", ",000", "0,000", "00,000", ",000,000", "0,000,000",
};

constexpr auto kMultiplierRows = [] {
  std::array<MultiplierRow, kScreenZeros.size()> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i] = {static_cast<Single>(i), kDigitRows[i].color, kScreenZeros[i]};
  }
  return rows;
}();

// The colours of a table's rows, in its order.
template <const auto& rows>
constexpr auto colors_of() {
  // The table is a reference template parameter, which needs an object with static storage; that
  // makes its size a constant usable as the array's length.
  std::array<std::string_view, rows.size()> colors{};
  for (std::size_t i = 0; i < rows.size(); ++i) colors[i] = rows[i].color;
  return colors;
}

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
// Ties the published lower limit to the last row, so the rows must stay in falling order of power.
static_assert(kFractionalMultipliers.back().power == kLowestMultiplierPower);
// The multiplier of 10^n is the colour of the digit n.
constexpr bool digits_in_order() {
  for (std::size_t i = 0; i < kDigitRows.size(); ++i) {
    // The length is tested first, so that [0] is not read from an empty text.
    if (kDigitRows[i].digit.size() != 1 || kDigitRows[i].digit[0] != static_cast<char>('0' + i)) {
      return false;
    }
  }
  return true;
}
static_assert(digits_in_order());
// Keeps the index in multiplier_of_power inside the table: the highest power is the last row, 9.
static_assert(kDigitRows.size() - 1 == kHighestMultiplierPower);

// The other names that users write for two colours.
struct Alias {
  // The alias must be in upper case, since canonical_color compares it after raising the typed
  // text.
  std::string_view alias;
  std::string_view color;
};

constexpr std::array kAliases{
    Alias{"GREY", "GRAY"},
    Alias{"PURPLE", "VIOLET"},
};

constexpr auto kDigitColors = colors_of<kDigitRows>();
constexpr auto kMultiplierColors = colors_of<kMultiplierRows>();
constexpr auto kFractionalColors = colors_of<kFractionalMultipliers>();

constexpr auto kCodeColors = [] {
  std::array<std::string_view, kDigitColors.size() + kFractionalColors.size()> colors{};
  std::size_t at = 0;
  for (const std::string_view color : kDigitColors) colors[at++] = color;
  for (const std::string_view color : kFractionalColors) colors[at++] = color;
  return colors;
}();

// The first matching row wins. Keys are compared with ==, so for a Single -0.0 finds the row of 0
// and NaN finds none.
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

std::span<const std::string_view> code_colors() {
  return kCodeColors;
}

std::string canonical_color(std::string_view typed) {
  std::string upper(typed);
  for (char& c : upper) {
    // Raises ASCII letters only, whatever the locale; other bytes, such as those of UTF-8
    // characters, pass unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const Alias& row : kAliases) {
    if (upper == row.alias) return std::string(row.color);
  }
  return upper;
}

std::optional<std::string_view> multiplier_of_power(int power) {
  // The range check comes before the cast, which would turn a negative power into a huge index.
  // Power 2 gives RED here, -2 falls through to SILVER, and 10 finds nothing.
  if (power >= 0 && power <= kHighestMultiplierPower) {
    return kDigitRows[static_cast<std::size_t>(power)].color;
  }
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
  // Each digit text is a single character from '0' to '9', as digits_in_order proves, so RED gives
  // '2' - '0' = 2.
  return (*digit)[0] - '0';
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

// GRAY and WHITE give nothing, while BLACK gives an empty text, which is still a match.
std::optional<std::string_view> color_to_zeros(std::string_view color) {
  return find_row(
      kMultiplierRows, color, [](const MultiplierRow& row) { return row.color; },
      [](const MultiplierRow& row) { return row.zeros; });
}

}  // namespace quorbel
