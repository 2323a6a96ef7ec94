// The same entries typed into each calculator's screen and given to its command: both
// must show the same values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cli/calculations.h"
#include "cli/testkit/cli_test_kit.h"
#include "tests/scripted_run.h"

namespace quorbel::cli {
namespace {

using Random = std::mt19937;
using Texts = std::vector<std::string>;
using quorbel::testing::RunResult;

// A decimal entry of 1 to 9 significant digits, magnitude 10^low to 10^high, sometimes
// in exponent form with E or D, as a user might type it.
std::string number_text(Random& random, double low, double high, bool negative) {
  const double magnitude = std::pow(10.0, std::uniform_real_distribution<>(low, high)(random));
  const int digits = std::uniform_int_distribution<>(1, 9)(random);
  const bool minus = negative && random() % 2 == 0;
  const int form = static_cast<int>(random() % 4);
  char text[64];
  std::snprintf(text, sizeof text, form == 0 ? "%.*e" : "%.*g", digits - (form == 0 ? 1 : 0),
                minus ? -magnitude : magnitude);
  std::string entry = text;
  if (form == 0 && random() % 2 == 0) entry[entry.find('e')] = 'D';
  return entry;
}

// Whole ohms that three bands hold as typed: two digits, the first not 0, then zeros (the
// screen counts every character; the command line reads the number and never cuts it).
std::string digits(Random& random) {
  std::string text(2 + random() % 8, '0');
  text[0] = static_cast<char>('1' + random() % 9);
  text[1] = static_cast<char>('0' + random() % 10);
  return text;
}

std::string mixed_case(std::string text, Random& random) {
  for (char& c : text) {
    if (random() % 2 == 0) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// A word of a screen row: blanks and the colour bands' slashes stand between them.
Texts words_of(const std::string& row) {
  Texts words;
  std::size_t i = 0;
  while (i < row.size()) {
    while (i < row.size() && (row[i] == ' ' || row[i] == '/')) ++i;
    const std::size_t start = i;
    while (i < row.size() && row[i] != ' ' && row[i] != '/') ++i;
    if (i > start) words.push_back(row.substr(start, i - start));
  }
  return words;
}

// Every result of the command line is on the screen, in its order, each as a whole word
// of a row (the screens lay their results out in several ways; the words give them all).
bool shows_in_order(const RunResult& screen, const Texts& values) {
  std::size_t found = 0;
  for (const std::string& row : screen.rows) {
    for (const std::string& word : words_of(row)) {
      if (found < values.size() && word == values[found]) ++found;
    }
  }
  return found == values.size();
}

// An entry a user might type for the quantity; a guarded first entry is positive.
std::string entry_for(const Calculation& calculation, std::size_t i, Random& random) {
  const bool negative = !(i == 0 && calculation.guarded);
  switch (calculation.entries[i].quantity) {
    case Quantity::frequency_mhz:
      return number_text(random, -1, 3, false);
    case Quantity::voltage:
    case Quantity::current:
      return number_text(random, -3, 4, negative);
    case Quantity::resistance_ohm:
      return calculation.kind == EntryKind::text ? digits(random)
                                                 : number_text(random, -3, 4, negative);
    case Quantity::power:
      return number_text(random, -2, 4, negative);
    case Quantity::length_feet:
      return number_text(random, -1, 5, negative);
    case Quantity::length_inches:
      return number_text(random, -1, 2, negative);
    case Quantity::count:
      return number_text(random, 0, 3, negative);
    case Quantity::name: {
      const EntryDescription& entry = calculation.entries[i];
      const auto choices =
          entry.screen_choices != nullptr ? entry.screen_choices() : entry.choices();
      return std::string(choices[random() % choices.size()]);
    }
  }
  return {};
}

// The JSON "shown" text of each result that the screen shows too, in order (the command
// line adds results of its own, and the colour code's value is a plain number beside the
// screen's text).
Texts shown_on_screen(const Calculation& calculation, const std::string& json) {
  Texts shown;
  for (const ResultDescription& result : calculation.results) {
    if (!result.on_screen) continue;
    const std::size_t item = json.find("{\"label\":\"" + std::string(result.label) + "\",");
    if (item == std::string::npos) continue;
    const std::size_t start = json.find("\"shown\":\"", item) + 9;
    shown.push_back(json.substr(start, json.find('"', start) - start));
  }
  return shown;
}

std::size_t on_screen_count(const Calculation& calculation) {
  return static_cast<std::size_t>(
      std::count_if(calculation.results.begin(), calculation.results.end(),
                    [](const ResultDescription& result) { return result.on_screen; }));
}

// The command line's value field without the 0 it puts in front of a bare point.
std::string as_the_screen_shows(std::string value) {
  const std::size_t point = value[0] == '-' ? 1 : 0;
  if (value.compare(point, 2, "0.") == 0) value.erase(point, 1);
  return value;
}

TEST(CommandLineAgainstScreens, RandomEntriesShowTheSameValues) {
  constexpr int kSetsEach = 200;
  Random random(20261230);
  for (const Calculation* calculation : all_calculations()) {
    if (!has_screen(*calculation)) continue;  // the command line's own
    const std::size_t screen_entries = calculation->fewest_entries != 0
                                           ? calculation->fewest_entries
                                           : calculation->entries.size();
    for (int i = 0; i < kSetsEach; ++i) {
      quorbel::testing::Script keys;
      Texts typed;
      for (std::size_t e = 0; e < screen_entries; ++e) {
        typed.push_back(entry_for(*calculation, e, random));
        keys.type(typed.back()).type("\r");
        if (calculation->kind == EntryKind::text) typed.back() = mixed_case(typed.back(), random);
      }
      std::vector<std::string_view> args{calculation->name};
      std::string trace(calculation->name);
      for (const std::string& entry : typed) {
        args.push_back(entry);
        trace.append(" ").append(entry);
      }
      SCOPED_TRACE(trace);

      const RunResult screen = run_scripted(keys, calculation->screen);
      std::vector<std::string_view> quiet = args;
      quiet.push_back("--quiet");  // small results come with a note
      const testing::CliRun run = testing::run_cli(quiet);
      EXPECT_EQ(run.err, "");
      args.push_back("--json");
      Texts values = shown_on_screen(*calculation, testing::run_cli(args).out);
      ASSERT_EQ(values.size(), on_screen_count(*calculation));
      for (std::string& value : values) value = as_the_screen_shows(value);
      EXPECT_TRUE(shows_in_order(screen, values)) << run.out;
    }
  }
}

}  // namespace
}  // namespace quorbel::cli
