#include "calculators/electrical/efficiency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/electrical/electrical_test_rows.h"
#include "tests/scripted_run.h"

namespace quorbel {
namespace {

using electrical_test::fault_rows;
using electrical_test::kMainMenuTop;
using electrical_test::result_screen;
using testing::rows;
using testing::run_quorbel;
using testing::run_redirected;
using testing::run_scripted;
using testing::Script;

const std::vector<std::string> kTitleRows = {
    "                          EFFICIENCY FORMULA",
    "                    ------------------------------",
    "0 for MAIN MENU",
    "",
    "",
};

std::vector<std::string> entry_rows(const std::string& output, const std::string& input) {
  std::vector<std::string> screen = kTitleRows;
  screen.push_back("ENTER THE POWER OUTPUT IN WATTS: ? " + output);
  screen.push_back("ENTER THE POWER INPUT IN WATTS:  ?" + (input.empty() ? "" : " " + input));
  return screen;
}

TEST(Efficiency, GoldenScreen) {
  const auto result = run_scripted(Script().type("50\r75\r"), Screen::efficiency);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 8), result_screen("THE EFFICIENCY IS:  66.67 %"));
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
  EXPECT_EQ(result.rows[6], "Input past end of file in module QUORBEL  at address 000D:E001");
}

TEST(Efficiency, ShownResults) {
  struct Case {
    const char* name;
    const char* entries;
    const char* line;
  };
  const Case cases[] = {
      {"50 of 75", "50\r75\r", "THE EFFICIENCY IS:  66.67 %"},
      {"80 of 100", "80\r100\r", "THE EFFICIENCY IS:  80 %"},
      // The stored ratio lies below 0.13125, so the percentage is no half.
      {"21 of 160", "21\r160\r", "THE EFFICIENCY IS:  13.12 %"},
      {"47 of 160", "47\r160\r", "THE EFFICIENCY IS:  29.37 %"},
      {"output above input", "120\r100\r", "THE EFFICIENCY IS:  120 %"},
      {"negative input", "50\r-100\r", "THE EFFICIENCY IS: -50 %"},
      {"tiny output passes the guard", "1E-30\r1\r", "THE EFFICIENCY IS:  0 %"},
      {"ratio too small is zero", "1E-30\r1E+30\r", "THE EFFICIENCY IS:  0 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_scripted(Script().type(c.entries), Screen::efficiency);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rows(result, 1, 8), result_screen(c.line));
  }
}

TEST(Efficiency, OutputNotAboveZeroLeadsToTheMainMenu) {
  for (const char* output : {"0\r", "-5\r", "-0.0001\r", "\r"}) {
    SCOPED_TRACE(output);
    const auto shown = run_scripted(Script().type(output), Screen::efficiency);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(rows(shown, 1, 5), kMainMenuTop);
    // The input power is never asked for.
    const auto redirected = run_redirected(output, Screen::efficiency);
    EXPECT_EQ(redirected.status, 0);
    EXPECT_NE(redirected.output.find("OUTPUT IN WATTS"), std::string::npos);
    EXPECT_EQ(redirected.output.find("INPUT IN WATTS"), std::string::npos);
  }
}

TEST(Efficiency, TryAgainLeadsToItselfOrTheMainMenu) {
  struct Case {
    const char* key;
    bool to_itself;
  };
  for (const Case& c : {Case{"N", true}, Case{"n", true}, Case{"M", false}, Case{"m", false}}) {
    SCOPED_TRACE(c.key);
    // After the retry the run ends in its first entry; keys that answer nothing change nothing.
    const auto result =
        run_scripted(Script().type("50\r75\r").type("Y0\r\x1b").type(c.key), Screen::efficiency);
    if (c.to_itself) {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(rows(result, 1, 5), kTitleRows);
      EXPECT_EQ(result.rows[5], "ENTER THE POWER OUTPUT IN WATTS: ?");
    } else {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(rows(result, 1, 5), kMainMenuTop);
    }
  }
}

TEST(Efficiency, FaultsAreReportedBelowTheEntries) {
  struct Case {
    const char* name;
    const char* output;
    const char* input;
    const char* message;
    const char* address;
  };
  const Case cases[] = {
      {"zero input", "50", "0", "Division by zero", "000D:0001"},
      {"empty input", "50", "", "Division by zero", "000D:0001"},
      {"ratio beyond a Single", "1E+30", "1E-20", "Overflow", "000D:0001"},
      {"percentage beyond a Single", "1E+37", "1", "Overflow", "000D:0002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string entries = std::string(c.output) + "\r" + c.input + "\r";
    const auto result = run_scripted(Script().type(entries), Screen::efficiency);
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> expected = entry_rows(c.output, c.input);
    for (const std::string& row : fault_rows(c.message, c.address)) expected.push_back(row);
    EXPECT_EQ(rows(result, 1, 12), expected);
  }
}

TEST(EfficiencyProgram, ThroughTheBinary) {
  const auto result = run_quorbel("k550\r75\rnm5\r80\r100\rmx");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find("\r\nTHE EFFICIENCY IS:  66.67 %\r\n"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("\r\nTHE EFFICIENCY IS:  80 %\r\n"), std::string::npos)
      << result.output;
}

TEST(EfficiencyProgram, ZeroInputEndsTheBinaryWithTheReport) {
  const auto result = run_quorbel("k550\r0\r");
  EXPECT_EQ(result.status, 1);
  const std::string tail =
      "ENTER THE POWER INPUT IN WATTS:  ? 0\r\n"
      "\r\n"
      "Division by zero in module QUORBEL  at address 000D:0001\r\n";
  ASSERT_GE(result.output.size(), tail.size());
  EXPECT_EQ(result.output.substr(result.output.size() - tail.size()), tail);
}

}  // namespace
}  // namespace quorbel
