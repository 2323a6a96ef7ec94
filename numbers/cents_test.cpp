#include "numbers/cents.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace quorbel {
namespace {

uint32_t bits_of(Single value) {
  return std::bit_cast<uint32_t>(value);
}

void expect_same_as_wide(uint32_t pattern) {
  const Single x = std::bit_cast<Single>(pattern);
  ASSERT_EQ(bits_of(round_to_cents(x)), bits_of(round_to_cents_in_wide(x)))
      << "pattern 0x" << std::hex << pattern;
}

TEST(RoundToCents, ShownValues) {
  EXPECT_EQ(round_to_cents(139.0234f), 139.02f);
  EXPECT_EQ(round_to_cents(2.675f), 2.67f);  // the Single lies below 2.675
  EXPECT_EQ(round_to_cents(0.125f), 0.13f);  // an exact half goes up
  EXPECT_EQ(round_to_cents(-0.125f), -0.12f);
  EXPECT_EQ(bits_of(round_to_cents(0.004f)), bits_of(0.0f));
  EXPECT_EQ(bits_of(round_to_cents(-0.004f)), bits_of(0.0f));  // floor(0.1) is +0
  EXPECT_EQ(round_to_cents(-0.006f), -0.01f);
}

// Both ends of the short way's exponents and their neighbours outside, with every
// mantissa end and sign; then a spread of fractions near the halves.
TEST(RoundToCents, ShortWayEdgesMatchTheWideFormat) {
  for (uint32_t field : {0U, 1U, 87U, 88U, 89U, 126U, 127U, 150U, 165U, 166U, 167U, 254U, 255U}) {
    for (uint32_t fraction : {0U, 1U, 2U, 0x400000U, 0x7FFFFEU, 0x7FFFFFU}) {
      for (uint32_t sign : {0U, 0x8000'0000U}) expect_same_as_wide(sign | field << 23 | fraction);
    }
  }
  for (int cents = -100000; cents <= 100000; ++cents) {
    const float near_half = (static_cast<float>(cents) + 0.5f) / 100.0f;
    for (int step = -2; step <= 2; ++step)
      expect_same_as_wide(bits_of(near_half) + static_cast<uint32_t>(step));
  }
}

TEST(RoundToCents, RandomPatternsMatchTheWideFormat) {
  std::mt19937 random(20261230);
  for (int i = 0; i < 2'000'000; ++i) expect_same_as_wide(static_cast<uint32_t>(random()));
}

}  // namespace
}  // namespace quorbel
