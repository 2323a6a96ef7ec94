// The frame every calculator is built on, checked once over every row of the table of
// calculators: the main-menu key, the guard, the try-again choice and the fixed
// segments of the error addresses. Each calculator's own test covers its arithmetic
// and its layout.
#include "calculators/calculators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "calculators/electrical/efficiency.h"
#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/power_formulas.h"
#include "calculators/resistor/colors_to_ohms.h"
#include "calculators/resistor/ohms_to_colors.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/antenna_design.h"
#include "calculators/rf/radio_horizon.h"
#include "calculators/rf/transmission_line.h"
#include "tests/screen_checks.h"

namespace quorbel {
namespace {

using testing::expect_output_ends_with;
using testing::kMainMenuTop;
using testing::RecordingDisplay;
using testing::rows;
using testing::run_redirected;
using testing::run_scripted;
using testing::RunResult;
using testing::screen_text;
using testing::Script;
using testing::ScriptedKeys;

// The main menu as the program draws it. Its first rows are checked here, so that a
// screen compared with it cannot pass against a wrong reference.
RunResult main_menu_run() {
  RunResult menu = run_scripted(Script(), Screen::main_menu);
  EXPECT_EQ(rows(menu, 1, 5), kMainMenuTop);
  return menu;
}

std::string main_menu_screen() {
  return screen_text(main_menu_run());
}

// The screen that follows `screen` run on its own: the script must leave the screen
// (an entry that fails the guard, or a key at the try-again step).
Screen next_after(Screen screen, const Script& script) {
  ScriptedKeys keys(script, true);
  RecordingDisplay display;
  Console console(keys, display);
  Context context{console};
  return screen.function()(context);
}

// The main menu's `key` leads to `screen`: both show the same after `entries`.
void expect_menu_key_leads_to(std::string_view key, Screen screen, std::string_view entries) {
  const std::string direct = screen_text(run_scripted(Script().type(entries), screen));
  EXPECT_EQ(screen_text(run_scripted(Script().type(key).type(entries), Screen::main_menu)), direct);
}

// Entries that fail the first-entry guard lead straight back to the main menu.
void expect_guard_returns_to_menu(Screen screen, std::initializer_list<std::string_view> entries) {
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
Script& type_keys_ignored_at_try_again(Script& script) {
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

Shown shown_by(const RunResult& result) {
  return {screen_text(result), result.cursor_row, result.cursor_column};
}

void expect_try_again_keys(const TryAgainStep& step) {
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

struct ScreenRow {
  std::string name;
  Screen screen;
  std::uint16_t segment;         // as users may have noted it from a report
  const char* entries;           // one complete try; none for a sub-menu
  const char* other_entries;     // a try that shows something else
  Screen retry;                  // where N leads
  const char* choice = nullptr;  // a sub-menu's: a key and the entries of its screen
};

// The screens as chosen tries show them, and the segments of their error addresses:
// goldens on purpose.
const ScreenRow kChosenScreens[] = {
    {"antenna", antenna_design, 0x0003, "7.15\r", "14.2\r", antenna_design},
    {"line", transmission_line, 0x0004, "14.2\r", "7.15\r", transmission_line},
    {"Ohm's law", ohms_law, 0x0005, nullptr, nullptr, ohms_law, "112\r3\r"},
    {"current", ohms_law_current, 0x0006, "12\r470\r", "", ohms_law},
    {"voltage", ohms_law_voltage, 0x0007, "0.025\r470\r", "", ohms_law},
    {"resistance", ohms_law_resistance, 0x0008, "5\r0.3\r", "", ohms_law},
    {"power", power_formulas, 0x0009, nullptr, nullptr, power_formulas, "112\r3\r"},
    {"V I", power_voltage_current, 0x000A, "13.8\r2.5\r", "", power_formulas},
    {"V R", power_voltage_resistance, 0x000B, "120\r33\r", "", power_formulas},
    {"I R", power_current_resistance, 0x000C, "0.5\r4.7\r", "", power_formulas},
    {"efficiency", efficiency, 0x000D, "50\r75\r", "80\r100\r", efficiency},
    {"horizon", radio_horizon, 0x000E, "50\r", "301\r", radio_horizon},
    {"ohms to colours", ohms_to_colors, 0x000F, "4700\r", "47\r", ohms_to_colors},
    {"colours to ohms", colors_to_ohms, 0x0010, "RED\rRED\rRED\r", "BROWN\rBLACK\rBROWN\r",
     colors_to_ohms},
    {"coil", air_coil, 0x0011, "1\r2\r20\r", "2\r4\r30\r", air_coil},
};

// A try typed from a calculation's description, `place` telling one from another: a
// number for each entry the screen reads, or one of the names it takes.
std::string try_from_description(const Calculation& calculation, std::size_t place) {
  constexpr std::array<std::array<const char*, 2>, 3> kNumbers{
      {{"27", "33"}, {"47", "56"}, {"68", "82"}}};
  const std::size_t count =
      calculation.fewest_entries != 0 ? calculation.fewest_entries : calculation.entries.size();
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) {
    const EntryDescription& entry = calculation.entries[i];
    const auto names = entry.screen_choices != nullptr ? entry.screen_choices()
                       : entry.choices != nullptr      ? entry.choices()
                                                       : std::span<const std::string_view>();
    keys.append(names.empty() ? std::string_view(kNumbers.at(i % 3)[place]) : names[2 + place]);
    keys += '\r';
  }
  return keys;
}

// A screen that joins the table without a chosen row is tried from its description.
std::deque<std::string> described_tries;  // a deque keeps its strings where they are

ScreenRow described_row(const Calculator& calculator, Screen::Function screen) {
  ScreenRow row{
      std::string(calculator.menu_line), screen, calculator_segment(screen), nullptr, nullptr,
      calculator.screens.front()};
  for (const Calculation& calculation : calculator.commands()) {
    if (calculation.screen != screen) continue;
    described_tries.push_back(try_from_description(calculation, 0));
    row.entries = described_tries.back().c_str();
    described_tries.push_back(row.retry == row.screen ? try_from_description(calculation, 1) : "");
    row.other_entries = described_tries.back().c_str();
  }
  return row;
}

// Every screen of the calculator table: its chosen row, or one from its description.
const std::vector<ScreenRow>& screen_rows() {
  static const std::vector<ScreenRow> kRows = [] {
    std::vector<ScreenRow> rows;
    for (const Calculator& calculator : calculators()) {
      for (Screen::Function screen : calculator.screens) {
        if (screen == nullptr) continue;
        const auto chosen =
            std::find_if(std::begin(kChosenScreens), std::end(kChosenScreens),
                         [&](const ScreenRow& row) { return row.screen == screen; });
        rows.push_back(chosen != std::end(kChosenScreens) ? *chosen
                                                          : described_row(calculator, screen));
      }
    }
    return rows;
  }();
  return kRows;
}

const ScreenRow* row_of(Screen::Function screen) {
  for (const ScreenRow& row : screen_rows()) {
    if (row.screen.function() == screen) return &row;
  }
  return nullptr;
}

std::vector<Screen::Function> screens_of_the_table() {
  std::vector<Screen::Function> screens;
  for (const Calculator& calculator : calculators()) {
    for (Screen::Function screen : calculator.screens) {
      if (screen != nullptr) screens.push_back(screen);
    }
  }
  return screens;
}

std::string address(std::uint16_t segment, std::uint16_t offset) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

TEST(Calculators, EveryScreenOfTheTableIsCheckedHere) {
  const std::vector<Screen::Function> screens = screens_of_the_table();
  EXPECT_EQ(screens.size(), screen_rows().size());
  // Every chosen row is a screen of the table.
  for (const ScreenRow& row : kChosenScreens) {
    EXPECT_NE(std::find(screens.begin(), screens.end(), row.screen.function()), screens.end())
        << row.name;
  }
  for (Screen::Function screen : screens) {
    EXPECT_NE(row_of(screen), nullptr) << "screen of segment " << calculator_segment(screen);
  }
}

// A calculator row with a key is on the main menu with its screens; one without is the
// command line's only, and has neither menu line nor screens.
TEST(Calculators, EveryCalculatorIsOnTheMenuWithItsScreensOrSaysItIsNot) {
  for (const Calculator& calculator : calculators()) {
    SCOPED_TRACE(calculator.menu_line);
    if (calculator.key.empty()) {
      EXPECT_TRUE(calculator.menu_line.empty());
      EXPECT_EQ(calculator.screens.front(), nullptr);
      continue;
    }
    EXPECT_TRUE(on_menu(calculator));
    EXPECT_TRUE(calculator.menu_line.starts_with(std::string(calculator.key) + " - "));
  }
}

// The screens' rows are the table's rows with screens, in its order, each with its key,
// menu line, segment and screens; only the command line's calculations are left out.
TEST(Calculators, ScreensReadTheTablesRowsWithScreens) {
  std::vector<const Calculator*> screened;
  for (const Calculator& calculator : calculators()) {
    if (calculator.screens.front() != nullptr) screened.push_back(&calculator);
  }
  const std::span<const Calculator> rows = screen_calculators();
  ASSERT_EQ(rows.size(), screened.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(screened[i]->menu_line);
    EXPECT_EQ(rows[i].key, screened[i]->key);
    EXPECT_EQ(rows[i].menu_line, screened[i]->menu_line);
    EXPECT_EQ(rows[i].first_segment, screened[i]->first_segment);
    EXPECT_EQ(rows[i].screens, screened[i]->screens);
    EXPECT_TRUE(rows[i].commands().empty());
  }
}

// Everything that the command line, `list`, --help, the completions and `explain` read
// of a calculation: a part left out of its description fails here.
void expect_described(const Calculation& calculation) {
  EXPECT_FALSE(calculation.summary.empty());
  EXPECT_FALSE(calculation.entries.empty());
  for (const EntryDescription& entry : calculation.entries) {
    EXPECT_FALSE(entry.name.empty());
    EXPECT_FALSE(entry.label.empty());
  }
  EXPECT_FALSE(calculation.results.empty());
  EXPECT_LE(calculation.results.size(), Results::kMost);
  for (const ResultDescription& result : calculation.results) EXPECT_FALSE(result.label.empty());
  for (const OptionDescription& option : calculation.options) {
    EXPECT_TRUE(option.name.starts_with("--")) << option.name;
    // A flag takes no value; every other option names its value.
    EXPECT_EQ(option.value_name.empty(), option.kind == OptionKind::flag) << option.name;
    EXPECT_FALSE(option.help.empty()) << option.name;
    if (option.kind == OptionKind::choice) {
      EXPECT_FALSE(option.choices.empty()) << option.name;
      EXPECT_FALSE(option.refused_choice.empty()) << option.name;
    }
  }
  EXPECT_LE(calculation.options.size(), Settings::kMost);
  EXPECT_NE(calculation.compute, nullptr);
  EXPECT_NE(calculation.work, nullptr);  // explain NAME ENTRY...
  // A calculation with no screen says so: command_line_only.
  EXPECT_NE(calculation.screen, nullptr);
  ASSERT_NE(calculation.explain, nullptr);
  EXPECT_TRUE(calculation.explain().starts_with(std::string(calculation.name) + ": "));
}

TEST(Calculators, EveryCalculationDescribesEachOfItsParts) {
  std::vector<std::string_view> names;
  for (const Calculator& calculator : calculators()) {
    SCOPED_TRACE(calculator.menu_line);
    ASSERT_NE(calculator.commands, nullptr);
    ASSERT_FALSE(calculator.commands().empty());
    for (const Calculation& calculation : calculator.commands()) {
      SCOPED_TRACE(calculation.name);
      expect_described(calculation);
      // It answers as a screen of its own calculator does.
      if (has_screen(calculation)) {
        EXPECT_NE(
            std::find(calculator.screens.begin(), calculator.screens.end(), calculation.screen),
            calculator.screens.end());
      }
      EXPECT_EQ(find_calculation(calculation.name), &calculation);
      names.push_back(calculation.name);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name twice";
  EXPECT_EQ(find_calculation("list"), nullptr);  // the command line's own word
}

TEST(Calculators, SegmentsOfTheErrorAddressesAreFixed) {
  for (const ScreenRow& row : screen_rows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(calculator_segment(row.screen.function()), row.segment);
    if (row.entries == nullptr) continue;  // a sub-menu reads no entry
    // The input ends in the first entry: the report names the screen's segment.
    const testing::RunResult result = run_scripted(Script(), row.screen, false);
    EXPECT_EQ(result.status, 1);
    const std::string report =
        testing::fault_line("Input past end of file", address(row.segment, 0xE001));
    EXPECT_NE(testing::screen_text(result).find(report), std::string::npos)
        << testing::screen_text(result);
  }
}

TEST(Calculators, NoTwoScreensShareASegment) {
  std::vector<std::uint16_t> used = {1, 2};  // the start-up notice and the main menu
  for (Screen::Function screen : screens_of_the_table()) {
    const std::uint16_t segment = calculator_segment(screen);
    EXPECT_EQ(std::count(used.begin(), used.end(), segment), 0) << segment;
    used.push_back(segment);
  }
}

TEST(Calculators, MainMenuKeyOpensTheFirstScreen) {
  for (const Calculator& calculator : calculators()) {
    if (!on_menu(calculator)) continue;  // the command line's only
    SCOPED_TRACE(calculator.menu_line);
    const ScreenRow* first = row_of(calculator.screens.front());
    ASSERT_NE(first, nullptr);
    expect_menu_key_leads_to(calculator.key, first->screen,
                             first->entries != nullptr ? first->entries : "");
  }
}

// The guard is the description's, which the screens and the command line read: the
// screen of a guarded calculation leaves at a first entry of 0, one without stays.
TEST(Calculators, GuardedFirstEntryLeadsBackToTheMainMenu) {
  for (const Calculator& calculator : calculators()) {
    for (const Calculation& calculation : calculator.commands()) {
      if (!has_screen(calculation)) continue;
      SCOPED_TRACE(calculation.name);
      if (!calculation.guarded) {
        const RunResult run = run_scripted(Script().type("0\r"), calculation.screen);
        EXPECT_NE(screen_text(run), main_menu_screen());
      } else if (calculation.kind == EntryKind::number) {
        expect_guard_returns_to_menu(calculation.screen, {"0", "-5", "-1E-30", ""});
      } else {
        expect_guard_returns_to_menu(calculation.screen, {"0"});
      }
    }
  }
}

// A screen that draws its result rows from the description shows each row's label and
// unit there, in the description's order.
TEST(Calculators, ScreensDrawTheirResultRowsFromTheDescription) {
  for (const Calculator& calculator : calculators()) {
    for (const Calculation& calculation : calculator.commands()) {
      if (!has_screen(calculation)) continue;
      const ScreenRow* row = row_of(calculation.screen);
      ASSERT_NE(row, nullptr) << calculation.name;
      SCOPED_TRACE(calculation.name);
      const std::string shown = screen_text(run_scripted(Script().type(row->entries), row->screen));
      std::size_t from = 0;
      for (const ResultDescription& result : calculation.results) {
        if (result.screen_label.empty()) continue;
        const std::size_t at = shown.find(result.screen_label, from);
        ASSERT_NE(at, std::string::npos) << result.screen_label << "\n" << shown;
        const std::size_t line_end = shown.find('\n', at);
        EXPECT_NE(shown.substr(at, line_end - at).find(result.screen_unit), std::string::npos)
            << result.screen_label;
        from = at + result.screen_label.size();
      }
    }
  }
}

TEST(Calculators, TryAgainLeadsToTheRetryScreenOrTheMainMenu) {
  for (const ScreenRow& row : screen_rows()) {
    if (row.entries == nullptr) continue;
    SCOPED_TRACE(row.name);
    expect_try_again_keys({row.screen, row.entries, row.retry, row.other_entries});
  }
}

// The real program, redirected, through every calculator: the same bytes as the
// in-process run, which the tests above and the calculators' own tests check.
TEST(Calculators, EveryCalculatorThroughTheProgram) {
  std::string input = "k";
  for (const Calculator& calculator : calculators()) {
    if (!on_menu(calculator)) continue;  // the command line's only
    const ScreenRow* first = row_of(calculator.screens.front());
    ASSERT_NE(first, nullptr);
    // A sub-menu: a choice and its entries, chosen or the first choice's from its
    // description.
    const std::string entries = first->entries != nullptr ? first->entries
                                : first->choice != nullptr
                                    ? first->choice
                                    : "1" + std::string(row_of(calculator.screens[1])->entries);
    input += std::string(calculator.key) + entries + "m";
  }
  input += "x";
  const testing::ProcessResult run = testing::run_quorbel(input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  const testing::RunResult in_process = testing::run_redirected(input);
  EXPECT_TRUE(run.output == in_process.output) << run.output;
  for (const char* line :
       {"               RADIALS ARE:          33.57 ", "THE CURRENT IS:  4  AMPS",
        "THE POWER IS:  36  WATTS", "THE EFFICIENCY IS:  66.67 %",
        "MAXIMUM HORIZONTAL DISTANCE IS:  9.99  MILES",
        "THE RESISTOR COLOR BANDS ARE: YELLOW/ VIOLET/ RED", "THE RESISTOR VALUE IS: 2200 OHMS",
        "THE INDUCTANCE IS:  4.08  MICRO HENRYS"}) {
    EXPECT_NE(run.output.find("\r\n" + std::string(line) + "\r\n"), std::string::npos) << line;
  }
}

TEST(Calculators, FaultEndsTheProgramWithTheReport) {
  const testing::ProcessResult run = testing::run_quorbel("k3112\r\r");
  EXPECT_EQ(run.status, 1);
  testing::expect_output_ends_with(
      run.output, "ENTER THE RESISTANCE IN OHMS: ? \r\n\r\n" +
                      testing::fault_line("Division by zero", "0006:0001") + "\r\n");
}

}  // namespace
}  // namespace quorbel
