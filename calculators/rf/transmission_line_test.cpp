#include "calculators/rf/transmission_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/screen_checks.h"

namespace quorbel {
namespace {

using testing::below_header;
using testing::fault_rows;
using testing::kHeaderRule;
using testing::kHeaderTitle;
using testing::rows;
using testing::run_scripted;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::typed_entry;

TEST(TransmissionLineScreen, WorkedExampleScreen) {
  const testing::RunResult result = run_scripted(Script().type("14.2\r"), transmission_line);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result), screen_rows({
                                     kHeaderTitle,
                                     kHeaderRule,
                                     "DESIGN FREQ:  14.2  MHZ --- DIMENSIONS IN FEET",
                                     "1/4 WAVE  RG8                  11.55",
                                     "          RG8A                 11.55",
                                     "          RG8 FOAM             14",
                                     "          RG8X                 13.13",
                                     "          RG58                 11.55",
                                     "          RG58 FOAM            13.83",
                                     "          RG58 A/B/C           11.55",
                                     "          RG213                11.55",
                                     "1/2 WAVE  RG8                  23.1",
                                     "          RG8A                 23.1",
                                     "          RG8 FOAM             28",
                                     "          RG8X                 26.25",
                                     "          RG58                 23.1",
                                     "          RG58 FOAM            27.65",
                                     "          RG58 A/B/C           23.1",
                                     "          RG213                23.1",
                                     "",
                                     "N - TRY AGAIN",
                                     "M - MAIN MENU",
                                 }));
  EXPECT_EQ(result.cursor_row, 23);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(TransmissionLineScreen, EntryScreenHasItsOwnTitle) {
  const testing::RunResult result = run_scripted(Script().type("14.2"), transmission_line);
  EXPECT_EQ(rows(result, 1, 6),
            testing::joined(
                testing::entry_rows_above("                       TRANSMISSION LINE MATH",
                                          "                    _____________________________"),
                {"ENTER THE FREQUENCY? 14.2"}));
}

TEST(TransmissionLineScreen, MenuKeyTwoLeadsHere) {
  testing::expect_menu_key_leads_to("2", transmission_line, "14.2\r");
}

// Lengths as shown, by velocity factor.
struct FactorTexts {
  const char* f066;
  const char* f080;
  const char* f075;
  const char* f079;
};

struct ShownCase {
  const char* entry;
  const char* frequency;
  FactorTexts quarter;
  FactorTexts half;
};

std::vector<std::string> expected_rows(const ShownCase& c) {
  enum Factor { f066, f080, f075, f079 };
  struct Row {
    const char* label;
    Factor factor;
  };
  constexpr Row kRows[] = {
      {"RG8       ", f066}, {"RG8A      ", f066}, {"RG8 FOAM  ", f080}, {"RG8X      ", f075},
      {"RG58      ", f066}, {"RG58 FOAM ", f079}, {"RG58 A/B/C", f066}, {"RG213     ", f066},
  };
  const auto text = [](const FactorTexts& texts, Factor factor) {
    const std::array<const char*, 4> by_factor{texts.f066, texts.f080, texts.f075, texts.f079};
    return by_factor[factor];
  };
  std::vector<std::string> out{std::string("DESIGN FREQ:  ") + c.frequency +
                               "  MHZ --- DIMENSIONS IN FEET"};
  for (const auto& [name, lengths] :
       {std::pair{"1/4 WAVE  ", &c.quarter}, {"1/2 WAVE  ", &c.half}}) {
    bool first = true;
    for (const Row& row : kRows) {
      out.push_back(std::string(first ? name : "          ") + row.label + std::string(11, ' ') +
                    text(*lengths, row.factor));
      first = false;
    }
  }
  return out;
}

TEST(TransmissionLineScreen, ShownLengths) {
  const ShownCase cases[] = {
      // 13.125 exactly: halves go upward.
      {"14.2", "14.2", {"11.55", "14", "13.13", "13.83"}, {"23.1", "28", "26.25", "27.65"}},
      {"7.15", "7.15", {"22.94", "27.8", "26.07", "27.46"}, {"45.88", "55.61", "52.13", "54.91"}},
      {"1", "1", {"164.01", "198.8", "186.38", "196.32"}, {"328.02", "397.6", "372.75", "392.63"}},
      // The RG8X quarter wave is stored below 7.455, its half wave above 14.91.
      {"25", "25", {"6.56", "7.95", "7.45", "7.85"}, {"13.12", "15.9", "14.91", "15.71"}},
      {"1E-30",
       "1E-30",
       {"1.6401E+32", "1.988E+32", "1.86375E+32", "1.96315E+32"},
       {"3.2802E+32", "3.976E+32", "3.7275E+32", "3.9263E+32"}},
      {"1E+30", "1E+30", {"0", "0", "0", "0"}, {"0", "0", "0", "0"}},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.entry);
    const testing::RunResult result =
        run_scripted(Script().type(c.entry).type("\r"), transmission_line);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rows(result, 3, 19), expected_rows(c));
  }
}

// Q and each quarter wave are one operation on two Singles (the Single nearest to
// the double result is the right one); a half wave is twice the stored quarter wave.
TEST(TransmissionLineScreen, StoredLengthsAreOneOperationEach) {
  const Single entries[] = {14.2f, 7.15f, 9.6f, 7.123456f, 3.75f, 50.1f, 21.3f, 0.3f, 25, 1E-30f};
  for (Single f : entries) {
    SCOPED_TRACE(f);
    const LineLengths line = line_lengths(f);
    const double q = static_cast<float>(248.5 / f);
    EXPECT_EQ(line.free_space_quarter, static_cast<float>(q));
    const struct {
      double factor;
      Single quarter;
      Single half;
    } factors[] = {
        {0.75, line.quarter_075, line.half_075},
        {static_cast<double>(0.66f), line.quarter_066, line.half_066},
        {static_cast<double>(0.8f), line.quarter_080, line.half_080},
        {static_cast<double>(0.79f), line.quarter_079, line.half_079},
    };
    for (const auto& factor : factors) {
      SCOPED_TRACE(factor.factor);
      EXPECT_EQ(factor.quarter, static_cast<float>(factor.factor * q));
      EXPECT_EQ(factor.half, 2 * factor.quarter);
    }
  }
}

TEST(TransmissionLineScreen, StoredValuesOfTheExamples) {
  const LineLengths at142 = line_lengths(14.2f);
  EXPECT_EQ(at142.free_space_quarter, 17.5f);
  EXPECT_EQ(at142.quarter_066, static_cast<float>(11.55000019));
  EXPECT_EQ(at142.quarter_075, 13.125f);
  EXPECT_EQ(at142.quarter_079, static_cast<float>(13.82500076));
  EXPECT_EQ(at142.half_079, static_cast<float>(27.65000153));

  const LineLengths at25 = line_lengths(25);
  EXPECT_EQ(at25.free_space_quarter, static_cast<float>(9.9399995803833));
  EXPECT_EQ(at25.quarter_075, static_cast<float>(7.454999923706055));
  EXPECT_EQ(at25.half_075, static_cast<float>(14.90999984741211));
}

TEST(TransmissionLineScreen, NotPositiveFrequencyReturnsToMenu) {
  testing::expect_guard_returns_to_menu(transmission_line, {"0", "-14.2", "", "-1E-30"});
}

TEST(TransmissionLineScreen, TinyFrequencyOverflowsAtTheFirstLengthTooLarge) {
  struct Case {
    const char* entry;
    const char* address;
  };
  const Case cases[] = {
      {"1E-37\r", "0004:0001"},  // Q itself
      {"1E-36\r", "0004:0003"},  // half wave at 0.75
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const testing::RunResult result = run_scripted(Script().type(c.entry), transmission_line);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(screen_text(result), screen_rows(below_header(fault_rows("Overflow", c.address))));
  }
}

TEST(TransmissionLineScreen, TryAgainKeys) {
  testing::expect_try_again_keys(transmission_line, "14.2\r", "7.15\r");
}

TEST(TransmissionLineScreen, EndToEndThroughTheProgram) {
  testing::expect_program_output("k214.2\rMX", 0,
                                 {"\r\nDESIGN FREQ:  14.2  MHZ --- DIMENSIONS IN FEET\r\n"
                                  "1/4 WAVE  RG8                  11.55 \r\n",
                                  "\r\n          RG8X                 13.13 \r\n",
                                  "\r\n          RG213                23.1 \r\n\r\n"
                                  "N - TRY AGAIN\r\nM - MAIN MENU\r\n"});
  testing::expect_program_output("k21E-36\r", 1,
                                 {"\r\n" + testing::fault_line("Overflow", "0004:0003") + "\r\n"});
}

}  // namespace
}  // namespace quorbel
