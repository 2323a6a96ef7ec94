#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace quorbel {
namespace {

struct Case {
  const char* name;
  Single value;
  const char* text;
};

void ExpectAll(const Case* begin, const Case* end) {
  for (const Case* row = begin; row != end; ++row) {
    SCOPED_TRACE(row->name);
    EXPECT_EQ(format_number(row->value), row->text);
  }
}

constexpr Single FromBits(uint32_t bits) {
  return std::bit_cast<Single>(bits);
}

// The examples of the display layout, each value being the Single nearest to the
// decimal number named.
constexpr Case kLayoutExamples[] = {
    {"0", 0.0F, " 0"},
    {"-0", -0.0F, " 0"},
    {"0.5", 0.5F, " .5"},
    {"1", 1.0F, " 1"},
    {"-1", -1.0F, "-1"},
    {"70", 70.0F, " 70"},
    {"139.02", 139.02F, " 139.02"},
    {"65.91549", 65.91549F, " 65.91549"},
    {"-0.25", -0.25F, "-.25"},
    {"1/3", 1.0F / 3.0F, " .3333333"},
    {"2/3", 2.0F / 3.0F, " .6666667"},
    {"12345.678", 12345.678F, " 12345.68"},
    {"123456.78", 123456.78F, " 123456.8"},
    {"1234567", 1234567.0F, " 1234567"},
    {"12345678", 12345678.0F, " 1.234568E+07"},
    {"10000000", 10000000.0F, " 1E+07"},
    {"0.01", 0.01F, " .01"},
    {"0.001", 0.001F, " .001"},
    {"0.00001", 0.00001F, " .00001"},
    {"0.0000001", 0.0000001F, " .0000001"},
    {"0.00000015", 0.00000015F, " 1.5E-07"},
    {"0.0012346", 0.0012346F, " .0012346"},
    {"0.001234567", 0.001234567F, " 1.234567E-03"},
    {"0.000012345", 0.000012345F, " 1.2345E-05"},
    {"-0.00000005", -0.00000005F, "-5E-08"},
    {"0.00000001", 0.00000001F, " 1E-08"},
    {"1048575.5", 1048575.5F, " 1048576"},
    {"1048576.5", 1048576.5F, " 1048577"},
    {"3.4E+38", 3.4E+38F, " 3.4E+38"},
};

TEST(FormatNumber, LayoutExamples) {
  ExpectAll(std::begin(kLayoutExamples), std::end(kLayoutExamples));
}

constexpr Case kNotANumberOrInfinite[] = {
    {"+infinity", std::numeric_limits<Single>::infinity(), " 1.#INF"},
    {"-infinity", -std::numeric_limits<Single>::infinity(), "-1.#INF"},
    {"default NaN of invalid operations", FromBits(0xFFC0'0000), "-1.#IND"},
    {"same NaN without the sign bit", FromBits(0x7FC0'0000), " 1.#NAN"},
    {"negative NaN with a low payload bit", FromBits(0xFFC0'0001), "-1.#NAN"},
    {"signalling NaN", FromBits(0x7F80'0001), " 1.#NAN"},
    {"all ones", FromBits(0xFFFF'FFFF), "-1.#NAN"},
};

TEST(FormatNumber, InfinitiesAndNans) {
  ExpectAll(std::begin(kNotANumberOrInfinite), std::end(kNotANumberOrInfinite));
}

constexpr Case kRangeEnds[] = {
    {"largest Single", std::numeric_limits<Single>::max(), " 3.402823E+38"},
    {"most negative Single", std::numeric_limits<Single>::lowest(), "-3.402823E+38"},
    {"smallest normal", std::numeric_limits<Single>::min(), " 1.175494E-38"},
    {"largest denormal", FromBits(0x007F'FFFF), " 1.175494E-38"},
    {"smallest denormal", std::numeric_limits<Single>::denorm_min(), " 1.401298E-45"},
    {"negative smallest denormal", -std::numeric_limits<Single>::denorm_min(), "-1.401298E-45"},
    {"largest odd integer, 16777215", 16777215.0F, " 1.677722E+07"},
    {"widest fixed integer, 9999999", 9999999.0F, " 9999999"},
    {"widest fixed fraction, 1234.567", 1234.567F, " 1234.567"},
};

TEST(FormatNumber, EndsOfTheRange) {
  ExpectAll(std::begin(kRangeEnds), std::end(kRangeEnds));
}

// Rounding to seven digits may carry into a new leading digit or shorten the
// digit string, and the notation follows the rounded digits, not the exact ones.
constexpr Case kRoundingCarries[] = {
    {"1E-06 held as 9.99999997E-07: exponent becomes fixed", 1e-6F, " .000001"},
    {"1.2999998E-05: 8th digit 8 leaves two digits", FromBits(0x375A'1A91), " .000013"},
    {"1E+38 held as 9.99999968E+37", 1e38F, " 1E+38"},
    {"just below 1E-07, 8th digit 4 does not carry", FromBits(0x33D6'BF94), " 9.999999E-08"},
    {"just below 0.1, 8th digit 4 does not carry", FromBits(0x3DCC'CCCC), " 9.999999E-02"},
    {"8388607.5, an exact half, rounds away from zero", 8388607.5F, " 8388608"},
    {"-8388607.5 rounds away from zero too", -8388607.5F, "-8388608"},
    {"999999.9375: 8th digit 3", 999999.9375F, " 999999.9"},
    {"1.04758209999999963E-05: 17th digit carries eight 9s into the 8th", FromBits(0x372F'C14F),
     " 1.047582E-05"},
};

TEST(FormatNumber, RoundingCarries) {
  ExpectAll(std::begin(kRoundingCarries), std::end(kRoundingCarries));
}

TEST(FormatNumber, NegativeValuesDifferOnlyInTheSign) {
  for (const Case& row : kLayoutExamples) {
    if (row.value == 0.0F) continue;
    SCOPED_TRACE(row.name);
    std::string positive = format_number(row.value < 0 ? -row.value : row.value);
    ASSERT_EQ(positive[0], ' ');
    positive[0] = '-';
    EXPECT_EQ(format_number(row.value < 0 ? row.value : -row.value), positive);
  }
}

// A sweep of bit patterns keeps every text inside the 2 to 13 characters the
// screen layouts leave for it.
TEST(FormatNumber, EveryTextFitsItsField) {
  constexpr uint64_t kStride = 65521;  // prime, so every exponent and fraction bit varies
  for (uint64_t pattern = 0; pattern < (uint64_t{1} << 32); pattern += kStride) {
    const std::string text = format_number(FromBits(static_cast<uint32_t>(pattern)));
    SCOPED_TRACE(text);
    EXPECT_GE(text.size(), 2U);
    EXPECT_LE(text.size(), 13U);
    EXPECT_TRUE(text[0] == ' ' || text[0] == '-');
  }
}

// Results rounded to cents take a short way to their digits. Each Single near n / 100 (the
// nearest the double gives, and its neighbours either side, which the short way must turn
// away or read alike), for every n below 10^6 and every seventh one up to 10^7, in both
// signs, shows as the exact way shows it.
TEST(FormatNumber, ResultsInCentsShowAsTheExactWayShowsThem) {
  int mismatches = 0;
  const auto check = [&mismatches](Single value) {
    for (const Single signed_value : {value, -value}) {
      const NumberText got = number_text(signed_value);
      const NumberText expected = number_text_the_long_way(signed_value);
      if (got.view() != expected.view() && ++mismatches <= 10) {
        ADD_FAILURE() << std::bit_cast<std::uint32_t>(signed_value) << ": \"" << got.view()
                      << "\" against \"" << expected.view() << "\"";
      }
    }
  };
  for (std::uint32_t n = 1; n < 10'000'000; n += n < 1'000'000 ? 1 : 7) {
    const auto near = static_cast<Single>(n / 100.0);
    check(near);
    check(std::nextafter(near, 0.0f));
    check(std::nextafter(near, 1e9f));
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace quorbel
