/*
 * Checks rounding, the header, the retry menu, the guards and the running of chained screens. The
 * drawing tests feed scripted keys to a real Console and read the rows back from a recording
 * display; the ScreenRuns tests instead start from one screen function and follow it until the
 * main menu, a fault or the end of the script. The small screen functions between the tests exist
 * as targets for these runs.
 */
#include "calculators/frame/frame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"
#include "console/testkit/console_fakes.h"

namespace quorbel {
namespace {

using testing::RecordingDisplay;
using testing::Script;
using testing::ScriptedKeys;

TEST(Round2, HalvesGoUpwardOnTheStoredSingle) {
  struct Case {
    Single x;
    Single expected;
  };
  // The decision falls on the stored binary value, not on the decimal typed. 13.125 is exact, so
  // 1312.5 + 0.5 gives 1313 and 13.13; 2.675f lies just below 2.675, so the floor gives 267 and
  // 2.67. Upward means towards plus infinity: -12.5 + 0.5 gives -12, hence -0.12. The largest
  // Singles must come back unchanged although x x 100 exceeds the range of a Single.
  const Case cases[] = {
      {13.125f, 13.13f},
      {0.125f, 0.13f},
      {-0.125f, -0.12f},
      {2.675f, 2.67f},
      {12.345f, 12.35f},
      {0.015f, 0.01f},
      {0.004f, 0.0f},
      {-0.006f, -0.01f},
      {1.005f, 1.0f},
      {1e30f, 1e30f},
      {3.4028235e38f, 3.4028235e38f},
      {-3.4028235e38f, -3.4028235e38f},
      {1e-45f, 0.0f},
      {7.455f, 7.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Comparing bits tells plus zero from minus zero, which == would treat as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(round2(c.x)), std::bit_cast<std::uint32_t>(c.expected));
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(round2(0.125f)), 0x3E051EB8u);  // 0.12999999523162842
  EXPECT_FALSE(std::signbit(round2(-0.004f)));                           // plus zero
}

TEST(Frame, HeaderBlock) {
  ScriptedKeys keys(Script{}, true);
  RecordingDisplay display;
  Console console(keys, display);
  // Puts text on the first row, so that the test fails if the header is drawn without clearing the
  // screen.
  console.print_text("old", Ending::new_line);
  show_header(console);
  EXPECT_EQ(display.model().row_text(1).substr(0, 41), testing::kHeaderTitle);
  // The rule ends in column 50; the 51st character must be blank, which catches a rule that is too
  // long.
  EXPECT_EQ(display.model().row_text(2).substr(0, 51), std::string(testing::kHeaderRule) + " ");
  EXPECT_EQ(display.model().row(), 3);
  EXPECT_EQ(display.model().column(), 1);
}

// Used only for its address, as the expected `retry` value; the test does not run it.
Screen retry_screen(Context&) {
  return Screen::main_menu;
}

TEST(Frame, AskAgainTakesOnlyItsFourKeys) {
  struct Case {
    const char* name;
    Script script;
    Screen expected;
  };
  // In the last case every key before the final n must be skipped. Its literals are split after
  // \x1b because a hexadecimal escape would otherwise take in the digits that follow.
  const Case cases[] = {
      {"N", Script().type("N"), retry_screen},
      {"n", Script().type("n"), retry_screen},
      {"M", Script().type("M"), Screen::main_menu},
      {"m", Script().type("m"), Screen::main_menu},
      {"others ignored",
       Script()
           .type("Y\r\x1b"
                 "0"
                 "5")
           .scan(scan::right)
           .scan(scan::f1)
           .scan(scan::down)
           .type("\x03n"),
       retry_screen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeys keys(c.script, true);
    RecordingDisplay display;
    Console console(keys, display);
    Context context{console};
    EXPECT_EQ(ask_again(context, retry_screen), c.expected);
    // Row 1 stays empty because ask_again ends a line before it prints. The 14th character checks
    // for a blank after the text.
    EXPECT_EQ(display.model().row_text(2).substr(0, 14), "N - TRY AGAIN ");
    EXPECT_EQ(display.model().row_text(3).substr(0, 14), "M - MAIN MENU ");
  }
}

TEST(Frame, Guards) {
  EXPECT_FALSE(passes_guard(0.0f));
  EXPECT_FALSE(passes_guard(-5.0f));
  EXPECT_FALSE(passes_guard(-0.0001f));
  EXPECT_TRUE(passes_guard(1e-30f));
  EXPECT_FALSE(passes_guard(std::string("0")));
  // The text guard compares exactly, so "00" and an empty text pass although neither is a positive
  // number.
  EXPECT_TRUE(passes_guard(std::string("00")));
  EXPECT_TRUE(passes_guard(std::string("")));
}

Screen second_screen(Context& context) {
  context.console.print_text("SECOND", Ending::new_line);
  return Screen::main_menu;
}

Screen first_screen(Context& context) {
  context.console.print_text("FIRST", Ending::new_line);
  return second_screen;
}

Screen faulting_screen(Context& context) {
  context.console.print_text("ENTRY", Ending::new_line);
  // Segment 3 and offset 0x1F must appear in the report as 0003:001F, and error 11 as "Division by
  // zero".
  throw ArithmeticFault(11, FaultSite{.segment = 3, .offset = 0x1F});
}

Screen choosing_screen(Context& context) {
  context.console.print_text("CHOICE", Ending::new_line);
  // Names itself as the retry screen, so each N draws it once more.
  return ask_again(context, choosing_screen);
}

TEST(ScreenRuns, FollowTheScreensUntilTheMainMenu) {
  const testing::RunResult result = testing::run_screens(Script{}, first_screen);
  EXPECT_TRUE(result.at_main_menu);
  // The expected status is -1 at the main menu, 1 after a fault and 0 when the keys run out.
  EXPECT_EQ(result.status, -1);
  EXPECT_EQ(testing::screen_text(result), testing::screen_rows({"FIRST", "SECOND"}));
  EXPECT_EQ(result.cursor_row, 3);
}

TEST(ScreenRuns, AFaultEndsTheProgramWithTheReport) {
  const testing::RunResult result = testing::run_screens(Script().type("x"), faulting_screen);
  EXPECT_FALSE(result.at_main_menu);
  EXPECT_EQ(result.status, 1);
  // ENTRY, printed before the throw, must still stand above the report.
  EXPECT_EQ(testing::screen_text(result),
            testing::screen_rows(
                testing::joined({"ENTRY"}, testing::fault_rows("Division by zero", "0003:001F"))));
}

TEST(ScreenRuns, TheScriptsEndEndsTheProgram) {
  // Two retries draw the screen three times; the third menu finds no key left and the program
  // ends.
  const testing::RunResult result = testing::run_screens(Script().type("Nn"), choosing_screen);
  EXPECT_FALSE(result.at_main_menu);
  EXPECT_EQ(result.status, 0);
  const std::vector<std::string> one_try = {"CHOICE", "", "N - TRY AGAIN", "M - MAIN MENU"};
  EXPECT_EQ(testing::screen_text(result),
            testing::screen_rows(testing::joined(testing::joined(one_try, one_try), one_try)));
}

}  // namespace
}  // namespace quorbel
