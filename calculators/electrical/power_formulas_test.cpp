#include "calculators/electrical/power_formulas.h"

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
using testing::run_scripted;
using testing::Script;

const std::string kTitle = "                            POWER FORMULAS";
const std::string kRule = "                    ------------------------------";

const std::vector<std::string> kSubMenu = {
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
};

// Keys that are no choice of the sub-menu.
Script& type_ignored_keys(Script& script) {
  return script.type("Nnx450\r\x1b ").scan(scan::f1).scan(scan::right).brk();
}

TEST(PowerFormulasMenu, GoldenScreen) {
  const auto result = run_scripted(Script(), Screen::power_formulas);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 10), kSubMenu);
  EXPECT_EQ(result.cursor_row, 10);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(PowerFormulasMenu, OtherKeysAreIgnored) {
  Script script;
  const auto result = run_scripted(type_ignored_keys(script), Screen::power_formulas);
  EXPECT_EQ(result.status, 0);
  std::vector<std::string> screen = kSubMenu;
  screen.resize(25);
  EXPECT_EQ(rows(result, 1, 25), screen);
}

TEST(PowerFormulasMenu, ChoicesLeadToTheirScreens) {
  struct Case {
    const char* keys;
    int row;
    std::string text;
  };
  const Case cases[] = {
      {"16\r3\r", 4, "THE POWER IS:  18  WATTS"},
      {"26\r3\r", 4, "THE POWER IS:  12  WATTS"},
      {"36\r3\r", 4, "THE POWER IS:  108  WATTS"},
      {"M", 3, kMainMenuTop[2]},
      {"m", 3, kMainMenuTop[2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Script script;
    const auto result =
        run_scripted(type_ignored_keys(script).type(c.keys), Screen::power_formulas);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.rows[c.row - 1], c.text);
  }
}

TEST(PowerFormulasMenu, MainMenuKeyFourOpensIt) {
  const auto result = run_scripted(Script().type("k4"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 10), kSubMenu);
}

TEST(PowerVoltageResistance, GoldenScreen) {
  const auto result = run_scripted(Script().type("120\r33\r"), Screen::power_voltage_resistance);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 8), result_screen("THE POWER IS:  436.36  WATTS"));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(PowerFormulasScreens, ShownResults) {
  struct Case {
    const char* name;
    Screen screen;
    const char* entries;
    const char* line;
  };
  const Case cases[] = {
      {"13.8 V x 2.5 A", Screen::power_voltage_current, "13.8\r2.5\r",
       "THE POWER IS:  34.5  WATTS"},
      {"120 V through 33 ohms", Screen::power_voltage_resistance, "120\r33\r",
       "THE POWER IS:  436.36  WATTS"},
      {"0.5 A through 4.7 ohms", Screen::power_current_resistance, "0.5\r4.7\r",
       "THE POWER IS:  1.17  WATTS"},
      {"117 V x 0.35 A", Screen::power_voltage_current, "117\r0.35\r",
       "THE POWER IS:  40.95  WATTS"},
      {"negative voltage", Screen::power_voltage_resistance, "-12\r8\r",
       "THE POWER IS:  18  WATTS"},
      {"negative current", Screen::power_current_resistance, "-3\r2\r", "THE POWER IS:  18  WATTS"},
      {"negative resistance, V", Screen::power_voltage_resistance, "12\r-8\r",
       "THE POWER IS: -18  WATTS"},
      {"negative resistance, I", Screen::power_current_resistance, "3\r-2\r",
       "THE POWER IS: -18  WATTS"},
      {"product too small is zero", Screen::power_voltage_current, "1E-30\r1E-30\r",
       "THE POWER IS:  0  WATTS"},
      {"zero entry", Screen::power_voltage_current, "0\r5\r", "THE POWER IS:  0  WATTS"},
      {"empty entries", Screen::power_voltage_current, "\r\r", "THE POWER IS:  0  WATTS"},
      // 2^15 + 3 * 2^-9 - 2^-55 exactly: the 64-bit significand drops the last term, and the
      // tie that is left rounds to the even Single above; exact arithmetic would give 32768.
      {"square kept wide, I", Screen::power_current_resistance, "128.00002\r1.9999999\r",
       "THE POWER IS:  32768.01  WATTS"},
      // The squares lie beyond the Single range; only the power is stored.
      {"square beyond a Single, V", Screen::power_voltage_resistance, "1E+20\r1E+20\r",
       "THE POWER IS:  1E+20  WATTS"},
      {"square beyond a Single, I", Screen::power_current_resistance, "1E+20\r1E-20\r",
       "THE POWER IS:  1E+20  WATTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_scripted(Script().type(c.entries), c.screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rows(result, 1, 8), result_screen(c.line));
  }
}

TEST(PowerFormulasScreens, TryAgainLeadsToTheSubMenuOrTheMainMenu) {
  struct Case {
    Screen screen;
    const char* key;
    bool to_sub_menu;
  };
  const Case cases[] = {
      {Screen::power_voltage_current, "N", true},    {Screen::power_voltage_current, "m", false},
      {Screen::power_voltage_resistance, "n", true}, {Screen::power_voltage_resistance, "M", false},
      {Screen::power_current_resistance, "N", true}, {Screen::power_current_resistance, "m", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " on screen " + std::to_string(segment_of(c.screen)));
    const auto result =
        run_scripted(Script().type("6\r3\r").type("Y0\r\x1b").type(c.key), c.screen);
    EXPECT_EQ(result.status, 0);
    if (c.to_sub_menu) {
      EXPECT_EQ(rows(result, 1, 10), kSubMenu);
    } else {
      EXPECT_EQ(rows(result, 1, 5), kMainMenuTop);
    }
  }
}

TEST(PowerFormulasScreens, FaultsAreReportedBelowTheEntries) {
  struct Case {
    const char* name;
    Screen screen;
    const char* entries;
    const char* first_row;
    const char* second_row;
    const char* message;
    const char* address;
  };
  const Case cases[] = {
      {"product beyond a Single", Screen::power_voltage_current, "1E+20\r1E+20\r",
       "ENTER THE VOLTAGE IN VOLTS: ? 1E+20", "ENTER THE CURRENT IN AMPS:  ? 1E+20", "Overflow",
       "000A:0001"},
      {"empty resistance", Screen::power_voltage_resistance, "12\r\r",
       "ENTER THE VOLTAGE IN VOLTS:   ? 12", "ENTER THE RESISTANCE IN OHMS: ?", "Division by zero",
       "000B:0001"},
      {"zero over zero", Screen::power_voltage_resistance, "0\r0\r",
       "ENTER THE VOLTAGE IN VOLTS:   ? 0", "ENTER THE RESISTANCE IN OHMS: ? 0", "Overflow",
       "000B:0001"},
      {"quotient beyond a Single", Screen::power_voltage_resistance, "1E+20\r1E-10\r",
       "ENTER THE VOLTAGE IN VOLTS:   ? 1E+20", "ENTER THE RESISTANCE IN OHMS: ? 1E-10", "Overflow",
       "000B:0001"},
      {"power beyond a Single", Screen::power_current_resistance, "1E+20\r1E+20\r",
       "ENTER THE CURRENT IN AMPS:    ? 1E+20", "ENTER THE RESISTANCE IN OHMS: ? 1E+20", "Overflow",
       "000C:0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_scripted(Script().type(c.entries), c.screen);
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> expected = {kTitle, kRule, "", "", "", c.first_row, c.second_row};
    for (const std::string& row : fault_rows(c.message, c.address)) expected.push_back(row);
    EXPECT_EQ(rows(result, 1, 12), expected);
  }
}

TEST(PowerFormulasProgram, EachScreenThroughTheBinary) {
  struct Case {
    const char* input;
    const char* line;
  };
  const Case cases[] = {
      {"k4113.8\r2.5\rmx", "\r\nTHE POWER IS:  34.5  WATTS\r\n"},
      {"k42120\r33\rmx", "\r\nTHE POWER IS:  436.36  WATTS\r\n"},
      {"k430.5\r4.7\rmx", "\r\nTHE POWER IS:  1.17  WATTS\r\n"},
      {"k43128.00002\r1.9999999\rmx", "\r\nTHE POWER IS:  32768.01  WATTS\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const auto result = run_quorbel(c.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find(c.line), std::string::npos) << result.output;
  }
}

TEST(PowerFormulasProgram, OverflowEndsTheBinaryWithTheReport) {
  const auto result = run_quorbel("k411E+20\r1E+20\r");
  EXPECT_EQ(result.status, 1);
  const std::string tail =
      "ENTER THE CURRENT IN AMPS:  ? 1E+20\r\n"
      "\r\n"
      "Overflow in module QUORBEL  at address 000A:0001\r\n";
  ASSERT_GE(result.output.size(), tail.size());
  EXPECT_EQ(result.output.substr(result.output.size() - tail.size()), tail);
}

}  // namespace
}  // namespace quorbel
