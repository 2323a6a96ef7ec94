#include "calculators/electrical/ohms_law.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/electrical/electrical_test_rows.h"
#include "tests/scripted_run.h"

namespace quorbel {
namespace {

using electrical_test::fault_rows;
using electrical_test::kHeaderRule;
using electrical_test::kHeaderTitle;
using electrical_test::kMainMenuTop;
using electrical_test::result_screen;
using testing::rows;
using testing::run_quorbel;
using testing::run_scripted;
using testing::Script;

const std::vector<std::string> kSubMenu = {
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
};

// Keys that are no choice of the sub-menu.
Script& type_ignored_keys(Script& script) {
  return script.type("Nnx40\r\x1b ").scan(scan::f1).scan(scan::down).brk();
}

TEST(OhmsLawMenu, GoldenScreen) {
  const auto result = run_scripted(Script(), Screen::ohms_law);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 10), kSubMenu);
  EXPECT_EQ(result.cursor_row, 10);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(OhmsLawMenu, OtherKeysAreIgnored) {
  Script script;
  const auto result = run_scripted(type_ignored_keys(script), Screen::ohms_law);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 25), [] {
    std::vector<std::string> screen = kSubMenu;
    screen.resize(25);
    return screen;
  }());
}

TEST(OhmsLawMenu, ChoicesLeadToTheirScreens) {
  struct Case {
    const char* keys;
    int row;
    std::string text;
  };
  const Case cases[] = {
      {"16\r3\r", 4, "THE CURRENT IS:  2  AMPS"},
      {"26\r3\r", 4, "THE VOLTAGE IS:  18  VOLTS"},
      {"36\r3\r", 4, "THE RESISTANCE IS:  2  OHMS"},
      {"M", 3, kMainMenuTop[2]},
      {"m", 3, kMainMenuTop[2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Script script;
    const auto result = run_scripted(type_ignored_keys(script).type(c.keys), Screen::ohms_law);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.rows[c.row - 1], c.text);
  }
}

TEST(OhmsLawMenu, MainMenuKeyThreeOpensIt) {
  const auto result = run_scripted(Script().type("k3"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 10), kSubMenu);
}

TEST(OhmsLawCurrent, GoldenScreen) {
  const auto result = run_scripted(Script().type("12\r470\r"), Screen::ohms_law_current);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, 8), result_screen("THE CURRENT IS:  .03  AMPS"));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(OhmsLawScreens, ShownResults) {
  struct Case {
    const char* name;
    Screen screen;
    const char* entries;
    const char* line;
  };
  const Case cases[] = {
      {"12 V / 470 ohms", Screen::ohms_law_current, "12\r470\r", "THE CURRENT IS:  .03  AMPS"},
      {"0.025 A x 470 ohms", Screen::ohms_law_voltage, "0.025\r470\r",
       "THE VOLTAGE IS:  11.75  VOLTS"},
      {"5 V / 0.3 A", Screen::ohms_law_resistance, "5\r0.3\r", "THE RESISTANCE IS:  16.67  OHMS"},
      {"negative voltage rounds halves upward", Screen::ohms_law_current, "-12\r470\r",
       "THE CURRENT IS: -.03  AMPS"},
      {"zero voltage", Screen::ohms_law_current, "0\r470\r", "THE CURRENT IS:  0  AMPS"},
      {"empty voltage", Screen::ohms_law_current, "\r470\r", "THE CURRENT IS:  0  AMPS"},
      {"4.7 held below itself", Screen::ohms_law_voltage, "0.25\r4.7\r",
       "THE VOLTAGE IS:  1.17  VOLTS"},
      {"no zero before the point", Screen::ohms_law_resistance, "2\r3\r",
       "THE RESISTANCE IS:  .67  OHMS"},
      {"negative resistance", Screen::ohms_law_resistance, "12\r-4\r",
       "THE RESISTANCE IS: -3  OHMS"},
      {"product too small is zero", Screen::ohms_law_voltage, "1E-30\r1E-30\r",
       "THE VOLTAGE IS:  0  VOLTS"},
      {"quotient too small is zero", Screen::ohms_law_current, "1E-30\r1E+20\r",
       "THE CURRENT IS:  0  AMPS"},
      {"large product", Screen::ohms_law_voltage, "1E+19\r10\r", "THE VOLTAGE IS:  1E+20  VOLTS"},
      {"zero current", Screen::ohms_law_voltage, "0\r1E+30\r", "THE VOLTAGE IS:  0  VOLTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_scripted(Script().type(c.entries), c.screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rows(result, 1, 8), result_screen(c.line));
  }
}

TEST(OhmsLawScreens, TryAgainLeadsToTheSubMenuOrTheMainMenu) {
  struct Case {
    Screen screen;
    const char* key;
    bool to_sub_menu;
  };
  const Case cases[] = {
      {Screen::ohms_law_current, "N", true},    {Screen::ohms_law_current, "m", false},
      {Screen::ohms_law_voltage, "n", true},    {Screen::ohms_law_voltage, "M", false},
      {Screen::ohms_law_resistance, "N", true}, {Screen::ohms_law_resistance, "m", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " on screen " + std::to_string(segment_of(c.screen)));
    // Keys that answer nothing come first and change nothing.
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

TEST(OhmsLawScreens, FaultsAreReportedBelowTheEntries) {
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
      {"empty resistance", Screen::ohms_law_current, "12\r\r", "ENTER THE VOLTAGE IN VOLTS:   ? 12",
       "ENTER THE RESISTANCE IN OHMS: ?", "Division by zero", "0006:0001"},
      {"zero resistance", Screen::ohms_law_current, "5\r0\r", "ENTER THE VOLTAGE IN VOLTS:   ? 5",
       "ENTER THE RESISTANCE IN OHMS: ? 0", "Division by zero", "0006:0001"},
      {"zero over zero", Screen::ohms_law_resistance, "0\r0\r", "ENTER THE VOLTAGE IN VOLTS: ? 0",
       "ENTER THE CURRENT IN AMPS:  ? 0", "Overflow", "0008:0001"},
      {"zero current", Screen::ohms_law_resistance, "-3\r\r", "ENTER THE VOLTAGE IN VOLTS: ? -3",
       "ENTER THE CURRENT IN AMPS:  ?", "Division by zero", "0008:0001"},
      {"product beyond a Single", Screen::ohms_law_voltage, "1E+20\r1E+20\r",
       "ENTER THE CURRENT IN AMPS:    ? 1E+20", "ENTER THE RESISTANCE IN OHMS: ? 1E+20", "Overflow",
       "0007:0001"},
      {"quotient beyond a Single", Screen::ohms_law_current, "1E+30\r1E-30\r",
       "ENTER THE VOLTAGE IN VOLTS:   ? 1E+30", "ENTER THE RESISTANCE IN OHMS: ? 1E-30", "Overflow",
       "0006:0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_scripted(Script().type(c.entries), c.screen);
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> expected = {kHeaderTitle, kHeaderRule, "",          "",
                                         "",           c.first_row, c.second_row};
    for (const std::string& row : fault_rows(c.message, c.address)) expected.push_back(row);
    EXPECT_EQ(rows(result, 1, 12), expected);
  }
}

TEST(OhmsLawProgram, EachScreenThroughTheBinary) {
  struct Case {
    const char* input;
    const char* line;
  };
  const Case cases[] = {
      {"k3112\r470\rmx", "\r\nTHE CURRENT IS:  .03  AMPS\r\n"},
      {"k320.025\r470\rmx", "\r\nTHE VOLTAGE IS:  11.75  VOLTS\r\n"},
      {"k335\r0.3\rmx", "\r\nTHE RESISTANCE IS:  16.67  OHMS\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const auto result = run_quorbel(c.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find(c.line), std::string::npos) << result.output;
  }
}

TEST(OhmsLawProgram, ZeroResistanceEndsTheBinaryWithTheReport) {
  const auto result = run_quorbel("k3112\r\r");
  EXPECT_EQ(result.status, 1);
  const std::string tail =
      "ENTER THE RESISTANCE IN OHMS: ? \r\n"
      "\r\n"
      "Division by zero in module QUORBEL  at address 0006:0001\r\n";
  ASSERT_GE(result.output.size(), tail.size());
  EXPECT_EQ(result.output.substr(result.output.size() - tail.size()), tail);
}

}  // namespace
}  // namespace quorbel
