/*
 * Checks the cable lengths at three levels: the screen as drawn, the lengths as shown with two
 * decimals, and the stored Singles behind them. The screen tests run scripted keys through
 * transmission_line and compare rows of text. The others call line_lengths directly, where a wrong
 * order of storing or rounding shows up as a changed last digit or a different error address. The
 * last test ties the rows used by the command line to the same figures as the screen.
 */
#include "calculators/rf/transmission_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::below_header;
using testing::fault_of;
using testing::fault_rows;
using testing::kHeaderRule;
using testing::kHeaderTitle;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::shown;
using testing::typed_entry;

TEST(TransmissionLineScreen, WorkedExampleScreen) {
  // The free-space quarter wave is 17.5 at this frequency, so the factor 0.8 gives exactly 14 and
  // 28 as shown, without decimals.
  const testing::RunResult result = run_screens(Script().type("14.2\r"), transmission_line);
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
  // The table and the two choices fill 22 rows, which leaves the cursor at the start of row 23.
  EXPECT_EQ(result.cursor_row, 23);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(TransmissionLineScreen, EntryScreenHasItsOwnTitle) {
  // There is no return after the number, so the entry is not finished and the entry screen is
  // still there to compare.
  const testing::RunResult result = run_screens(Script().type("14.2"), transmission_line);
  EXPECT_EQ(rows(result, 1, 6),
            testing::joined(
                testing::entry_rows_above("                       TRANSMISSION LINE MATH",
                                          "                    _____________________________"),
                {"ENTER THE FREQUENCY? 14.2"}));
}

// Lengths as shown, by velocity factor.
struct FactorTexts {
  // The cases below fill these by position in the order 0.66, 0.8, 0.75, 0.79, which is not the
  // order in which line_lengths computes them.
  const char* f066;
  const char* f080;
  const char* f075;
  const char* f079;
};

struct ShownCase {
  Single frequency;
  FactorTexts quarter;
  FactorTexts half;
};

// The cases are chosen where rounding matters. At 7.15 the RG8X quarter wave is shown as 26.07 but
// its half wave as 52.13, not 52.14, because the half wave comes from the stored quarter wave and
// not from the shown one. At 1E+30 the lengths are far below 0.005 and round to 0, while at 1E-30
// they are so large that they are shown with an exponent.
TEST(TransmissionLine, ShownLengths) {
  const ShownCase cases[] = {
      // 13.125 exactly: halves go upward.
      {14.2f, {"11.55", "14", "13.13", "13.83"}, {"23.1", "28", "26.25", "27.65"}},
      {7.15f, {"22.94", "27.8", "26.07", "27.46"}, {"45.88", "55.61", "52.13", "54.91"}},
      {1, {"164.01", "198.8", "186.38", "196.32"}, {"328.02", "397.6", "372.75", "392.63"}},
      // The RG8X quarter wave is stored below 7.455, its half wave above 14.91.
      {25, {"6.56", "7.95", "7.45", "7.85"}, {"13.12", "15.9", "14.91", "15.71"}},
      {1E-30f,
       {"1.6401E+32", "1.988E+32", "1.86375E+32", "1.96315E+32"},
       {"3.2802E+32", "3.976E+32", "3.7275E+32", "3.9263E+32"}},
      {1E+30f, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.frequency);
    const LineLengths line = line_lengths(c.frequency);
    EXPECT_EQ(shown(line.quarter_066), c.quarter.f066);
    EXPECT_EQ(shown(line.quarter_080), c.quarter.f080);
    EXPECT_EQ(shown(line.quarter_075), c.quarter.f075);
    EXPECT_EQ(shown(line.quarter_079), c.quarter.f079);
    EXPECT_EQ(shown(line.half_066), c.half.f066);
    EXPECT_EQ(shown(line.half_080), c.half.f080);
    EXPECT_EQ(shown(line.half_075), c.half.f075);
    EXPECT_EQ(shown(line.half_079), c.half.f079);
  }
}

// Q and each quarter wave are one operation on two Singles (the Single nearest to
// the double result is the right one); a half wave is twice the stored quarter wave.
TEST(TransmissionLineScreen, StoredLengthsAreOneOperationEach) {
  // A mix of everyday values, values with more digits and one extreme, so that agreement does not
  // hang on a few convenient quotients. None of them makes a length overflow.
  const Single entries[] = {14.2f, 7.15f, 9.6f, 7.123456f, 3.75f, 50.1f, 21.3f, 0.3f, 25, 1E-30f};
  for (Single f : entries) {
    SCOPED_TRACE(f);
    const LineLengths line = line_lengths(f);
    // The quotient is rounded to a Single and then held as a double, so the product below is
    // worked in double and rounded just once.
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
      // Exact equality is right here, as doubling a binary number only raises its exponent.
      EXPECT_EQ(factor.half, 2 * factor.quarter);
    }
  }
}

TEST(TransmissionLineScreen, StoredValuesOfTheExamples) {
  const LineLengths at142 = line_lengths(14.2f);
  // The Single nearest to 14.2 lies slightly below it, so the quotient is slightly above 17.5, but
  // by less than half a step between Singles; it is stored as 17.5 exactly.
  EXPECT_EQ(at142.free_space_quarter, 17.5f);
  EXPECT_EQ(at142.quarter_066, static_cast<float>(11.55000019));
  EXPECT_EQ(at142.quarter_075, 13.125f);
  // Stored just above 13.825, which is why the screen shows 13.83.
  EXPECT_EQ(at142.quarter_079, static_cast<float>(13.82500076));
  EXPECT_EQ(at142.half_079, static_cast<float>(27.65000153));

  // Here 9.94 is stored slightly low, so 0.75 of it falls below 7.455 and is shown as 7.45,
  // although exact arithmetic would give 7.455 and round up. The doubled value is still nearest to
  // 14.91.
  const LineLengths at25 = line_lengths(25);
  EXPECT_EQ(at25.free_space_quarter, static_cast<float>(9.9399995803833));
  EXPECT_EQ(at25.quarter_075, static_cast<float>(7.454999923706055));
  EXPECT_EQ(at25.half_075, static_cast<float>(14.90999984741211));
}

TEST(TransmissionLine, TinyFrequencyOverflowsAtTheFirstLengthTooLarge) {
  // 248.5 / 1E-37 is 2.485E+39, beyond the largest Single of about 3.4E+38, so the first formula
  // already fails.
  EXPECT_EQ(fault_of([] { line_lengths(1E-37f); }), "Overflow at 0004:0001");  // Q itself
  // The free-space quarter wave of 2.485E+38 and the quarter wave of about 1.86E+38 still fit, but
  // the half wave of about 3.73E+38 does not. At 0.66 it would be about 3.28E+38 and fit, so this
  // address also pins 0.75 as the first factor computed.
  EXPECT_EQ(fault_of([] { line_lengths(1E-36f); }), "Overflow at 0004:0003");  // half at 0.75
  // The report comes below the header, which is drawn before the lengths are computed.
  const testing::RunResult result = run_screens(Script().type("1E-36\r"), transmission_line);
  // A fault ends the run with status 1, where the worked example ends with 0.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(screen_text(result), screen_rows(below_header(fault_rows("Overflow", "0004:0003"))));
}

// The command line reads the cables through cable_lengths: names and lengths must be the
// screen's rows, in its order.
TEST(TransmissionLine, CableLengthsAreTheScreensRows) {
  struct Row {
    const char* name;
    const char* quarter;
    const char* half;
  };
  // Names stand here without the blanks that pad them on the screen. This local array hides the
  // helper of the same name brought in above.
  const Row rows[] = {
      {"RG8", "11.55", "23.1"},        {"RG8A", "11.55", "23.1"},  {"RG8 FOAM", "14", "28"},
      {"RG8X", "13.13", "26.25"},      {"RG58", "11.55", "23.1"},  {"RG58 FOAM", "13.83", "27.65"},
      {"RG58 A/B/C", "11.55", "23.1"}, {"RG213", "11.55", "23.1"},
  };
  const auto cables = cable_lengths(line_lengths(14.2f));
  // Stops the test if the counts differ, because the loop runs over cables and indexes rows with
  // the same number.
  ASSERT_EQ(std::size(rows), cables.size());
  for (std::size_t i = 0; i < cables.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    // Compared by position, so two cables that trade places fail here even when their lengths are
    // equal, as with RG8 and RG8A.
    EXPECT_EQ(cables[i].name, rows[i].name);
    EXPECT_EQ(shown(cables[i].quarter_wave), rows[i].quarter);
    EXPECT_EQ(shown(cables[i].half_wave), rows[i].half);
  }
}

}  // namespace
}  // namespace quorbel
