/*
 * Checks the Ohm's law sub-menu and its three calculation screens, first in process and then
 * through the built program. Scripted keystrokes go in, and the rows on screen, the cursor, the
 * exit status or the fault report are compared with fixed text. Most of the driving is left to the
 * electrical_test helpers, which take kSubMenu or a table of cases. The cases concentrate on
 * rounding to two decimals, the limits of a Single and the two kinds of arithmetic fault.
 */
#include "calculators/electrical/ohms_law.h"

#include <gtest/gtest.h>

#include <string>

#include "calculators/electrical/electrical_test_rows.h"
#include "tests/screen_checks.h"

namespace quorbel {
namespace {

using electrical_test::result_screen;
using testing::run_scripted;
using testing::screen_text;
using testing::Script;

// Holds the sub-menu's screen function, the main menu key that opens it and the rows expected on
// screen. The leading blanks in the rows are part of the expectation, so a change of indentation
// fails the tests.
const electrical_test::SubMenu kSubMenu = {
    ohms_law,
    "3",
    {
        "                            OHM'S LAW",
        "                    _____________________________",
        "",
        "",
        "",
        "                          1 - UNKNOWN CURRENT",
        "                          2 - UNKNOWN VOLTAGE",
        "                          3 - UNKNOWN RESISTANCE",
        "                          M - MAIN MENU",
        "",
    },
};

TEST(OhmsLawMenu, GoldenScreen) {
  electrical_test::expect_sub_menu_screen(kSubMenu);
}

TEST(OhmsLawMenu, OtherKeysAreIgnored) {
  electrical_test::expect_other_keys_ignored(kSubMenu);
}

// The first key picks the screen and needs no Enter; the rest are the entries. "16\r3\r" is
// therefore choice 1 with 6 V and 3 ohms, giving 2 A, while choice 2 multiplies the same entries
// to 18 V.
TEST(OhmsLawMenu, ChoicesLeadToTheirScreens) {
  electrical_test::expect_choices_lead_to_their_screens(
      kSubMenu, {
                    {"16\r3\r", 4, "THE CURRENT IS:  2  AMPS"},
                    {"26\r3\r", 4, "THE VOLTAGE IS:  18  VOLTS"},
                    {"36\r3\r", 4, "THE RESISTANCE IS:  2  OHMS"},
                    {"M", 3, testing::kMainMenuTop[2]},
                    {"m", 3, testing::kMainMenuTop[2]},
                });
}

TEST(OhmsLawMenu, MainMenuKeyThreeOpensIt) {
  electrical_test::expect_main_menu_key_opens(kSubMenu);
}

// 12 / 470 is about .02553, shown as .03 without a zero before the point.
TEST(OhmsLawCurrent, GoldenScreen) {
  const auto result = run_scripted(Script().type("12\r470\r"), ohms_law_current);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result), result_screen("THE CURRENT IS:  .03  AMPS"));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

// In the case held below itself, 4.7 is stored as a Single of about 4.6999998, so a quarter of it
// falls just under 1.175 and shows as 1.17, not 1.18. Results too small for a Single, such as
// 1E-30 x 1E-30 = 1E-60, become zero without a fault. An empty entry counts as 0.
TEST(OhmsLawScreens, ShownResults) {
  electrical_test::expect_result_lines({
      {"12 V / 470 ohms", ohms_law_current, "12\r470\r", "THE CURRENT IS:  .03  AMPS"},
      {"0.025 A x 470 ohms", ohms_law_voltage, "0.025\r470\r", "THE VOLTAGE IS:  11.75  VOLTS"},
      {"5 V / 0.3 A", ohms_law_resistance, "5\r0.3\r", "THE RESISTANCE IS:  16.67  OHMS"},
      {"negative voltage rounds halves upward", ohms_law_current, "-12\r470\r",
       "THE CURRENT IS: -.03  AMPS"},
      {"zero voltage", ohms_law_current, "0\r470\r", "THE CURRENT IS:  0  AMPS"},
      {"empty voltage", ohms_law_current, "\r470\r", "THE CURRENT IS:  0  AMPS"},
      {"4.7 held below itself", ohms_law_voltage, "0.25\r4.7\r", "THE VOLTAGE IS:  1.17  VOLTS"},
      {"no zero before the point", ohms_law_resistance, "2\r3\r", "THE RESISTANCE IS:  .67  OHMS"},
      {"negative resistance", ohms_law_resistance, "12\r-4\r", "THE RESISTANCE IS: -3  OHMS"},
      {"product too small is zero", ohms_law_voltage, "1E-30\r1E-30\r",
       "THE VOLTAGE IS:  0  VOLTS"},
      {"quotient too small is zero", ohms_law_current, "1E-30\r1E+20\r",
       "THE CURRENT IS:  0  AMPS"},
      {"large product", ohms_law_voltage, "1E+19\r10\r", "THE VOLTAGE IS:  1E+20  VOLTS"},
      {"zero current", ohms_law_voltage, "0\r1E+30\r", "THE VOLTAGE IS:  0  VOLTS"},
  });
}

TEST(OhmsLawScreens, TryAgainLeadsToTheSubMenuOrTheMainMenu) {
  electrical_test::expect_try_again_leads_to_sub_menu(
      kSubMenu, {ohms_law_current, ohms_law_voltage, ohms_law_resistance});
}

// A nonzero value over zero reports "Division by zero", but zero over zero reports "Overflow". The
// largest Single is about 3.4E+38, so 1E+20 x 1E+20 = 1E+40 overflows too. The segment in the
// address tells the screens apart: 0006 for current, 0007 for voltage, 0008 for resistance.
TEST(OhmsLawScreens, FaultsAreReportedBelowTheEntries) {
  electrical_test::expect_faults_below_entries(
      {testing::kHeaderTitle, testing::kHeaderRule, "", "", ""},
      {
          {"empty resistance", ohms_law_current, "12\r\r", "ENTER THE VOLTAGE IN VOLTS:   ? 12",
           "ENTER THE RESISTANCE IN OHMS: ?", "Division by zero", "0006:0001"},
          {"zero resistance", ohms_law_current, "5\r0\r", "ENTER THE VOLTAGE IN VOLTS:   ? 5",
           "ENTER THE RESISTANCE IN OHMS: ? 0", "Division by zero", "0006:0001"},
          {"zero over zero", ohms_law_resistance, "0\r0\r", "ENTER THE VOLTAGE IN VOLTS: ? 0",
           "ENTER THE CURRENT IN AMPS:  ? 0", "Overflow", "0008:0001"},
          {"zero current", ohms_law_resistance, "-3\r\r", "ENTER THE VOLTAGE IN VOLTS: ? -3",
           "ENTER THE CURRENT IN AMPS:  ?", "Division by zero", "0008:0001"},
          {"product beyond a Single", ohms_law_voltage, "1E+20\r1E+20\r",
           "ENTER THE CURRENT IN AMPS:    ? 1E+20", "ENTER THE RESISTANCE IN OHMS: ? 1E+20",
           "Overflow", "0007:0001"},
          {"quotient beyond a Single", ohms_law_current, "1E+30\r1E-30\r",
           "ENTER THE VOLTAGE IN VOLTS:   ? 1E+30", "ENTER THE RESISTANCE IN OHMS: ? 1E-30",
           "Overflow", "0006:0001"},
      });
}

// The digits run together: after the k, "3112" is main menu key 3, sub-menu choice 1 and the entry
// 12. The m and x come after the result and bring the program to its end with status 0.
TEST(OhmsLawProgram, EachScreenThroughTheBinary) {
  testing::expect_program_output("k3112\r470\rmx", 0, {"\r\nTHE CURRENT IS:  .03  AMPS\r\n"});
  testing::expect_program_output("k320.025\r470\rmx", 0, {"\r\nTHE VOLTAGE IS:  11.75  VOLTS\r\n"});
  testing::expect_program_output("k335\r0.3\rmx", 0, {"\r\nTHE RESISTANCE IS:  16.67  OHMS\r\n"});
}

// No keys follow the empty resistance, because the fault itself ends the program, with status 1.
// The raw output keeps the blank after the question mark.
TEST(OhmsLawProgram, ZeroResistanceEndsTheBinaryWithTheReport) {
  testing::expect_program_ends_with("k3112\r\r", 1,
                                    "ENTER THE RESISTANCE IN OHMS: ? \r\n"
                                    "\r\n" +
                                        testing::fault_line("Division by zero", "0006:0001") +
                                        "\r\n");
}

}  // namespace
}  // namespace quorbel
