// The same entries typed into each calculator's screen and given to its command: both
// must show the same values.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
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
#include "cli/cli_test_kit.h"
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

std::string digit_colour(Random& random) {
  static const char* const kColours[] = {"BLACK", "BROWN", "RED",    "ORANGE", "YELLOW",
                                         "GREEN", "BLUE",  "VIOLET", "GRAY",   "WHITE"};
  return kColours[random() % 10];
}

std::string multiplier_colour(Random& random) {
  std::string colour;
  do colour = digit_colour(random);
  while (colour == "GRAY" || colour == "WHITE");
  return colour;
}

std::string digits(Random& random) {
  std::string text(2 + random() % 8, '0');
  for (char& c : text) c = static_cast<char>('0' + random() % 10);
  return text;
}

std::string mixed_case(std::string text, Random& random) {
  for (char& c : text) {
    if (random() % 2 == 0) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

std::vector<std::string> screen_rows(const RunResult& result, int first, int last) {
  return quorbel::testing::rows(result, first, last);
}

std::string last_token(const std::string& row) {
  const std::size_t end = row.find_last_not_of(' ') + 1;
  const std::size_t start = row.find_last_of(' ', end - 1) + 1;
  return row.substr(start, end - start);
}

// The value behind the first "IS:" on the screen: every one-result screen has one.
Texts value_after_is(const RunResult& result) {
  for (const std::string& row : result.rows) {
    const std::size_t at = row.find("IS:");
    if (at == std::string::npos) continue;
    const std::size_t start = row.find_first_not_of(' ', at + 3);
    return {row.substr(start, row.find(' ', start) - start)};
  }
  return {};
}

Texts last_tokens(const RunResult& result, int first, int last) {
  Texts values;
  for (const std::string& row : screen_rows(result, first, last)) values.push_back(last_token(row));
  return values;
}

Texts bands_on_screen(const RunResult& result) {
  const std::string row = result.rows.at(9);  // row 10
  const std::string prefix = "THE RESISTOR COLOR BANDS ARE: ";
  if (row.rfind(prefix, 0) != 0) return {};
  Texts bands;
  std::size_t start = prefix.size();
  for (;;) {
    const std::size_t slash = row.find("/ ", start);
    bands.push_back(row.substr(start, slash - start));
    if (slash == std::string::npos) return bands;
    start = slash + 2;
  }
}

struct Twin {
  std::string_view command;
  Screen screen;
  Texts (*entries)(Random&);
  Texts (*shown)(const RunResult&);
};

const Twin kTwins[] = {
    {"antenna", antenna_design, [](Random& r) { return Texts{number_text(r, -1, 3, false)}; },
     [](const RunResult& s) { return last_tokens(s, 7, 13); }},
    {"coax", transmission_line, [](Random& r) { return Texts{number_text(r, -1, 3, false)}; },
     [](const RunResult& s) { return last_tokens(s, 4, 19); }},
    {"current", ohms_law_current,
     [](Random& r) {
       return Texts{number_text(r, -3, 4, true), number_text(r, -3, 4, true)};
     },
     value_after_is},
    {"voltage", ohms_law_voltage,
     [](Random& r) {
       return Texts{number_text(r, -3, 4, true), number_text(r, -3, 4, true)};
     },
     value_after_is},
    {"resistance", ohms_law_resistance,
     [](Random& r) {
       return Texts{number_text(r, -3, 4, true), number_text(r, -3, 4, true)};
     },
     value_after_is},
    {"power-vi", power_voltage_current,
     [](Random& r) {
       return Texts{number_text(r, -3, 4, true), number_text(r, -3, 4, true)};
     },
     value_after_is},
    {"power-vr", power_voltage_resistance,
     [](Random& r) {
       return Texts{number_text(r, -3, 4, true), number_text(r, -3, 4, true)};
     },
     value_after_is},
    {"power-ir", power_current_resistance,
     [](Random& r) {
       return Texts{number_text(r, -3, 4, true), number_text(r, -3, 4, true)};
     },
     value_after_is},
    {"efficiency", efficiency,
     [](Random& r) {
       return Texts{number_text(r, -2, 4, false), number_text(r, -2, 4, true)};
     },
     value_after_is},
    {"horizon", radio_horizon, [](Random& r) { return Texts{number_text(r, -1, 5, false)}; },
     value_after_is},
    {"coil", air_coil,
     [](Random& r) {
       return Texts{number_text(r, -1, 2, false), number_text(r, -1, 2, false),
                    number_text(r, 0, 3, true)};
     },
     value_after_is},
    {"colors", ohms_to_colors, [](Random& r) { return Texts{digits(r)}; }, bands_on_screen},
    {"ohms", colors_to_ohms,
     [](Random& r) {
       return Texts{digit_colour(r), digit_colour(r), multiplier_colour(r)};
     },
     value_after_is},
};

// The screen's display form with the command line's 0 in front of a bare point.
std::string with_leading_zero(std::string shown) {
  const std::size_t point = shown[0] == '-' ? 1 : 0;
  if (shown.size() <= point || shown[point] != '.') return shown;
  std::string value(shown, 0, point);
  value.append(1, '0').append(shown, point);
  return value;
}

TEST(CommandLineAgainstScreens, RandomEntriesShowTheSameValues) {
  constexpr int kSetsEach = 200;
  Random random(20261230);
  for (const Twin& twin : kTwins) {
    for (int i = 0; i < kSetsEach; ++i) {
      const Texts entries = twin.entries(random);
      quorbel::testing::Script keys;
      std::vector<std::string> typed = entries;
      std::vector<std::string_view> args{twin.command};
      for (std::string& entry : typed) {
        keys.type(entry).type("\r");
        if (twin.command == "ohms") entry = mixed_case(entry, random);  // any case here
      }
      for (const std::string& entry : typed) args.push_back(entry);
      std::string trace(twin.command);
      for (const std::string& entry : typed) trace.append(" ").append(entry);
      SCOPED_TRACE(trace);

      Texts screen = twin.shown(run_scripted(keys, twin.screen));
      ASSERT_FALSE(screen.empty());
      for (std::string& value : screen) value = with_leading_zero(value);
      const testing::CliRun run = testing::run_cli(args);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(testing::values_of(run.out), screen);
    }
  }
}

}  // namespace
}  // namespace quorbel::cli
