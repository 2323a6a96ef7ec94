#pragma once

// Checks that the tests of the electrical screens share: the two sub-menus, the result
// screens and the fault reports below two entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/calculators.h"
#include "console/key_codes.h"
#include "tests/screen_checks.h"

namespace quorbel::electrical_test {

// The screen after a calculation: header, result line, try-again choice.
inline std::string result_screen(const std::string& result_line) {
  return testing::screen_rows(testing::below_header(testing::result_rows(1, result_line)));
}

struct ResultCase {
  const char* name;
  Screen screen;
  const char* entries;
  const char* line;
};

inline void expect_result_lines(const std::vector<ResultCase>& cases) {
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult result =
        testing::run_scripted(testing::Script().type(c.entries), c.screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(testing::screen_text(result), result_screen(c.line));
  }
}

// Two entries whose formula faults; the report follows the rows of the entries.
struct FaultCase {
  const char* name;
  Screen screen;
  const char* entries;
  const char* first_row;
  const char* second_row;
  const char* message;
  const char* address;
};

// `rows_above` are the rows above the first entry.
inline void expect_faults_below_entries(const std::vector<std::string>& rows_above,
                                        const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult result =
        testing::run_scripted(testing::Script().type(c.entries), c.screen);
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> entries =
        testing::joined(rows_above, {c.first_row, c.second_row});
    EXPECT_EQ(
        testing::screen_text(result),
        testing::screen_rows(testing::joined(entries, testing::fault_rows(c.message, c.address))));
  }
}

struct SubMenu {
  Screen screen;
  const char* main_menu_key;
  std::vector<std::string> rows;  // rows 1 to 10; the cursor waits on row 10
};

// Keys that are no choice of either sub-menu.
inline testing::Script& type_keys_ignored_by_sub_menus(testing::Script& script) {
  return script.type("Nnx450\r\x1b ").scan(scan::f1).scan(scan::down).scan(scan::right).brk();
}

inline void expect_sub_menu_screen(const SubMenu& menu) {
  const testing::RunResult result = testing::run_scripted(testing::Script(), menu.screen);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(testing::rows(result, 1, 10), menu.rows);
  EXPECT_EQ(result.cursor_row, 10);
  EXPECT_EQ(result.cursor_column, 1);
}

inline void expect_main_menu_key_opens(const SubMenu& menu) {
  const testing::RunResult result =
      testing::run_scripted(testing::Script().type("k").type(menu.main_menu_key));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(testing::rows(result, 1, 10), menu.rows);
}

inline void expect_other_keys_ignored(const SubMenu& menu) {
  testing::Script script;
  const testing::RunResult result =
      testing::run_scripted(type_keys_ignored_by_sub_menus(script), menu.screen);
  EXPECT_EQ(result.status, 0);
  std::vector<std::string> screen = menu.rows;
  screen.resize(25);
  EXPECT_EQ(testing::rows(result, 1, 25), screen);
  EXPECT_EQ(result.cursor_row, 10);
  EXPECT_EQ(result.cursor_column, 1);
}

// A choice typed after ignored keys, and a row of the screen it leads to.
struct Choice {
  const char* keys;
  int row;
  std::string text;
};

inline void expect_choices_lead_to_their_screens(const SubMenu& menu,
                                                 const std::vector<Choice>& choices) {
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.keys);
    testing::Script script;
    const testing::RunResult result =
        testing::run_scripted(type_keys_ignored_by_sub_menus(script).type(c.keys), menu.screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.rows[c.row - 1], c.text);
  }
}

// N and n at a calculation's try-again step lead back to the sub-menu.
inline void expect_try_again_leads_to_sub_menu(const SubMenu& menu,
                                               std::initializer_list<Screen> screens) {
  for (Screen screen : screens) {
    SCOPED_TRACE(calculator_segment(screen.function()));
    testing::expect_try_again_keys({screen, "6\r3\r", menu.screen, ""});
  }
}

}  // namespace quorbel::electrical_test
