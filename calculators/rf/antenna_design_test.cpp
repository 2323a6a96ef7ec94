#include "calculators/rf/antenna_design.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/screen_checks.h"

namespace quorbel {
namespace {

using testing::fault_rows;
using testing::joined;
using testing::rows;
using testing::run_scripted;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::typed_entry;

constexpr const char* kTitle = "                         ANTENNA DESIGN MATH";
constexpr const char* kRule = "                    _____________________________";

TEST(AntennaDesignScreen, WorkedExampleScreen) {
  const testing::RunResult result = run_scripted(Script().type("7.15\r"), antenna_design);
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
  const testing::RunResult result = run_scripted(Script().type("7.15"), antenna_design);
  EXPECT_EQ(rows(result, 1, 6),
            joined(testing::entry_rows_above(testing::kHeaderTitle, testing::kHeaderRule),
                   {"ENTER THE FREQUENCY? 7.15"}));
}

TEST(AntennaDesignScreen, MenuKeyOneLeadsHere) {
  testing::expect_menu_key_leads_to("1", antenna_design, "7.15\r");
}

struct ShownCase {
  const char* entry;
  const char* frequency;  // as echoed
  std::array<const char*, 7> lengths;
};

TEST(AntennaDesignScreen, ShownLengths) {
  const ShownCase cases[] = {
      {"14.2", "14.2", {"70", "52.5", "35", "17.5", "7", "16.48", "16.9"}},
      // The dipole leg is 24.375 in decimals, but the stored leg lies below it.
      {"9.6", "9.6", {"103.54", "77.66", "51.77", "25.89", "10.35", "24.37", "25"}},
      {"146.52", "146.52", {"6.78", "5.09", "3.39", "1.7", ".68", "1.6", "1.64"}},
      {"1", "1", {"994", "745.5", "497", "248.5", "99.4", "234", "240"}},
      {"0.5", ".5", {"1988", "1491", "994", "497", "198.8", "468", "480"}},
      {"7.123456", "7.123456", {"139.54", "104.65", "69.77", "34.88", "13.95", "32.85", "33.69"}},
      {"1E-30",
       "1E-30",
       {"9.94E+32", "7.455E+32", "4.97E+32", "2.485E+32", "9.94E+31", "2.34E+32", "2.4E+32"}},
      {"3E-36",
       "3E-36",
       {"3.313333E+38", "2.485E+38", "1.656667E+38", "8.283333E+37", "3.313333E+37", "7.8E+37",
        "8E+37"}},
      {"1E+30", "1E+30", {"0", "0", "0", "0", "0", "0", "0"}},
  };
  constexpr std::array<const char*, 7> kLabels{
      "FULL WAVE LENGTH IS: ", "3/4 WAVE LENGTH IS:  ", "1/2 WAVE LENGTH IS:  ",
      "1/4 WAVE LENGTH IS:  ", "1/10 WAVE LENGTH IS: ", "DIPOLE LEGS ARE:     ",
      "RADIALS ARE:         ",
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.entry);
    const testing::RunResult result =
        run_scripted(Script().type(c.entry).type("\r"), antenna_design);
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> expected{std::string("DESIGN FREQ:  ") + c.frequency +
                                      "  MHZ --- DIMENSIONS IN FEET"};
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
      expected.push_back(std::string(15, ' ') + kLabels[i] + " " + c.lengths[i]);
    }
    EXPECT_EQ(rows(result, 6, 13), expected);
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
    const double w = static_cast<float>(994.0 / f);
    EXPECT_EQ(a.full_wave, static_cast<float>(w));
    EXPECT_EQ(a.three_quarter_wave, static_cast<float>(w * 0.75));
    EXPECT_EQ(a.half_wave, static_cast<float>(w * 0.5));
    EXPECT_EQ(a.quarter_wave, static_cast<float>(w * 0.25));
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
  EXPECT_EQ(a->dipole_leg, 24.374998092651367f);
  EXPECT_EQ(a->radial, 24.999998092651367f);
}

TEST(AntennaDesignScreen, NotPositiveFrequencyReturnsToMenu) {
  testing::expect_guard_returns_to_menu(antenna_design, {"0", "-7", "", "-0.0001"});
}

TEST(AntennaDesignScreen, TinyFrequencyOverflowsTheFullWave) {
  for (const char* entry : {"1E-37\r", "2.9E-36\r"}) {
    SCOPED_TRACE(entry);
    const testing::RunResult result = run_scripted(Script().type(entry), antenna_design);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(screen_text(result), screen_rows(joined({kTitle, kRule, "", "", ""},
                                                      fault_rows("Overflow", "0003:0001"))));
  }
}

TEST(AntennaDesignScreen, TryAgainKeys) {
  testing::expect_try_again_keys(antenna_design, "7.15\r", "14.2\r");
}

TEST(AntennaDesignScreen, EndToEndThroughTheProgram) {
  testing::expect_program_output("k17.15\rMX", 0,
                                 {"\r\nDESIGN FREQ:  7.15  MHZ --- DIMENSIONS IN FEET\r\n"
                                  "               FULL WAVE LENGTH IS:  139.02 \r\n",
                                  "               RADIALS ARE:          33.57 \r\n\r\n"
                                  "N - TRY AGAIN\r\nM - MAIN MENU\r\n"});
  testing::expect_program_output("k11E-37\r", 1,
                                 {"\r\n" + testing::fault_line("Overflow", "0003:0001") + "\r\n"});
}

}  // namespace
}  // namespace quorbel
