// Ohm's law and the power formulas: two sub-menus of three two-entry calculations,
// each through one plain function, checked in one table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/power_formulas.h"
#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::fault_of;
using testing::joined;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::shown;

using Formula = Single (*)(Single, Single);

// One direct call of a formula and the text its result is shown as. Since the formulas of both
// headers have the same signature, one table can hold them.
struct ResultCase {
  const char* name;
  Formula formula;
  Single first;  // in prompt order
  Single second;
  const char* shown;
};

TEST(OhmsLawAndPower, ShownResults) {
  const ResultCase cases[] = {
      {"12 V / 470 ohms", unknown_current, 12, 470, ".03"},
      {"0.025 A x 470 ohms", unknown_voltage, 0.025f, 470, "11.75"},
      {"5 V / 0.3 A", unknown_resistance, 5, 0.3f, "16.67"},
      {"negative voltage rounds halves upward", unknown_current, -12, 470, "-.03"},
      {"zero voltage", unknown_current, 0, 470, "0"},
      {"4.7 held below itself", unknown_voltage, 0.25f, 4.7f, "1.17"},
      {"no zero before the point", unknown_resistance, 2, 3, ".67"},
      {"negative resistance", unknown_resistance, 12, -4, "-3"},
      {"product too small is zero", unknown_voltage, 1E-30f, 1E-30f, "0"},
      {"quotient too small is zero", unknown_current, 1E-30f, 1E+20f, "0"},
      {"large product", unknown_voltage, 1E+19f, 10, "1E+20"},
      {"zero current", unknown_voltage, 0, 1E+30f, "0"},
      {"13.8 V x 2.5 A", power_from_voltage_current, 13.8f, 2.5f, "34.5"},
      {"120 V through 33 ohms", power_from_voltage_resistance, 120, 33, "436.36"},
      {"0.5 A through 4.7 ohms", power_from_current_resistance, 0.5f, 4.7f, "1.17"},
      {"117 V x 0.35 A", power_from_voltage_current, 117, 0.35f, "40.95"},
      {"negative voltage", power_from_voltage_resistance, -12, 8, "18"},
      {"negative current", power_from_current_resistance, -3, 2, "18"},
      {"negative resistance, V", power_from_voltage_resistance, 12, -8, "-18"},
      {"negative resistance, I", power_from_current_resistance, 3, -2, "-18"},
      {"power too small is zero", power_from_voltage_current, 1E-30f, 1E-30f, "0"},
      {"zero entry", power_from_voltage_current, 0, 5, "0"},
      // 2^15 + 3 * 2^-9 - 2^-55 exactly: the 64-bit significand drops the last term, and the
      // tie that is left rounds to the even Single above; exact arithmetic would give 32768.
      {"square kept wide, I", power_from_current_resistance, 128.00002f, 1.9999999f, "32768.01"},
      // The squares lie beyond the Single range; only the power is stored.
      {"square beyond a Single, V", power_from_voltage_resistance, 1E+20f, 1E+20f, "1E+20"},
      {"square beyond a Single, I", power_from_current_resistance, 1E+20f, 1E-20f, "1E+20"},
  };
  // The comparison is on the shown text, so it covers the formula and the rounding to two decimals
  // together. In the case 0.25 x 4.7 the Single nearest to 4.7 is about 4.6999998, the product
  // about 1.17499995, and the text 1.17 where an exact 1.175 would be a half.
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(c.formula(c.first, c.second)), c.shown);
  }
}

TEST(OhmsLawAndPower, Faults) {
  struct FaultCase {
    const char* name;
    Formula formula;
    Single first;
    Single second;
    const char* fault;
  };
  // The expected addresses pin the segments: 0006 to 0008 for Ohm's law, 000A to 000C for power.
  // The divisor alone does not decide the message: -3 over 0 is a division by zero, 0 over 0 an
  // overflow. With 1E+20 V and 1E-10 ohms the power would be 1E+50, far beyond a Single.
  const FaultCase cases[] = {
      {"zero resistance", unknown_current, 5, 0, "Division by zero at 0006:0001"},
      {"quotient beyond a Single", unknown_current, 1E+30f, 1E-30f, "Overflow at 0006:0001"},
      {"product beyond a Single", unknown_voltage, 1E+20f, 1E+20f, "Overflow at 0007:0001"},
      {"zero over zero", unknown_resistance, 0, 0, "Overflow at 0008:0001"},
      {"zero current", unknown_resistance, -3, 0, "Division by zero at 0008:0001"},
      {"power beyond a Single", power_from_voltage_current, 1E+20f, 1E+20f,
       "Overflow at 000A:0001"},
      {"zero resistance, V", power_from_voltage_resistance, 12, 0, "Division by zero at 000B:0001"},
      {"zero over zero, V", power_from_voltage_resistance, 0, 0, "Overflow at 000B:0001"},
      {"quotient beyond a Single, V", power_from_voltage_resistance, 1E+20f, 1E-10f,
       "Overflow at 000B:0001"},
      {"power beyond a Single, I", power_from_current_resistance, 1E+20f, 1E+20f,
       "Overflow at 000C:0001"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fault_of([&] { c.formula(c.first, c.second); }), c.fault);
  }
}

// Used both for the sub-menu's own rows and for the power calculation screens, which keep this
// title above their entries.
const std::string kPowerTitle = "                            POWER FORMULAS";
const std::string kPowerRule = "                    ------------------------------";

// Rows 1 to 5 of a calculation screen: the sub-menu's title block, or the header.
std::vector<std::string> title_rows(Screen sub_menu) {
  // The Ohm's law calculations replace their menu title with the program header, while the power
  // calculations keep theirs. Both blocks take five rows, so the entries start on row 6 in either
  // case.
  if (sub_menu == ohms_law) return {testing::kHeaderTitle, testing::kHeaderRule, "", "", ""};
  return {kPowerTitle, kPowerRule, "", "", ""};
}

struct CalculationScreen {
  Screen screen;
  Screen sub_menu;
  const char* first_prompt;  // each filled out to its own screen's width
  const char* second_prompt;
};

// The order matters: the fault test below picks rows 0 and 3 by index, so a row inserted before
// them would make it run other screens than its expected addresses belong to.
const CalculationScreen kCalculations[] = {
    {ohms_law_current, ohms_law,
     "ENTER THE VOLTAGE IN VOLTS:   ", "ENTER THE RESISTANCE IN OHMS: "},
    {ohms_law_voltage, ohms_law,
     "ENTER THE CURRENT IN AMPS:    ", "ENTER THE RESISTANCE IN OHMS: "},
    {ohms_law_resistance, ohms_law, "ENTER THE VOLTAGE IN VOLTS: ", "ENTER THE CURRENT IN AMPS:  "},
    {power_voltage_current, power_formulas,
     "ENTER THE VOLTAGE IN VOLTS: ", "ENTER THE CURRENT IN AMPS:  "},
    {power_voltage_resistance, power_formulas,
     "ENTER THE VOLTAGE IN VOLTS:   ", "ENTER THE RESISTANCE IN OHMS: "},
    {power_current_resistance, power_formulas,
     "ENTER THE CURRENT IN AMPS:    ", "ENTER THE RESISTANCE IN OHMS: "},
};

TEST(OhmsLawAndPowerScreens, EntriesUnderTheirTitles) {
  for (const CalculationScreen& c : kCalculations) {
    SCOPED_TRACE(c.first_prompt);
    // The input ends inside the second entry.
    const testing::RunResult result = run_screens(Script().type("6\r3"), c.screen);
    // Rows 6 and 7 hold the entries. The blanks at the end of the shorter prompt belong to the
    // expected text, so a lost one moves the question mark and fails the comparison.
    EXPECT_EQ(rows(result, 1, 7),
              joined(title_rows(c.sub_menu),
                     {std::string(c.first_prompt) + "? 6", std::string(c.second_prompt) + "? 3"}));
  }
}

TEST(OhmsLawAndPowerScreens, ResultScreen) {
  struct Case {
    Screen screen;
    const char* line;
  };
  const Case cases[] = {
      {ohms_law_current, "THE CURRENT IS:  .03  AMPS"},
      {power_voltage_resistance, "THE POWER IS:  436.36  WATTS"},
  };
  // Paired with cases by index, so both arrays must keep the same order and length. 120 V through
  // 33 ohms gives 14400 / 33, shown as 436.36.
  const char* entries[] = {"12\r470\r", "120\r33\r"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    const testing::RunResult result = run_screens(Script().type(entries[i]), cases[i].screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result),
              screen_rows(testing::below_header(testing::result_rows(1, cases[i].line))));
    // The result line stands on row 4; the cursor then waits on row 8 for the try-again choice.
    EXPECT_EQ(result.cursor_row, 8);
    EXPECT_EQ(result.cursor_column, 1);
  }
}

TEST(OhmsLawAndPowerScreens, EmptyEntriesAreZero) {
  // Enter alone counts as 0, giving 0 x 0 here and 0 / 470 below. An empty divisor faults instead,
  // as the next test shows with 12 V and no resistance.
  const testing::RunResult result = run_screens(Script().type("\r\r"), power_voltage_current);
  EXPECT_EQ(result.rows[3], "THE POWER IS:  0  WATTS");
  const testing::RunResult current = run_screens(Script().type("\r470\r"), ohms_law_current);
  EXPECT_EQ(current.rows[3], "THE CURRENT IS:  0  AMPS");
}

// Computed before the header is drawn again: the report follows the two entries.
TEST(OhmsLawAndPowerScreens, FaultIsReportedBelowTheEntries) {
  struct Case {
    // A reference into kCalculations, which lives at namespace scope and so outlasts the cases.
    const CalculationScreen& calculation;
    const char* entries;
    const char* first;
    const char* second;
    const char* message;
    const char* address;
  };
  // The first case leaves the resistance empty and divides 12 by 0. The second multiplies to
  // 1E+40, above the largest Single of about 3.4E+38.
  const Case cases[] = {
      {kCalculations[0], "12\r\r", "12", "", "Division by zero", "0006:0001"},
      {kCalculations[3], "1E+20\r1E+20\r", "1E+20", "1E+20", "Overflow", "000A:0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const testing::RunResult result = run_screens(Script().type(c.entries), c.calculation.screen);
    EXPECT_EQ(result.status, 1);
    // Builds an entry row as it stands on the screen. An empty entry leaves a bare question mark,
    // with no blank after it in the expected row.
    const auto entry_row = [](const char* prompt, const std::string& entry) {
      return std::string(prompt) + (entry.empty() ? "?" : "? " + entry);
    };
    const std::vector<std::string> entries = joined(
        title_rows(c.calculation.sub_menu), {entry_row(c.calculation.first_prompt, c.first),
                                             entry_row(c.calculation.second_prompt, c.second)});
    EXPECT_EQ(screen_text(result),
              screen_rows(joined(entries, testing::fault_rows(c.message, c.address))));
  }
}

// What a sub-menu shows and where its choices lead, so that the same tests can run over both
// menus.
struct SubMenu {
  const char* name;
  Screen screen;
  std::vector<std::string> rows;     // rows 1 to 10; the cursor waits on row 10
  std::vector<const char*> results;  // of its choices 1 to 3 after 6 and 3
};

// For 6 and 3, Ohm's law gives 6 / 3 = 2, 6 x 3 = 18 and 6 / 3 = 2; the label and unit tell the
// two equal numbers apart. Power gives 6 x 3 = 18, 36 / 3 = 12 and 36 x 3 = 108.
const SubMenu kSubMenus[] = {
    {"Ohm's law",
     ohms_law,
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
     {"THE CURRENT IS:  2  AMPS", "THE VOLTAGE IS:  18  VOLTS", "THE RESISTANCE IS:  2  OHMS"}},
    {"power",
     power_formulas,
     {
         kPowerTitle,
         kPowerRule,
         "",
         "",
         "",
         "                       1 - KNOWN VOLTAGE & CURRENT",
         "                       2 - KNOWN VOLTAGE & RESISTANCE",
         "                       3 - KNOWN CURRENT & RESISTANCE",
         "                       M - MAIN MENU",
         "",
     },
     {"THE POWER IS:  18  WATTS", "THE POWER IS:  12  WATTS", "THE POWER IS:  108  WATTS"}},
};

// Keys that are no choice of either sub-menu.
Script& type_keys_ignored_by_sub_menus(Script& script) {
  // None of 1, 2, 3, M or m may appear here, since the first valid choice would leave the sub-menu
  // and the remaining keys would reach another screen. The keys go into the caller's script, and
  // returning it lets a test append its own choice.
  return script.type("Nnx450\r\x1b ").scan(scan::f1).scan(scan::down).scan(scan::right).brk();
}

TEST(OhmsLawAndPowerMenus, GoldenScreenAndOtherKeysIgnored) {
  for (const SubMenu& menu : kSubMenus) {
    SCOPED_TRACE(menu.name);
    // Both runs expect the same screen and cursor: one without keys, one after the ignored keys. A
    // key that is echoed or moves the cursor therefore fails the second run.
    for (bool after_other_keys : {false, true}) {
      Script script;
      if (after_other_keys) type_keys_ignored_by_sub_menus(script);
      const testing::RunResult result = run_screens(script, menu.screen);
      EXPECT_EQ(result.status, 0);
      std::vector<std::string> screen = menu.rows;
      // Adds empty rows 11 to 25, so the comparison covers the whole screen and catches output
      // below the menu too.
      screen.resize(25);
      EXPECT_EQ(result.rows, screen);
      EXPECT_EQ(result.cursor_row, 10);
      EXPECT_EQ(result.cursor_column, 1);
    }
  }
}

TEST(OhmsLawAndPowerMenus, ChoicesLeadToTheirScreens) {
  for (const SubMenu& menu : kSubMenus) {
    SCOPED_TRACE(menu.name);
    const char* keys[] = {"1", "2", "3"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
      Script script;
      // The choice acts without Enter, so the 6 that follows is already the first entry of the
      // calculation. The ignored keys come first to show that they do not spoil a later choice.
      type_keys_ignored_by_sub_menus(script).type(keys[i]).type("6\r3\r");
      // Row 4 carries the result line, whose wording and number show that the right calculation
      // was reached. The key is added to the message because the trace names only the menu.
      EXPECT_EQ(run_screens(script, menu.screen).rows[3], menu.results[i]) << keys[i];
    }
    for (const char* key : {"M", "m"}) {
      // A new script for each key, as typing adds to the script and earlier keys would be played
      // again.
      Script script;
      type_keys_ignored_by_sub_menus(script).type(key);
      EXPECT_TRUE(run_screens(script, menu.screen).at_main_menu) << key;
    }
  }
}

}  // namespace
}  // namespace quorbel
