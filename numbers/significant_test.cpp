#include "numbers/significant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "numbers/single.h"

namespace quorbel {
namespace {

struct SignificantCase {
  double value;
  int digits;
  const char* shown;
};

TEST(Significant, RoundsTheExactValueHalvesUpward) {
  const SignificantCase cases[] = {
      {0.6537, 4, "0.6537"},
      {1.5, 4, "1.5"},
      {-10.638297872340425, 4, "-10.64"},
      {0.0, 4, "0"},
      {-0.0, 4, "0"},
      {1.0625, 4, "1.063"},    // an exact tie goes up
      {-1.0625, 4, "-1.063"},  // away from zero, as the magnitude is rounded
      {1.0624999999999998, 4, "1.062"},
      {9999.5, 4, "10000"},  // the carry adds a digit
      {99.995, 4, "100"},    // the double is a hair above the tie
      {99.985, 4, "99.98"},  // and this one a hair below
      {123456789.0, 4, "123500000"},
      {0.000012345, 3, "0.0000123"},
  };
  for (const SignificantCase& c : cases) {
    EXPECT_EQ(format_significant(c.value, c.digits), c.shown) << c.value;
  }
}

TEST(Significant, LargeValuesAreWrittenOut) {
  EXPECT_EQ(format_significant(1e300, 2), "1" + std::string(300, '0'));
}

TEST(Significant, ASingleIsRoundedOnItsOwnExactValue) {
  // 0.1f is 0.100000001490116..., 1.005f is 1.00499999523...
  EXPECT_EQ(format_significant(Single{0.1F}, 9), "0.100000001");
  EXPECT_EQ(format_significant(Single{1.005F}, 3), "1");
  EXPECT_EQ(format_significant(Single{1.125F}, 3), "1.13");
}

TEST(Significant, TheSmallestSubnormalIsExpandedExactly) {
  const double tiny = std::nextafter(0.0, 1.0);  // 4.9406564584124654E-324
  EXPECT_EQ(format_significant(tiny, 5), "0." + std::string(323, '0') + "49407");
}

struct SiCase {
  double value;
  const char* digits;
  const char* prefix;
};

TEST(Significant, SiPrefixesKeepTheMantissaBelowAThousand) {
  const SiCase cases[] = {
      {0.0010638297872340426, "1.064", "m"},
      {292.1e-12, "292.1", "p"},
      {7100500.0, "7.101", "M"},  // 7.1005 rounds up
      {446.1, "446.1", ""},
      {50.06e-6, "50.06", "u"},
      {999.94, "999.9", ""},
      {999.95, "1", "k"},  // a hair above the tie as a double: the next prefix
      {0.0, "0", ""},
      {-0.02, "-20", "m"},
      {1e-15, "0.001", "p"},     // below p the mantissa shortens
      {12.34e12, "12340", "G"},  // above G it lengthens
  };
  for (const SiCase& c : cases) {
    const SiNumber shown = format_si(c.value);
    EXPECT_EQ(shown.digits, c.digits) << c.value;
    EXPECT_EQ(shown.prefix, c.prefix) << c.value;
  }
}

TEST(Significant, DecimalsRoundAtTheirPlace) {
  const SignificantCase cases[] = {
      {13.979400086720377, 2, "13.98"},
      {0.17728766960431616, 2, "0.18"},
      {14.0, 2, "14"},
      {0.004, 2, "0"},
      {0.005, 2, "0.01"},  // 0.005 is a hair above the tie as a double
      {0.125, 2, "0.13"},  // an exact tie
      {-0.004, 2, "0"},
      {-2.675, 2, "-2.67"},  // a hair below as a double
      {9.999, 2, "10"},
      {123.0, 0, "123"},
      {0.5, 0, "1"},
  };
  for (const SignificantCase& c : cases) {
    EXPECT_EQ(format_decimals(c.value, c.digits), c.shown) << c.value;
  }
}

// Against the C library's conversion, which rounds to nearest: random doubles are never
// exactly on a tie, so both must give the same four digits.
TEST(Significant, AgreesWithTheCLibraryAwayFromTies) {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double value =
        std::ldexp(static_cast<double>(state >> 11), -60 + static_cast<int>(i % 100));
    char text[64];
    std::snprintf(text, sizeof text, "%.3e", value);
    const double back = std::strtod(text, nullptr);
    EXPECT_EQ(std::strtod(format_significant(value, 4).c_str(), nullptr), back) << value;
  }
}

}  // namespace
}  // namespace quorbel
