#include "calculators/electrical/efficiency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/electrical/electrical_test_rows.h"
#include "tests/screen_checks.h"

namespace quorbel {
namespace {

using electrical_test::result_screen;
using testing::rows;
using testing::run_redirected;
using testing::run_scripted;
using testing::screen_text;
using testing::Script;

const std::vector<std::string> kTitleRows =
    testing::entry_rows_above("                          EFFICIENCY FORMULA",
                              "                    ------------------------------");

TEST(Efficiency, GoldenScreen) {
  const auto result = run_scripted(Script().type("50\r75\r"), efficiency);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result), result_screen("THE EFFICIENCY IS:  66.67 %"));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(Efficiency, MainMenuKeyFiveOpensIt) {
  // The run ends in the first entry, so the report follows the prompt's row.
  const auto result = run_scripted(Script().type("k5"));
  EXPECT_EQ(result.status, 1);
  std::vector<std::string> expected = kTitleRows;
  expected.push_back("ENTER THE POWER OUTPUT IN WATTS: ?");
  EXPECT_EQ(rows(result, 1, 6), expected);
  EXPECT_EQ(result.rows[6], testing::fault_line("Input past end of file", "000D:E001"));
}

TEST(Efficiency, ShownResults) {
  constexpr Screen kScreen = efficiency;
  electrical_test::expect_result_lines({
      {"50 of 75", kScreen, "50\r75\r", "THE EFFICIENCY IS:  66.67 %"},
      {"80 of 100", kScreen, "80\r100\r", "THE EFFICIENCY IS:  80 %"},
      // The stored ratio lies below 0.13125, so the percentage is no half.
      {"21 of 160", kScreen, "21\r160\r", "THE EFFICIENCY IS:  13.12 %"},
      {"47 of 160", kScreen, "47\r160\r", "THE EFFICIENCY IS:  29.37 %"},
      {"output above input", kScreen, "120\r100\r", "THE EFFICIENCY IS:  120 %"},
      {"negative input", kScreen, "50\r-100\r", "THE EFFICIENCY IS: -50 %"},
      {"tiny output passes the guard", kScreen, "1E-30\r1\r", "THE EFFICIENCY IS:  0 %"},
      {"ratio too small is zero", kScreen, "1E-30\r1E+30\r", "THE EFFICIENCY IS:  0 %"},
  });
}

TEST(Efficiency, OutputNotAboveZeroLeadsToTheMainMenu) {
  testing::expect_guard_returns_to_menu(efficiency, {"0", "-5", "-0.0001", ""});
  for (const char* output : {"0\r", "-5\r", "-0.0001\r", "\r"}) {
    SCOPED_TRACE(output);
    // The input power is never asked for.
    const auto redirected = run_redirected(output, efficiency);
    EXPECT_NE(redirected.output.find("OUTPUT IN WATTS"), std::string::npos);
    EXPECT_EQ(redirected.output.find("INPUT IN WATTS"), std::string::npos);
  }
}

TEST(Efficiency, TryAgainLeadsToItselfOrTheMainMenu) {
  testing::expect_try_again_keys(efficiency, "50\r75\r", "80\r100\r");
}

TEST(Efficiency, FaultsAreReportedBelowTheEntries) {
  constexpr Screen kScreen = efficiency;
  electrical_test::expect_faults_below_entries(
      kTitleRows, {
                      {"zero input", kScreen, "50\r0\r", "ENTER THE POWER OUTPUT IN WATTS: ? 50",
                       "ENTER THE POWER INPUT IN WATTS:  ? 0", "Division by zero", "000D:0001"},
                      {"empty input", kScreen, "50\r\r", "ENTER THE POWER OUTPUT IN WATTS: ? 50",
                       "ENTER THE POWER INPUT IN WATTS:  ?", "Division by zero", "000D:0001"},
                      {"ratio beyond a Single", kScreen, "1E+30\r1E-20\r",
                       "ENTER THE POWER OUTPUT IN WATTS: ? 1E+30",
                       "ENTER THE POWER INPUT IN WATTS:  ? 1E-20", "Overflow", "000D:0001"},
                      {"percentage beyond a Single", kScreen, "1E+37\r1\r",
                       "ENTER THE POWER OUTPUT IN WATTS: ? 1E+37",
                       "ENTER THE POWER INPUT IN WATTS:  ? 1", "Overflow", "000D:0002"},
                  });
}

TEST(EfficiencyProgram, ThroughTheBinary) {
  testing::expect_program_output(
      "k550\r75\rnm5\r80\r100\rmx", 0,
      {"\r\nTHE EFFICIENCY IS:  66.67 %\r\n", "\r\nTHE EFFICIENCY IS:  80 %\r\n"});
}

TEST(EfficiencyProgram, ZeroInputEndsTheBinaryWithTheReport) {
  testing::expect_program_ends_with("k550\r0\r", 1,
                                    "ENTER THE POWER INPUT IN WATTS:  ? 0\r\n"
                                    "\r\n" +
                                        testing::fault_line("Division by zero", "000D:0001") +
                                        "\r\n");
}

}  // namespace
}  // namespace quorbel
