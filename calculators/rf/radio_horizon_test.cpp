/*
 * Checks the radio horizon from two sides: the screen as scripted keys leave it, and the steps
 * that horizon_distance returns. The shown text is rounded to a few digits and can hide a change
 * in the last bit, so the stored Singles are also compared exactly.
 */
#include "calculators/rf/radio_horizon.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::below_header;
using testing::entry_rows_above;
using testing::fault_of;
using testing::fault_rows;
using testing::joined;
using testing::result_rows;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::shown;
using testing::typed_entry;

// The leading blanks are part of the comparison: a title that moves sideways on the screen fails
// the tests.
constexpr const char* kTitle = "                          RADIO HORIZON";
constexpr const char* kRule = "                    ------------------------------";

TEST(RadioHorizonScreen, WorkedExampleScreen) {
  const testing::RunResult result = run_screens(Script().type("50\r"), radio_horizon);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      screen_text(result),
      screen_rows(below_header(result_rows(2, "MAXIMUM HORIZONTAL DISTANCE IS:  9.99  MILES"))));
  EXPECT_EQ(result.cursor_row, 9);
  EXPECT_EQ(result.cursor_column, 1);
}

// No \r is typed, so the entry is still open and the rows show the prompt with its digits, before
// any result.
TEST(RadioHorizonScreen, EntryScreen) {
  const testing::RunResult result = run_screens(Script().type("50"), radio_horizon);
  EXPECT_EQ(rows(result, 1, 6), joined(entry_rows_above(kTitle, kRule),
                                       {"THE HEIGHT OF YOUR VHF/UHF ANTENNA IN FEET? 50"}));
}

// The heights run from near nothing to near the limit: 8.5E+37 x 3.99 is about 3.39E+38, just
// below the largest Single, 3.40E+38, while the root for 1E-30 is about 1.4E-15 and is shown as 0.
TEST(RadioHorizon, ShownDistances) {
  struct Case {
    Single height;
    const char* distance;
  };
  const Case cases[] = {
      {50, "9.99"},
      {1, "1.41"},
      {10, "4.47"},
      {30, "7.74"},
      {100, "14.12"},
      {1000, "44.67"},
      {0.5f, "1"},  // 0.99874926
      // 24.505001: with the Single nearest to 3.99 as the factor it would be 24.5.
      {301, "24.51"},
      {8.5E+37f, "1.30221E+19"},
      {1E-30f, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_EQ(shown(horizon_distance(c.height).distance), c.distance);
  }
}

// Each step is one correctly rounded operation: the Single nearest to the double
// result (an exact product, a halving, an innocuously double-rounded square root).
TEST(RadioHorizonScreen, StoredStepsAreOneOperationEach) {
  // The factor is widened to a double so that k * h is exact: two 24-bit significands need at most
  // 48 bits, and a double has 53. The cast to float is then the only rounding.
  const double k = std::bit_cast<float>(0x407F5C2Au);
  const Single heights[] = {50, 301, 0.5f, 1, 10, 30, 100, 1000, 7.7f, 123.456f, 8.5E+37f};
  for (Single h : heights) {
    SCOPED_TRACE(h);
    const HorizonDistance horizon = horizon_distance(h);
    EXPECT_EQ(horizon.product, static_cast<float>(k * h));
    EXPECT_EQ(horizon.half_product, horizon.product / 2);
    EXPECT_EQ(horizon.distance, static_cast<float>(std::sqrt(double{horizon.half_product})));
  }
}

// 3.990000248 x 50 is 199.5000124; Singles of this size lie about 0.0000153 apart, and the nearest
// is 199.5000153, the product expected here.
TEST(RadioHorizonScreen, StoredValuesOfTheExamples) {
  const HorizonDistance at50 = horizon_distance(50);
  EXPECT_EQ(at50.product, 199.50001525878906f);
  EXPECT_EQ(at50.half_product, 99.75000762939453f);
  EXPECT_EQ(at50.distance, 9.987492561340332f);
  EXPECT_EQ(horizon_distance(301).distance, 24.505001068115234f);
}

// 1E+38 x 3.99 is beyond the largest Single, so the first step faults: 000E is this screen's
// segment and 0001 the site of the product. The distance is computed before show_result, so the
// fault follows the entry rows directly.
TEST(RadioHorizonScreen, HugeHeightOverflowsTheProductBeforeTheHeader) {
  EXPECT_EQ(fault_of([] { horizon_distance(1E+38f); }), "Overflow at 000E:0001");
  const testing::RunResult result = run_screens(Script().type("1E+38\r"), radio_horizon);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(screen_text(result),
            screen_rows(joined(joined(entry_rows_above(kTitle, kRule),
                                      {"THE HEIGHT OF YOUR VHF/UHF ANTENNA IN FEET? 1E+38"}),
                               fault_rows("Overflow", "000E:0001"))));
}

}  // namespace
}  // namespace quorbel
