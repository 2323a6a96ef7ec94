/*
 * Checks the antenna calculation at two levels: whole screens driven by scripted typing, and the
 * lengths straight from antenna_lengths. The screen tests compare the rows, the cursor and the
 * exit status. The length tests compare both the rounded text and the exact stored Singles, since
 * two different Singles can round to the same text. Frequencies on both sides of the overflow
 * limit show where a fault begins and which address it reports.
 */
#include "calculators/rf/antenna_design.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::fault_of;
using testing::fault_rows;
using testing::joined;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::shown;
using testing::typed_entry;

// 25 blanks: the margin of 20 that the screen asks for, and the 5 that its title text begins with.
constexpr const char* kTitle = "                         ANTENNA DESIGN MATH";
constexpr const char* kRule = "                    _____________________________";

// 994 / 7.15 is stored as 139.02098 and shown as 139.02. Three quarters of the stored value is
// 104.26573, shown as 104.27. The menu ends on row 16, which puts the cursor at the start of row
// 17.
TEST(AntennaDesignScreen, WorkedExampleScreen) {
  const testing::RunResult result = run_screens(Script().type("7.15\r"), antenna_design);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result), screen_rows({
                                     kTitle,
                                     kRule,
                                     "",
                                     "",
                                     "",
                                     "DESIGN FREQ:  7.15  MHZ --- DIMENSIONS IN FEET",
                                     "               FULL WAVE LENGTH IS:  139.02",
                                     "               3/4 WAVE LENGTH IS:   104.27",
                                     "               1/2 WAVE LENGTH IS:   69.51",
                                     "               1/4 WAVE LENGTH IS:   34.76",
                                     "               1/10 WAVE LENGTH IS:  13.9",
                                     "               DIPOLE LEGS ARE:      32.73",
                                     "               RADIALS ARE:          33.57",
                                     "",
                                     "N - TRY AGAIN",
                                     "M - MAIN MENU",
                                 }));
  EXPECT_EQ(result.cursor_row, 17);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(AntennaDesignScreen, EntryScreen) {
  // The script ends inside the entry, so the screen stays as it was while typing.
  const testing::RunResult result = run_screens(Script().type("7.15"), antenna_design);
  // The first five rows are the header and what follows it, and the sixth is the prompt with the
  // typed text still behind it.
  EXPECT_EQ(rows(result, 1, 6),
            joined(testing::entry_rows_above(testing::kHeaderTitle, testing::kHeaderRule),
                   {"ENTER THE FREQUENCY? 7.15"}));
}

struct LengthsCase {
  Single frequency;
  std::array<const char*, 7> lengths;  // as shown, full wave to radial
};

// The cases cover plain rounding to two decimals, the missing zero before the point (.68), whole
// numbers without decimals and results large enough for an exponent. At 3E-36 the full wave,
// 3.313333E+38, is still just below the largest Single, about 3.4028E+38. At 1E+30 the lengths are
// far below 0.01, so they show as 0.
TEST(AntennaDesign, ShownLengths) {
  const LengthsCase cases[] = {
      {14.2f, {"70", "52.5", "35", "17.5", "7", "16.48", "16.9"}},
      // The dipole leg is 24.375 in decimals, but the stored leg lies below it.
      {9.6f, {"103.54", "77.66", "51.77", "25.89", "10.35", "24.37", "25"}},
      {146.52f, {"6.78", "5.09", "3.39", "1.7", ".68", "1.6", "1.64"}},
      {1, {"994", "745.5", "497", "248.5", "99.4", "234", "240"}},
      {0.5f, {"1988", "1491", "994", "497", "198.8", "468", "480"}},
      {7.123456f, {"139.54", "104.65", "69.77", "34.88", "13.95", "32.85", "33.69"}},
      {1E-30f,
       {"9.94E+32", "7.455E+32", "4.97E+32", "2.485E+32", "9.94E+31", "2.34E+32", "2.4E+32"}},
      {3E-36f,
       {"3.313333E+38", "2.485E+38", "1.656667E+38", "8.283333E+37", "3.313333E+37", "7.8E+37",
        "8E+37"}},
      {1E+30f, {"0", "0", "0", "0", "0", "0", "0"}},
  };
  for (const LengthsCase& c : cases) {
    SCOPED_TRACE(c.frequency);
    const AntennaLengths a = antenna_lengths(c.frequency);
    // Laid out in the order of the expected texts, because the loop below compares by index and
    // reports only that index on a failure.
    const std::array<Single, 7> lengths{a.full_wave,    a.three_quarter_wave, a.half_wave,
                                        a.quarter_wave, a.tenth_wave,         a.dipole_leg,
                                        a.radial};
    for (std::size_t i = 0; i < lengths.size(); ++i)
      EXPECT_EQ(shown(lengths[i]), c.lengths[i]) << i;
  }
}

// 7.123456 would read 7.12 if the echo were rounded as the lengths are. The entry 0.5 comes back
// as .5, so the echo is the number printed anew and not the typed text.
TEST(AntennaDesignScreen, EchoedFrequencyIsNotRounded) {
  for (const auto& [entry, echoed] : {std::pair{"0.5", ".5"}, {"7.123456", "7.123456"}}) {
    SCOPED_TRACE(entry);
    const testing::RunResult result = run_screens(Script().type(entry).type("\r"), antenna_design);
    // The rows count from 0 here, so index 5 is the sixth row, just below the title, the rule and
    // three empty lines.
    EXPECT_EQ(result.rows[5],
              std::string("DESIGN FREQ:  ") + echoed + "  MHZ --- DIMENSIONS IN FEET");
  }
}

// Each length is one operation on two Singles, so the Single nearest to the double
// result (exact for a product, innocuously double-rounded for a quotient) is the one
// the screen must store; the fractions start from the stored full wave.
TEST(AntennaDesignScreen, StoredLengthsAreOneOperationEach) {
  const Single entries[] = {7.15f, 14.2f, 9.6f, 146.52f, 1, 0.5f, 7.123456f, 3.75f, 0.3f, 3E-36f};
  for (Single f : entries) {
    SCOPED_TRACE(f);
    const AntennaLengths a = antenna_lengths(f);
    // Rounded to a Single first and then widened, so that the products below start from the stored
    // full wave and not from the more precise double quotient.
    const double w = static_cast<float>(994.0 / f);
    EXPECT_EQ(a.full_wave, static_cast<float>(w));
    EXPECT_EQ(a.three_quarter_wave, static_cast<float>(w * 0.75));
    EXPECT_EQ(a.half_wave, static_cast<float>(w * 0.5));
    EXPECT_EQ(a.quarter_wave, static_cast<float>(w * 0.25));
    // The factor must be the Single 0.1f widened to a double. The double 0.1 is a slightly
    // different number and could round to another product.
    EXPECT_EQ(a.tenth_wave, static_cast<float>(w * static_cast<double>(0.1f)));
    EXPECT_EQ(a.dipole_leg, static_cast<float>(234.0 / f));
    EXPECT_EQ(a.radial, static_cast<float>(240.0 / f));
  }
}

TEST(AntennaDesignScreen, StoredValuesOfTheExamples) {
  const AntennaLengths a715 = antenna_lengths(7.15f);
  const AntennaLengths* a = &a715;
  EXPECT_EQ(a->full_wave, static_cast<float>(139.02098));
  EXPECT_EQ(a->three_quarter_wave, static_cast<float>(104.26573));
  EXPECT_EQ(a->half_wave, static_cast<float>(69.51049));
  EXPECT_EQ(a->quarter_wave, static_cast<float>(34.755245));
  EXPECT_EQ(a->tenth_wave, static_cast<float>(13.902099));
  EXPECT_EQ(a->dipole_leg, static_cast<float>(32.727272));
  EXPECT_EQ(a->radial, static_cast<float>(33.566433));

  const AntennaLengths a96 = antenna_lengths(9.6f);
  a = &a96;
  // The Single nearest to 9.6 lies slightly above it, which pulls both quotients down to the
  // Single just below 24.375 and just below 25. The leg therefore shows as 24.37 and not 24.38,
  // while the radial still rounds to 25.
  EXPECT_EQ(a->dipole_leg, 24.374998092651367f);
  EXPECT_EQ(a->radial, 24.999998092651367f);
}

// The limit lies near 994 / 3.4028E+38, about 2.92E-36. 2.9E-36 is just under it and gives about
// 3.43E+38, too large for a Single. The address ends in 0001 because the full wave is computed
// first.
TEST(AntennaDesign, TinyFrequencyOverflowsTheFullWave) {
  for (Single frequency : {1E-37f, 2.9E-36f}) {
    SCOPED_TRACE(frequency);
    EXPECT_EQ(fault_of([=] { antenna_lengths(frequency); }), "Overflow at 0003:0001");
  }
  // The report comes below the title, which is drawn before the lengths are computed.
  const testing::RunResult result = run_screens(Script().type("1E-37\r"), antenna_design);
  // The fault ends the run with status 1, where a finished screen gives 0.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(screen_text(result),
            screen_rows(joined({kTitle, kRule, "", "", ""}, fault_rows("Overflow", "0003:0001"))));
}

}  // namespace
}  // namespace quorbel
