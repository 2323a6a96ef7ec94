/*
 * Checks that the lengths for a freely chosen velocity factor agree with the rows that the
 * transmission line screen computes for its own cables. The same frequency goes through
 * lengths_at_factor and through cable_lengths, and the results are compared bit by bit. Further
 * tests cover factors typed as text, a factor that no cable has, the addresses of overflow faults
 * and the range of factors accepted.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"
#include "calculators/rf/transmission_line.h"
#include "numbers/number_entry.h"

namespace quorbel {
namespace {

using testing::fault_of;
using testing::shown;

std::uint32_t bits_of(Single value) {
  return std::bit_cast<std::uint32_t>(value);
}

Single typed(std::string_view text) {
  // The parsed value is dereferenced unchecked, so the text must be a valid number.
  return *parse_number_entry(text).value;
}

void expect_rows_of_the_screen(Single frequency) {
  const auto cables = cable_lengths(line_lengths(frequency));
  for (const CableLengths& cable : cables) {
    SCOPED_TRACE(std::string(cable.name) + " at " + std::to_string(frequency) + " MHz");
    const FactorLengths lengths = lengths_at_factor(frequency, cable.velocity_factor);
    EXPECT_EQ(bits_of(lengths.quarter_wave), bits_of(cable.quarter_wave));
    EXPECT_EQ(bits_of(lengths.half_wave), bits_of(cable.half_wave));
  }
}

TEST(CoaxFactor, EveryFactorOfTheScreenGivesTheScreensOwnRows) {
  for (const char* frequency : {"1", "14.2", "25", "1.37", "146.52", "0.1", "3E+30", "7.15"}) {
    expect_rows_of_the_screen(typed(frequency));
  }
  std::mt19937 random(2485);
  // The range runs over the bit patterns from the smallest positive Single to the largest finite
  // one. Drawing patterns instead of values spreads the frequencies over all magnitudes, where a
  // uniform draw of values would be nearly all huge ones.
  std::uniform_int_distribution<std::uint32_t> positive_finite(1, 0x7F7FFFFF);
  for (int i = 0; i < 20000; ++i) {
    const Single frequency = std::bit_cast<Single>(positive_finite(random));
    if (frequency < 1E-35f) continue;  // overflows, as on the screen
    expect_rows_of_the_screen(frequency);
    // Stops at the first frequency that fails, so that one error does not repeat for thousands of
    // others.
    if (HasFailure()) return;
  }
}

// The factors as a user types them are the ones the screen's cables hold.
TEST(CoaxFactor, TypedFactorsGiveTheirCablesRows) {
  struct Row {
    const char* factor;
    std::uint32_t bits;  // as the screen holds it
    const char* cable;
  };
  const std::vector<Row> rows = {
      {"0.66", 0x3F28F5C3, "RG58"},
      {"0.8", 0x3F4CCCCD, "RG8 FOAM"},
      {"0.75", 0x3F400000, "RG8X"},
      {"0.79", 0x3F4A3D71, "RG58 FOAM"},
  };
  const auto cables = cable_lengths(line_lengths(14.2f));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.factor);
    const Single factor = typed(row.factor);
    EXPECT_EQ(bits_of(factor), row.bits);
    const FactorLengths lengths = lengths_at_factor(typed("14.2"), factor);
    // Without this flag a cable name that matches no row would skip the comparisons and let the
    // test pass.
    bool found = false;
    for (const CableLengths& cable : cables) {
      if (cable.name != row.cable) continue;
      found = true;
      EXPECT_EQ(bits_of(cable.velocity_factor), row.bits);
      EXPECT_EQ(shown(lengths.quarter_wave), shown(cable.quarter_wave));
      EXPECT_EQ(bits_of(lengths.quarter_wave), bits_of(cable.quarter_wave));
      EXPECT_EQ(bits_of(lengths.half_wave), bits_of(cable.half_wave));
    }
    EXPECT_TRUE(found);
  }
}

TEST(CoaxFactor, AnyOtherFactorIsOneStoredProductAndItsDouble) {
  const FactorLengths lengths = lengths_at_factor(typed("14.2"), typed("0.82"));
  EXPECT_EQ(lengths.free_space_quarter, 17.5f);
  // 0.819999992847442626953125 x 17.5 = 14.349999874830245..., stored as 14.34999942779541.
  EXPECT_EQ(bits_of(lengths.quarter_wave), 0x41659999u);
  // Doubling a Single only raises its exponent, so this holds exactly, without a tolerance.
  EXPECT_EQ(lengths.half_wave, 2 * lengths.quarter_wave);
  EXPECT_EQ(shown(lengths.quarter_wave), "14.35");
  EXPECT_EQ(shown(lengths.half_wave), "28.7");
}

TEST(CoaxFactor, FaultsComeAtTheScreensFormulas) {
  // 248.5 / 1E-37 is already too large at the first formula. At 1E-36 the quarter wave, 2.485E+38,
  // still fits, but its double, 4.97E+38, does not.
  EXPECT_EQ(fault_of([] { lengths_at_factor(1E-37f, 0.5f); }), "Overflow at 0004:0001");
  EXPECT_EQ(fault_of([] { lengths_at_factor(1E-36f, 1); }), "Overflow at 0004:0003");
}

TEST(CoaxFactor, AFactorLiesAbove0AndAtMost1) {
  // 1E-45 becomes the smallest positive Single and is still above 0. 0.99999994 and the refused
  // 1.0000001 are the neighbours of 1 on either side.
  for (const char* fits : {"1", "0.66", "1E-45", "0.99999994"}) {
    EXPECT_TRUE(velocity_factor_fits(typed(fits))) << fits;
  }
  for (const char* refused : {"0", "-0.66", "1.0000001", "1.5", "-1"}) {
    EXPECT_FALSE(velocity_factor_fits(typed(refused))) << refused;
  }
}

}  // namespace
}  // namespace quorbel
