#pragma once

// Helpers shared by the tests of the radio-frequency screens (not part of the program).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/frame.h"
#include "tests/scripted_run.h"

namespace quorbel::testing {

using ScreenFunction = Screen (*)(Context&);

// The screen text that screen_text() gives for these rows (row 1 first).
inline std::string screen_rows(std::initializer_list<std::string_view> rows) {
  std::string text;
  for (std::string_view row : rows) {
    text += row;
    text += '\n';
  }
  return text;
}

inline std::string main_menu_screen() {
  return screen_text(run_scripted(Script(), Screen::main_menu));
}

// What a screen stored, run on its own: the script must leave the screen (an entry
// that fails the guard, or a key at the try-again step).
struct DirectRun {
  Screen next = Screen::startup_notice;
  Workspace workspace;
};

inline DirectRun run_directly(ScreenFunction screen, const Script& script) {
  ScriptedKeys keys(script, true);
  RecordingDisplay display;
  Console console(keys, display);
  DirectRun run;
  Context context{console, run.workspace};
  run.next = screen(context);
  return run;
}

// Entries that fail the first-entry guard lead straight back to the main menu.
inline void expect_guard_returns_to_menu(Screen screen, ScreenFunction function,
                                         std::initializer_list<std::string_view> entries) {
  const std::string menu = main_menu_screen();
  const std::string menu_output = run_redirected("", Screen::main_menu).output;
  for (std::string_view entry : entries) {
    SCOPED_TRACE("entry \"" + std::string(entry) + "\"");
    const std::string line = std::string(entry) + "\r";
    const RunResult result = run_scripted(Script().type(line), screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result), menu);
    EXPECT_EQ(run_directly(function, Script().type(line)).next, Screen::main_menu);
    // Redirected output is never cleared: nothing may come between entry and menu.
    const std::string output = run_redirected(line, screen).output;
    const std::string entry_then_menu = "? " + std::string(entry) + "\r\n" + menu_output;
    ASSERT_GE(output.size(), entry_then_menu.size());
    EXPECT_EQ(output.substr(output.size() - entry_then_menu.size()), entry_then_menu);
  }
}

// The try-again step: N and n start the screen afresh, M and m go to the main menu,
// every other key is ignored. `entries` and `other_entries` are complete inputs of
// the screen with different results.
inline void expect_try_again_keys(Screen screen, std::string_view entries,
                                  std::string_view other_entries) {
  const std::string first = screen_text(run_scripted(Script().type(entries), screen));
  const std::string second = screen_text(run_scripted(Script().type(other_entries), screen));
  const std::string menu = main_menu_screen();
  ASSERT_NE(first, second);
  struct Case {
    const char* name;
    Script keys;  // typed after `entries`
    const std::string& shown;
  };
  const Case cases[] = {
      {"N tries again", Script().type("N").type(other_entries), second},
      {"n tries again", Script().type("n").type(other_entries), second},
      {"M returns to the menu", Script().type("M"), menu},
      {"m returns to the menu", Script().type("m"), menu},
      // The Right arrow is the byte 0 and scan code 77, which is the code of "M".
      {"Right arrow ignored", Script().scan(scan::right), first},
      {"other keys ignored", Script().type("Yy0 \r\x1b\x03").scan(scan::f1).scan(scan::left),
       first},
      {"N after ignored keys", Script().scan(scan::right).type("Q").type("N").type(other_entries),
       second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = Script().type(entries);
    for (const KeyEvent& event : c.keys.events()) script.key(event.key);
    const RunResult result = run_scripted(script, screen);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result), c.shown);
  }
}

}  // namespace quorbel::testing
