#include "calculators/rf/nagaoka.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorbel {
namespace {

// Nagaoka's own table (1909), four decimals, against diameter / length.
TEST(Nagaoka, TheCoefficientMatchesNagaokasTable) {
  const struct {
    double shape;
    double coefficient;
  } table[] = {{0.1, 0.9588}, {0.2, 0.9201}, {0.4, 0.8499}, {1, 0.6884}, {2, 0.5255},
               {4, 0.3654},   {5, 0.3198},   {10, 0.2033},  {20, 0.1236}};
  for (const auto& row : table) {
    EXPECT_NEAR(nagaoka_coefficient(row.shape), row.coefficient, 0.00005) << row.shape;
  }
}

TEST(Nagaoka, ALongCoilTendsToOneAndAFlatOneToNothing) {
  // K = 1 - 4u / (3 pi) + u^2 / 8 - ... for a long coil.
  const double u = 0.01;
  EXPECT_NEAR(nagaoka_coefficient(u), 1 - 4 * u / (3 * 3.14159265358979) + u * u / 8, 1e-9);
  EXPECT_LT(nagaoka_coefficient(1000), 0.01);
  EXPECT_GT(nagaoka_coefficient(1000), 0);
}

// Wheeler's formula against the exact inductance, in figures worked out apart from this
// code: good to about half a per cent from a length of 0.4 diameters on, and ever lower
// for shorter coils.
TEST(Nagaoka, WheelerReadsLowForShortCoils) {
  const struct {
    double slenderness;
    double percent;
  } table[] = {{0.05, 19.3}, {0.1, 10.8}, {0.2, 4.06}, {0.3, 1.57}, {0.4, 0.54}, {1, 0.10}};
  for (const auto& row : table) {
    EXPECT_NEAR(wheeler_reads_low_percent(row.slenderness), row.percent, 0.05) << row.slenderness;
  }
  for (double slenderness = 0.4; slenderness <= 10; slenderness += 0.1) {
    EXPECT_LT(std::abs(wheeler_reads_low_percent(slenderness)), 0.6) << slenderness;
  }
}

}  // namespace
}  // namespace quorbel
