/*
 * Checks the power sub-menu and its three calculation screens, both in process and through the
 * built program. The menu tests share kSubMenu, while the calculation tests feed pairs of entries
 * to a screen function and compare the result line. Beyond ordinary values, the cases pin down how
 * the wide format shows in the results: squares too large for a Single still give a power, and a
 * rounding tie settles in a particular direction. Fault cases fix the message and the address for
 * each screen.
 */
#include "calculators/electrical/power_formulas.h"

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

// Defined ahead of kSubMenu, which copies both strings: objects in one source file are initialised
// in order of definition, so moving these below it would have it read strings not yet constructed.
const std::string kTitle = "                            POWER FORMULAS";
const std::string kRule = "                    ------------------------------";

const electrical_test::SubMenu kSubMenu = {
    power_formulas,
    "4",
    {
        kTitle,
        kRule,
        "",
        "",
        "",
        "                       1 - KNOWN VOLTAGE & CURRENT",
        "                       2 - KNOWN VOLTAGE & RESISTANCE",
        "                       3 - KNOWN CURRENT & RESISTANCE",
        "                       M - MAIN MENU",
        "",
    },
};

TEST(PowerFormulasMenu, GoldenScreen) {
  electrical_test::expect_sub_menu_screen(kSubMenu);
}

TEST(PowerFormulasMenu, OtherKeysAreIgnored) {
  electrical_test::expect_other_keys_ignored(kSubMenu);
}

// Entries 6 and 3 give a different power on each screen, so a choice wired to the wrong one is
// caught: 6 x 3 = 18, 6 x 6 / 3 = 12 and 6 x 6 x 3 = 108.
TEST(PowerFormulasMenu, ChoicesLeadToTheirScreens) {
  electrical_test::expect_choices_lead_to_their_screens(
      kSubMenu, {
                    {"16\r3\r", 4, "THE POWER IS:  18  WATTS"},
                    {"26\r3\r", 4, "THE POWER IS:  12  WATTS"},
                    {"36\r3\r", 4, "THE POWER IS:  108  WATTS"},
                    {"M", 3, testing::kMainMenuTop[2]},
                    {"m", 3, testing::kMainMenuTop[2]},
                });
}

TEST(PowerFormulasMenu, MainMenuKeyFourOpensIt) {
  electrical_test::expect_main_menu_key_opens(kSubMenu);
}

// 120 x 120 / 33 = 14400 / 33, about 436.3636, which is shown to two decimals.
TEST(PowerVoltageResistance, GoldenScreen) {
  const auto result = run_scripted(Script().type("120\r33\r"), power_voltage_resistance);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result), result_screen("THE POWER IS:  436.36  WATTS"));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

// A negative voltage or current disappears in the square, but a negative resistance keeps its
// sign. For the case near 32768, neighbouring Singles are 2^-8 apart, so 3 * 2^-9 lies halfway
// between one and two steps. The even choice is two steps, 2^-7 or about .0078, which shows as
// .01; one step, about .0039, would show as 32768.
TEST(PowerFormulasScreens, ShownResults) {
  electrical_test::expect_result_lines({
      {"13.8 V x 2.5 A", power_voltage_current, "13.8\r2.5\r", "THE POWER IS:  34.5  WATTS"},
      {"120 V through 33 ohms", power_voltage_resistance, "120\r33\r",
       "THE POWER IS:  436.36  WATTS"},
      {"0.5 A through 4.7 ohms", power_current_resistance, "0.5\r4.7\r",
       "THE POWER IS:  1.17  WATTS"},
      {"117 V x 0.35 A", power_voltage_current, "117\r0.35\r", "THE POWER IS:  40.95  WATTS"},
      {"negative voltage", power_voltage_resistance, "-12\r8\r", "THE POWER IS:  18  WATTS"},
      {"negative current", power_current_resistance, "-3\r2\r", "THE POWER IS:  18  WATTS"},
      {"negative resistance, V", power_voltage_resistance, "12\r-8\r", "THE POWER IS: -18  WATTS"},
      {"negative resistance, I", power_current_resistance, "3\r-2\r", "THE POWER IS: -18  WATTS"},
      {"product too small is zero", power_voltage_current, "1E-30\r1E-30\r",
       "THE POWER IS:  0  WATTS"},
      {"zero entry", power_voltage_current, "0\r5\r", "THE POWER IS:  0  WATTS"},
      {"empty entries", power_voltage_current, "\r\r", "THE POWER IS:  0  WATTS"},
      // 2^15 + 3 * 2^-9 - 2^-55 exactly: the 64-bit significand drops the last term, and the
      // tie that is left rounds to the even Single above; exact arithmetic would give 32768.
      {"square kept wide, I", power_current_resistance, "128.00002\r1.9999999\r",
       "THE POWER IS:  32768.01  WATTS"},
      // The squares lie beyond the Single range; only the power is stored.
      {"square beyond a Single, V", power_voltage_resistance, "1E+20\r1E+20\r",
       "THE POWER IS:  1E+20  WATTS"},
      {"square beyond a Single, I", power_current_resistance, "1E+20\r1E-20\r",
       "THE POWER IS:  1E+20  WATTS"},
  });
}

TEST(PowerFormulasScreens, TryAgainLeadsToTheSubMenuOrTheMainMenu) {
  electrical_test::expect_try_again_leads_to_sub_menu(
      kSubMenu, {power_voltage_current, power_voltage_resistance, power_current_resistance});
}

// Only the voltage and resistance screen divides, so it alone can report "Division by zero", and
// there zero over zero counts as "Overflow". Its quotient case reaches 1E+40 / 1E-10 = 1E+50: the
// square passes in the wide format and the fault comes from the final power.
TEST(PowerFormulasScreens, FaultsAreReportedBelowTheEntries) {
  electrical_test::expect_faults_below_entries(
      {kTitle, kRule, "", "", ""},
      {
          {"product beyond a Single", power_voltage_current, "1E+20\r1E+20\r",
           "ENTER THE VOLTAGE IN VOLTS: ? 1E+20", "ENTER THE CURRENT IN AMPS:  ? 1E+20", "Overflow",
           "000A:0001"},
          {"empty resistance", power_voltage_resistance, "12\r\r",
           "ENTER THE VOLTAGE IN VOLTS:   ? 12", "ENTER THE RESISTANCE IN OHMS: ?",
           "Division by zero", "000B:0001"},
          {"zero over zero", power_voltage_resistance, "0\r0\r",
           "ENTER THE VOLTAGE IN VOLTS:   ? 0", "ENTER THE RESISTANCE IN OHMS: ? 0", "Overflow",
           "000B:0001"},
          {"quotient beyond a Single", power_voltage_resistance, "1E+20\r1E-10\r",
           "ENTER THE VOLTAGE IN VOLTS:   ? 1E+20", "ENTER THE RESISTANCE IN OHMS: ? 1E-10",
           "Overflow", "000B:0001"},
          {"power beyond a Single", power_current_resistance, "1E+20\r1E+20\r",
           "ENTER THE CURRENT IN AMPS:    ? 1E+20", "ENTER THE RESISTANCE IN OHMS: ? 1E+20",
           "Overflow", "000C:0001"},
      });
}

// After the k, "4113.8" reads as main menu key 4, choice 1 and the entry 13.8. The last run
// repeats the rounding tie, so the built program has to round as the in-process screens do.
TEST(PowerFormulasProgram, EachScreenThroughTheBinary) {
  testing::expect_program_output("k4113.8\r2.5\rmx", 0, {"\r\nTHE POWER IS:  34.5  WATTS\r\n"});
  testing::expect_program_output("k42120\r33\rmx", 0, {"\r\nTHE POWER IS:  436.36  WATTS\r\n"});
  testing::expect_program_output("k430.5\r4.7\rmx", 0, {"\r\nTHE POWER IS:  1.17  WATTS\r\n"});
  testing::expect_program_output("k43128.00002\r1.9999999\rmx", 0,
                                 {"\r\nTHE POWER IS:  32768.01  WATTS\r\n"});
}

// "411E+20" is key 4, choice 1 and the entry 1E+20. The product 1E+40 cannot be stored, so the
// program ends with status 1 and needs no closing keys.
TEST(PowerFormulasProgram, OverflowEndsTheBinaryWithTheReport) {
  testing::expect_program_ends_with("k411E+20\r1E+20\r", 1,
                                    "ENTER THE CURRENT IN AMPS:  ? 1E+20\r\n"
                                    "\r\n" +
                                        testing::fault_line("Overflow", "000A:0001") + "\r\n");
}

}  // namespace
}  // namespace quorbel
