#include "calculators/resistor/exact_decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorbel {
namespace {

TEST(ExactDecimal, TextsReadAndWriteBackInThePlainestSpelling) {
  const std::vector<std::pair<std::string_view, std::string_view>> rows = {
      {"4700", "4700"},
      {"4.7", "4.7"},
      {".47", "0.47"},
      {"0047.100", "47.1"},
      {"1.5e3", "1500"},
      {"47E-3", "0.047"},
      {"4.7D3", "4700"},
      {"2d-3", "0.002"},
      {"0", "0"},
      {"0.000", "0"},
      {"1e33", "1000000000000000000000000000000000"},
      {"100000000000000000000000000", "100000000000000000000000000"},
      {"123456789012345678", "123456789012345678"},
  };
  for (const auto& [typed, written] : rows) {
    SCOPED_TRACE(std::string(typed));
    const auto value = parse_exact_decimal(typed);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(decimal_text(*value), written);
    EXPECT_EQ(compare(*parse_exact_decimal(written), *value), 0);
  }
  for (const std::string_view refused :
       {"", ".", "-1", "+1", "4k7", "1e", "1e41", "1 0", "1234567890123456789", "0x10"}) {
    EXPECT_EQ(parse_exact_decimal(refused).has_value(), false) << refused;
  }
}

TEST(ExactDecimal, ComparesAcrossExponents) {
  const auto value = [](std::string_view text) { return *parse_exact_decimal(text); };
  EXPECT_EQ(compare(value("4.7"), value("4.70")), 0);
  EXPECT_EQ(compare(value("4.7"), value("4.69999999999999999")), 1);
  EXPECT_EQ(compare(value("0.01"), value("0.1")), -1);
  EXPECT_EQ(compare(value("0"), value("0.0001")), -1);
  EXPECT_EQ(compare(value("1000"), value("999.999")), 1);
  EXPECT_EQ(decimal_text(percent_limit(value("4700"), value("5"), false)), "4465");
  EXPECT_EQ(decimal_text(percent_limit(value("4700"), value("0.05"), true)), "4702.35");
}

}  // namespace
}  // namespace quorbel
