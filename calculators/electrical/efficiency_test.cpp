/*
 * Checks the efficiency formula both directly and through its screen. The screen tests feed
 * scripted keys to run_screens and compare rows, status and cursor; the formula tests call
 * efficiency_of and compare the shown text or the fault text. The segment 000D is written out in
 * the expected faults, so a changed kEfficiencySegment fails here.
 */
#include "calculators/electrical/efficiency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::fault_of;
using testing::joined;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::shown;

const std::vector<std::string> kTitleRows =
    testing::entry_rows_above("                          EFFICIENCY FORMULA",
                              "                    ------------------------------");

TEST(EfficiencyScreen, GoldenScreens) {
  const auto entry = run_screens(Script().type("50\r75"), efficiency);
  EXPECT_EQ(rows(entry, 1, 7), joined(kTitleRows, {"ENTER THE POWER OUTPUT IN WATTS: ? 50",
                                                   "ENTER THE POWER INPUT IN WATTS:  ? 75"}));
  // The added Enter completes the second entry, and the result screen replaces the title and the
  // entry rows that the first run still shows.
  const auto result = run_screens(Script().type("50\r75\r"), efficiency);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      screen_text(result),
      screen_rows(testing::below_header(testing::result_rows(1, "THE EFFICIENCY IS:  66.67 %"))));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(Efficiency, ShownPercentages) {
  struct Case {
    const char* name;
    Single output;
    Single input;
    const char* shown;
  };
  const Case cases[] = {
      {"50 of 75", 50, 75, "66.67"},
      {"80 of 100", 80, 100, "80"},
      // The stored ratio lies below 0.13125, so the percentage is no half.
      {"21 of 160", 21, 160, "13.12"},
      {"47 of 160", 47, 160, "29.37"},
      {"output above input", 120, 100, "120"},
      {"negative input", 50, -100, "-50"},
      {"tiny output", 1E-30f, 1, "0"},
      {"ratio too small is zero", 1E-30f, 1E+30f, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(efficiency_of(c.output, c.input).percentage), c.shown);
  }
  // The percentage is 100 times the stored ratio, not a fresh quotient.
  const Efficiency e = efficiency_of(21, 160);
  EXPECT_EQ(e.ratio, 21.0f / 160);
  // The double holds 100 times a Single exactly, so the cast rounds once, as the store in
  // efficiency_of does. A fresh quotient, 2100 / 160, would be exactly 13.125 and differ from this
  // value.
  EXPECT_EQ(e.percentage, static_cast<float>(100 * double{e.ratio}));
}

TEST(Efficiency, Faults) {
  struct Case {
    const char* name;
    Single output;
    Single input;
    const char* fault;
  };
  // The number after the colon tells which store failed. 1E+30 / 1E-20 is already too large as a
  // ratio, site 1; 1E+37 / 1 still fits, but 100 times it does not, site 2.
  const Case cases[] = {
      {"zero input", 50, 0, "Division by zero at 000D:0001"},
      {"ratio beyond a Single", 1E+30f, 1E-20f, "Overflow at 000D:0001"},
      {"percentage beyond a Single", 1E+37f, 1, "Overflow at 000D:0002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fault_of([&] { efficiency_of(c.output, c.input); }), c.fault);
  }
}

// Both results are stored before anything is shown: the report follows the entries.
TEST(EfficiencyScreen, FaultIsReportedBelowTheEntries) {
  // The second Enter comes with nothing typed, which counts as 0 and makes the divisor zero.
  const auto result = run_screens(Script().type("1E+37\r\r"), efficiency);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(screen_text(result),
            screen_rows(joined(joined(kTitleRows, {"ENTER THE POWER OUTPUT IN WATTS: ? 1E+37",
                                                   "ENTER THE POWER INPUT IN WATTS:  ?"}),
                               testing::fault_rows("Division by zero", "000D:0001"))));
}

}  // namespace
}  // namespace quorbel
