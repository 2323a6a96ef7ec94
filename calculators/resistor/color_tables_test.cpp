/*
 * Checks the colour tables against rows written out by hand, in both directions where a lookup has
 * an inverse. Beside the matches it tries near misses, because the lookups promise exact
 * comparison and nullopt for everything else. The screen's multipliers, 10^0 to 10^7, are tested
 * apart from the full band from 10^-3 to 10^9. canonical_color is tested alone and then chained
 * into a lookup, the order in which typed names must be handled.
 */
#include "calculators/resistor/color_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace quorbel {
namespace {

struct DigitCase {
  const char* digit;
  const char* color;
};

// Written out here on purpose: the test must not read the rows it checks from the code.
constexpr DigitCase kDigits[] = {
    {"0", "BLACK"}, {"1", "BROWN"}, {"2", "RED"},    {"3", "ORANGE"}, {"4", "YELLOW"},
    {"5", "GREEN"}, {"6", "BLUE"},  {"7", "VIOLET"}, {"8", "GRAY"},   {"9", "WHITE"},
};

// The exponent is a Single because multiplier_color takes one; the whole numbers used here are
// exact in it.
struct MultiplierCase {
  Single exponent;
  const char* color;
  const char* zeros;
};

constexpr MultiplierCase kMultipliers[] = {
    {0, "BLACK", ""},        {1, "BROWN", "0"},          {2, "RED", "00"},
    {3, "ORANGE", ",000"},   {4, "YELLOW", "0,000"},     {5, "GREEN", "00,000"},
    {6, "BLUE", ",000,000"}, {7, "VIOLET", "0,000,000"},
};

TEST(ColorTables, DigitsAndColorsBothWays) {
  for (const DigitCase& row : kDigits) {
    SCOPED_TRACE(row.digit);
    // An optional view is compared with a C string by content, and an empty optional equals no
    // text, so a missing row fails here too.
    EXPECT_EQ(digit_to_color(row.digit), row.color);
    EXPECT_EQ(color_to_digit(row.color), row.digit);
  }
}

TEST(ColorTables, MultiplierColorsAndTheirZeros) {
  for (const MultiplierCase& row : kMultipliers) {
    SCOPED_TRACE(row.color);
    EXPECT_EQ(multiplier_color(row.exponent), row.color);
    // BLACK expects an empty text, which differs from nullopt: the row exists and adds no zeros.
    EXPECT_EQ(color_to_zeros(row.color), row.zeros);
  }
}

TEST(ColorTables, DigitLookupMatchesOnlyOneExactDigit) {
  // Covers empty text, padding, two digits and letters that look like digits, such as O and l.
  for (const char* key : {"", " ", "00", "10", "4 ", " 4", ".", "-", "A", "a", "O", "l"}) {
    SCOPED_TRACE(std::string("[") + key + "]");
    EXPECT_EQ(digit_to_color(key), std::nullopt);
  }
}

TEST(ColorTables, ColorLookupsAreExactAndCaseSensitive) {
  // GREY and PURPLE miss because aliases are resolved in canonical_color, not in the lookups. GOLD
  // and SILVER miss because they are neither digits nor multipliers of the screen.
  for (const char* key : {"", "red", "Red", "rED", " RED", "RED ", "REDD", "GREY", "VIOLETT",
                          "PURPLE", "GOLD", "SILVER", "0", "BLACK\t"}) {
    SCOPED_TRACE(std::string("[") + key + "]");
    EXPECT_EQ(color_to_digit(key), std::nullopt);
    EXPECT_EQ(color_to_zeros(key), std::nullopt);
  }
}

TEST(ColorTables, GrayAndWhiteAreDigitsButNoMultipliers) {
  for (const char* color : {"GRAY", "WHITE"}) {
    SCOPED_TRACE(color);
    EXPECT_TRUE(color_to_digit(color).has_value());
    EXPECT_EQ(color_to_zeros(color), std::nullopt);
  }
  // Power 8 and 9 have colours in multiplier_of_power, but the screen's table ends at 7.
  EXPECT_EQ(multiplier_color(8), std::nullopt);
  EXPECT_EQ(multiplier_color(9), std::nullopt);
}

TEST(ColorTables, MultiplierMatchesOnlyWholeExponentsZeroToSeven) {
  // The nextafter values are the closest floats above 7 and above 0, so they would match if the
  // lookup rounded or allowed a tolerance. NaN equals nothing, itself included.
  const Single misses[] = {-1,
                           -2,
                           8,
                           253,
                           0.5f,
                           std::nextafter(Single{7}, Single{8}),
                           std::nextafter(Single{0}, Single{1}),
                           std::numeric_limits<Single>::infinity(),
                           std::numeric_limits<Single>::quiet_NaN()};
  for (const Single exponent : misses) {
    SCOPED_TRACE(exponent);
    EXPECT_EQ(multiplier_color(exponent), std::nullopt);
  }
  EXPECT_EQ(multiplier_color(-0.0f), "BLACK");  // equal to 0 as a number
}

// Users write the names in any case, and two colours by other names too.
TEST(ColorTables, NamesAsUsersWriteThemTakeTheTablesSpelling) {
  // The padded " grey" keeps its space and so misses the alias: nothing is trimmed. In the last
  // row the two bytes of the accented letter stay as they are while the ASCII letters around them
  // are raised.
  const std::pair<const char*, const char*> rows[] = {
      {"GREY", "GRAY"},
      {"grey", "GRAY"},
      {"Grey", "GRAY"},
      {"gray", "GRAY"},
      {"PURPLE", "VIOLET"},
      {"purple", "VIOLET"},
      {"pUrPlE", "VIOLET"},
      {"violet", "VIOLET"},
      {"red", "RED"},
      {"Gold", "GOLD"},
      {"pink", "PINK"},
      {"BLACK", "BLACK"},
      // Not colours: upper case, for the lookups to refuse.
      {"magenta", "MAGENTA"},
      {"greyish", "GREYISH"},
      {" grey", " GREY"},
      {"", ""},
      {"gr\xC3\xA9y", "GR\xC3\xA9Y"},
  };
  for (const auto& [typed, canonical] : rows) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(canonical_color(typed), canonical);
  }
  // The chain a typed name takes: "grey" becomes GRAY, which the exact lookup then finds as 8.
  EXPECT_EQ(color_to_digit(canonical_color("grey")), "8");
  EXPECT_EQ(color_to_digit(canonical_color("purple")), "7");
}

TEST(ColorTables, TheCodeHasThirteenColours) {
  const std::vector<std::string_view> expected{"BLACK", "BROWN",  "RED",    "ORANGE", "YELLOW",
                                               "GREEN", "BLUE",   "VIOLET", "GRAY",   "WHITE",
                                               "GOLD",  "SILVER", "PINK"};
  const auto colors = code_colors();
  // The span is copied into a vector because std::span has no operator==; this also checks the
  // order, digits first.
  EXPECT_EQ(std::vector<std::string_view>(colors.begin(), colors.end()), expected);
  const auto digits = digit_colors();
  EXPECT_EQ(std::vector<std::string_view>(digits.begin(), digits.end()),
            std::vector<std::string_view>(expected.begin(), expected.begin() + 10));
}

TEST(ColorTables, MultipliersFromPinkToWhiteBothWays) {
  const std::pair<int, const char*> rows[] = {
      {-3, "PINK"},  {-2, "SILVER"}, {-1, "GOLD"},  {0, "BLACK"}, {1, "BROWN"},
      {2, "RED"},    {3, "ORANGE"},  {4, "YELLOW"}, {5, "GREEN"}, {6, "BLUE"},
      {7, "VIOLET"}, {8, "GRAY"},    {9, "WHITE"},
  };
  for (const auto& [power, color] : rows) {
    SCOPED_TRACE(color);
    EXPECT_EQ(multiplier_of_power(power), color);
    EXPECT_EQ(power_of_multiplier(color), power);
  }
  // One step past either end and a far value must find nothing rather than index outside the
  // table.
  for (const int power : {-4, 10, 100}) EXPECT_EQ(multiplier_of_power(power), std::nullopt);
  // Lower case and the alias GREY are refused, so this lookup too needs a canonical name.
  for (const char* color : {"gold", "GREY", "", "MAGENTA"}) {
    EXPECT_EQ(power_of_multiplier(color), std::nullopt) << color;
  }
}

}  // namespace
}  // namespace quorbel
