#include "calculators/resistor/ohms_to_colors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen_checks.h"

namespace quorbel {
namespace {

using testing::joined;
using testing::result_rows;
using testing::rows;
using testing::run_redirected;
using testing::run_scripted;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;

const std::string kTitle = "                         RESISTOR COLOR CODES";
const std::string kRule = "                    ------------------------------";
const std::string kPromptRow = "THE RESISTANCE YOU WANT IN OHMS? ";
const std::string kBelowTenOhms = "CANNOT PROCESS VALUE LESS THAN 10 OHMS";
const std::string kDigitsOnly = "ENTER THE VALUE IN WHOLE OHMS, DIGITS ONLY";
const std::string kTooLarge = "VALUE TOO LARGE FOR THREE BANDS (1,000,000,000 OHMS OR MORE)";
const std::string kMenuLine7 = "                          7 - OHMS TO RESISTOR COLORS";

std::string bands(const std::string& band1, const std::string& band2, const std::string& band3) {
  return "THE RESISTOR COLOR BANDS ARE: " + band1 + "/ " + band2 + "/ " + band3;
}

std::vector<std::string> rows_after_prompt(const testing::RunResult& result, int count) {
  return rows(result, 7, 6 + count);
}

// The band path has one empty row more above its line than the message path.
TEST(OhmsToColors, GoldenScreensOfTheBandAndTheMessagePath) {
  struct GoldenCase {
    const char* name;
    const char* entry;
    int empty_above;
    const char* line;
    int cursor_row;
  };
  const GoldenCase cases[] = {
      {"band path", "4700", 3, "THE RESISTOR COLOR BANDS ARE: YELLOW/ VIOLET/ RED", 14},
      {"message path", "5", 2, "CANNOT PROCESS VALUE LESS THAN 10 OHMS", 13},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_scripted(Script().type(c.entry).type("\r"), ohms_to_colors);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        screen_text(result),
        screen_rows(joined(joined(testing::entry_rows_above(kTitle, kRule), {kPromptRow + c.entry}),
                           result_rows(c.empty_above, c.line))));
    EXPECT_EQ(result.cursor_row, c.cursor_row);
    EXPECT_EQ(result.cursor_column, 1);
  }
}

struct EntryCase {
  const char* name;
  std::string typed;  // the line as typed, Enter included
  int empty_above;
  std::string shown;
};

void expect_entry_cases(const std::vector<EntryCase>& cases) {
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_scripted(Script().type(c.typed), ohms_to_colors);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rows_after_prompt(result, c.empty_above + 4), result_rows(c.empty_above, c.shown));
    for (const std::string& row : result.rows) EXPECT_LT(row.size(), 80u);
  }
}

TEST(OhmsToColors, EntriesGiveTheirBandsOrTheShortEntryMessage) {
  expect_entry_cases({
      {"4700", "4700\r", 3, bands("YELLOW", "VIOLET", "RED")},
      {"47", "47\r", 3, bands("YELLOW", "VIOLET", "BLACK")},
      {"100000", "100000\r", 3, bands("BROWN", "BLACK", "YELLOW")},
      {"nine characters", "470000000\r", 3, bands("YELLOW", "VIOLET", "VIOLET")},
      {"third digit dropped", "4750\r", 3, bands("YELLOW", "VIOLET", "RED")},
      {"third character only counted", "47X\r", 3, bands("YELLOW", "VIOLET", "BROWN")},
      {"leading zero", "047\r", 3, bands("BLACK", "YELLOW", "BROWN")},
      {"00 is no way back", "00\r", 3, bands("BLACK", "BLACK", "BLACK")},
      {"blanks around", "  4700  \r", 3, bands("YELLOW", "VIOLET", "RED")},
      {"digits, then a point", "47.5\r", 3, bands("YELLOW", "VIOLET", "RED")},
      {"one digit", "5\r", 2, kBelowTenOhms},
      {"empty entry", "\r", 2, kBelowTenOhms},
      {"blanks only", "   \r", 2, kBelowTenOhms},
      {"one letter", "A\r", 2, kBelowTenOhms},
  });
}

TEST(OhmsToColors, EntriesThatThreeBandsCannotShowGetAMessageInTheBandRow) {
  expect_entry_cases({
      {"ten digits", "1000000000\r", 3, kTooLarge},
      {"forty digits", std::string(40, '9') + "\r", 3, kTooLarge},
      {"ten characters after two digits", "47000000.0\r", 3, kTooLarge},
      {"point second", "4.7\r", 3, kDigitsOnly},
      {"minus sign", "-47\r", 3, kDigitsOnly},
      {"letter first", "A1\r", 3, kDigitsOnly},
      {"letter second", "1K\r", 3, kDigitsOnly},
      {"quoted blank first", "\" 47\"\r", 3, kDigitsOnly},
      {"quoted comma second", "\"4,700\"\r", 3, kDigitsOnly},
      {"long entry not starting with digits", "ABCDEFGHIJKL\r", 3, kDigitsOnly},
      {"point second in a long entry", "4.7000000000\r", 3, kDigitsOnly},
  });
}

TEST(OhmsToColors, UnquotedCommaIsRefusedAndAskedAgain) {
  const auto result = run_scripted(Script().type("4,700\r4700\r"), ohms_to_colors);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 6, 16), (std::vector<std::string>{
                                     "THE RESISTANCE YOU WANT IN OHMS? 4,700",
                                     "",
                                     "Redo from start",
                                     "THE RESISTANCE YOU WANT IN OHMS? 4700",
                                     "",
                                     "",
                                     "",
                                     bands("YELLOW", "VIOLET", "RED"),
                                     "",
                                     "N - TRY AGAIN",
                                     "M - MAIN MENU",
                                 }));
}

TEST(OhmsToColors, ZeroReturnsToTheMainMenuAtOnce) {
  testing::expect_guard_returns_to_menu(ohms_to_colors, {"0"});
  const auto result = run_redirected("0\r", ohms_to_colors);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find(kPromptRow + "0\r\n"), std::string::npos);
  EXPECT_NE(result.output.find(kMenuLine7 + "\r\n"), std::string::npos);
  EXPECT_EQ(result.output.find("BANDS"), std::string::npos);
  EXPECT_EQ(result.output.find("TRY AGAIN"), std::string::npos);
}

TEST(OhmsToColors, TryAgainKeys) {
  testing::expect_try_again_keys(ohms_to_colors, "4700\r", "47\r");
}

TEST(OhmsToColors, OtherKeysAtTheTryAgainStepKeepPolling) {
  const auto result =
      run_scripted(Script().type("4700\rY0\r\x1b").scan(scan::f1).type("q"), ohms_to_colors);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows_after_prompt(result, 7), result_rows(3, bands("YELLOW", "VIOLET", "RED")));
  EXPECT_EQ(result.cursor_row, 14);
}

TEST(OhmsToColors, MainMenuKeySevenOpensTheScreen) {
  const auto result = run_scripted(Script().type("7").type("100\r"), Screen::main_menu);
  EXPECT_EQ(result.rows[0], kTitle);
  EXPECT_EQ(rows_after_prompt(result, 7), result_rows(3, bands("BROWN", "BLACK", "BROWN")));
}

TEST(OhmsToColors, RealProgramEndToEnd) {
  const auto line = [](const std::string& text) { return "\r\n" + text + "\r\n"; };
  testing::expect_program_output(
      "k7"
      "4700\rn"
      "5\rn"
      "1000000000\rn"
      "4.7\rm"
      "x",
      0,
      {line(kPromptRow + "4700"), line(bands("YELLOW", "VIOLET", "RED")), line(kBelowTenOhms),
       line(kTooLarge), line(kDigitsOnly), line(kMenuLine7)});
}

}  // namespace
}  // namespace quorbel
