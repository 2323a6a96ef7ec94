#pragma once

// Checks shared by the tests of the calculator screens (not part of the program).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/frame/frame.h"
#include "console/key_codes.h"
#include "numbers/number_format.h"
#include "numbers/single.h"
#include "numbers/wide.h"
#include "tests/child_process.h"
#include "tests/scripted_run.h"

namespace quorbel::testing {

// Rows 1 and 2 of the screens that show the program's header.
inline constexpr const char kHeaderTitle[] = "                        ARVENDO's QUORBEL";
inline constexpr const char kHeaderRule[] = "                    ______________________________";

// Rows 1 to 5 of the main menu, enough to tell it from every other screen.
inline const std::vector<std::string> kMainMenuTop = {
    "",
    "",
    "                           ARVENDO's QUORBEL",
    "                       ------------------------------",
    "                          1 - ANTENNA DESIGN MATH",
};

// The screen text that screen_text() gives for these rows (row 1 first).
inline std::string screen_rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    text += row;
    text += '\n';
  }
  return text;
}

inline std::vector<std::string> joined(std::vector<std::string> first,
                                       const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline std::vector<std::string> below_header(const std::vector<std::string>& rows) {
  return joined({kHeaderTitle, kHeaderRule}, rows);
}

// The rows above a guarded first entry: the screen's title, the hint, two empty rows.
inline std::vector<std::string> entry_rows_above(const std::string& title,
                                                 const std::string& rule) {
  return {title, rule, "0 for MAIN MENU", "", ""};
}

// The rows that end a calculation: `empty_above` empty rows, the result line, then the
// try-again choice.
inline std::vector<std::string> result_rows(int empty_above, const std::string& line) {
  std::vector<std::string> result(static_cast<std::size_t>(empty_above), "");
  return joined(result, {line, "", "N - TRY AGAIN", "M - MAIN MENU"});
}

// The line of a run-time error report; `address` is segment:offset in upper-case hex.
inline std::string fault_line(const std::string& message, const std::string& address) {
  return message + " in module QUORBEL  at address " + address;
}

// A run-time error report, from the row after the screen's last output.
inline std::vector<std::string> fault_rows(const std::string& message, const std::string& address) {
  return {"", fault_line(message, address), "", "Hit any key to return to system"};
}

// A value as a result row shows it: rounded to two decimals, without the blank that
// stands for the plus sign.
inline std::string shown(Single value) {
  std::string text = format_number(round2(value));
  if (text.starts_with(' ')) text.erase(0, 1);
  return text;
}

// The fault that `formula` raises, as the report names it ("Overflow at 0003:0001"),
// or "no fault".
template <typename Formula>
std::string fault_of(Formula formula) {
  try {
    formula();
  } catch (const ArithmeticFault& fault) {
    char address[16];
    std::snprintf(address, sizeof address, "%04X:%04X", fault.site().segment, fault.site().offset);
    return std::string(fault.what()) + " at " + address;
  }
  return "no fault";
}

// The entry that gives exactly `value` (nine significant digits), Enter included.
inline std::string typed_entry(Single value) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%.9G\r", static_cast<double>(value));
  return entry;
}

// The main menu as the program draws it. Its first rows are checked here, so that a
// screen compared with it cannot pass against a wrong reference.
inline RunResult main_menu_run() {
  RunResult menu = run_scripted(Script(), Screen::main_menu);
  EXPECT_EQ(rows(menu, 1, 5), kMainMenuTop);
  return menu;
}

inline std::string main_menu_screen() {
  return screen_text(main_menu_run());
}

// The screen that follows `screen` run on its own: the script must leave the screen
// (an entry that fails the guard, or a key at the try-again step).
inline Screen next_after(Screen screen, const Script& script) {
  ScriptedKeys keys(script, true);
  RecordingDisplay display;
  Console console(keys, display);
  Context context{console};
  return screen.function()(context);
}

// The main menu's `key` leads to `screen`: both show the same after `entries`.
inline void expect_menu_key_leads_to(std::string_view key, Screen screen,
                                     std::string_view entries) {
  const std::string direct = screen_text(run_scripted(Script().type(entries), screen));
  EXPECT_EQ(screen_text(run_scripted(Script().type(key).type(entries), Screen::main_menu)), direct);
}

inline void expect_output_ends_with(const std::string& output, const std::string& tail) {
  ASSERT_GE(output.size(), tail.size()) << output;
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
}

// Entries that fail the first-entry guard lead straight back to the main menu.
inline void expect_guard_returns_to_menu(Screen screen,
                                         std::initializer_list<std::string_view> entries) {
  const std::string menu = main_menu_screen();
  const std::string menu_output = run_redirected("", Screen::main_menu).output;
  for (std::string_view entry : entries) {
    SCOPED_TRACE("entry \"" + std::string(entry) + "\"");
    const std::string line = std::string(entry) + "\r";
    const RunResult result = run_scripted(Script().type(line), screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result), menu);
    EXPECT_TRUE(next_after(screen, Script().type(line)) == Screen::main_menu);
    // Redirected output is never cleared: nothing may come between entry and menu.
    const RunResult redirected = run_redirected(line, screen);
    EXPECT_EQ(redirected.status, 0);
    expect_output_ends_with(redirected.output, "? " + std::string(entry) + "\r\n" + menu_output);
  }
}

// Keys that answer nothing at the try-again step. The Right arrow is the byte 0 and
// scan code 77, which is the code of "M".
inline Script& type_keys_ignored_at_try_again(Script& script) {
  return script.type("Yy0 Qq\r\x1b\x03").scan(scan::f1).scan(scan::left).scan(scan::right);
}

// The try-again step after `entries`, a complete input of `screen`: N and n lead to
// `retry`, shown as after `retry_entries` there (a different screen from the first);
// M and m lead to the main menu; every other key is ignored.
struct TryAgainStep {
  Screen screen;
  std::string_view entries;
  Screen retry;
  std::string_view retry_entries;
};

// What a run leaves on the screen, cursor included.
struct Shown {
  std::string text;
  int cursor_row = 0;
  int cursor_column = 0;
};

inline Shown shown_by(const RunResult& result) {
  return {screen_text(result), result.cursor_row, result.cursor_column};
}

inline void expect_try_again_keys(const TryAgainStep& step) {
  const Shown first = shown_by(run_scripted(Script().type(step.entries), step.screen));
  const Shown retried = shown_by(run_scripted(Script().type(step.retry_entries), step.retry));
  const Shown menu = shown_by(main_menu_run());
  ASSERT_NE(first.text, retried.text);
  struct Case {
    std::string name;
    Script script;
    const Shown& shown;
  };
  const auto after_entries = [&step] { return Script().type(step.entries); };
  const auto after_ignored_keys = [&] {
    Script script = after_entries();
    return type_keys_ignored_at_try_again(script);
  };
  std::vector<Case> cases = {
      {"Right arrow ignored", after_entries().scan(scan::right), first},
      {"other keys ignored", after_ignored_keys(), first},
  };
  for (const char* key : {"N", "n"}) {
    const std::string name(key);
    cases.push_back(
        {name + " tries again", after_entries().type(key).type(step.retry_entries), retried});
    cases.push_back({name + " after ignored keys",
                     after_ignored_keys().type(key).type(step.retry_entries), retried});
  }
  for (const char* key : {"M", "m"}) {
    const std::string name(key);
    cases.push_back({name + " returns to the menu", after_entries().type(key), menu});
    cases.push_back({name + " after ignored keys", after_ignored_keys().type(key), menu});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult result = run_scripted(c.script, step.screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result), c.shown.text);
    EXPECT_EQ(result.cursor_row, c.shown.cursor_row);
    EXPECT_EQ(result.cursor_column, c.shown.cursor_column);
  }
}

// The usual step: N and n start the same screen afresh.
inline void expect_try_again_keys(Screen screen, std::string_view entries,
                                  std::string_view other_entries) {
  expect_try_again_keys({screen, entries, screen, other_entries});
}

}  // namespace quorbel::testing
