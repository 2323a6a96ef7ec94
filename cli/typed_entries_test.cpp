// The command line as users type it: entries with units and prefixes, the colour code with
// 3 to 6 bands, the E-series, any velocity factor and the explanations, each through the
// runner as a user types them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/rf/transmission_line.h"
#include "cli/calculations.h"
#include "cli/explain.h"
#include "cli/testkit/cli_test_kit.h"

namespace quorbel::cli {
namespace {

using testing::CliRun;
using testing::run_cli;
using testing::tab_fields;
using testing::unwrapped;
using testing::values_of;
using Args = std::vector<std::string_view>;

// Names the failing case in a scoped trace: the arguments as typed, each followed by a blank.
std::string trace_of(const Args& args) {
  std::string trace;
  for (const std::string_view arg : args) trace.append(arg).append(" ");
  return trace;
}

// A spelling with a unit or a prefix, and the plain entry it must equal, byte for byte.
struct Spelling {
  Args spelled;
  Args plain;
};

// What a letter means depends on the entry. M after a frequency leaves 7.15 as it is, since the
// entry is in MHz, while 2M2 ohms is 2200000. An exponent and a prefix add up: 3.5e3k is 3500 kHz,
// or 3.5 MHz. A small m is a thousandth, so 800m watts is .8, and a prefix or R may stand where
// the point would, as in 4k7 and R47.
const Spelling kSpellings[] = {
    {{"antenna", "7150k"}, {"antenna", "7.15"}},
    {{"antenna", "7150kHz"}, {"antenna", "7.15"}},
    {{"antenna", "7150KHZ"}, {"antenna", "7.15"}},
    {{"antenna", "7.15MHz"}, {"antenna", "7.15"}},
    {{"antenna", "7.15mhz"}, {"antenna", "7.15"}},
    {{"antenna", "7150000Hz"}, {"antenna", "7.15"}},
    {{"antenna", "0.00715GHz"}, {"antenna", "7.15"}},
    {{"antenna", "7.15M"}, {"antenna", "7.15"}},
    {{"coax", "144M"}, {"coax", "144"}},
    {{"coax", "1.2G"}, {"coax", "1200"}},
    {{"coax", "3.5e3k"}, {"coax", "3.5"}},
    {{"current", "5", "4k7"}, {"current", "5", "4700"}},
    {{"current", "5", "4K7"}, {"current", "5", "4700"}},
    {{"current", "5", "4R7"}, {"current", "5", "4.7"}},
    {{"current", "5", "R47"}, {"current", "5", "0.47"}},
    {{"current", "5", "2M2"}, {"current", "5", "2200000"}},
    {{"current", "5", "4.7k"}, {"current", "5", "4700"}},
    {{"current", "5", "47K"}, {"current", "5", "47000"}},
    {{"current", "5", "1M"}, {"current", "5", "1000000"}},
    {{"current", "5", "4k7ohm"}, {"current", "5", "4700"}},
    {{"current", "5", "470R"}, {"current", "5", "470"}},
    {{"current", "500mV", "1k"}, {"current", ".5", "1000"}},
    {{"voltage", "250mA", "10"}, {"voltage", ".25", "10"}},
    {{"voltage", "250uA", "10"}, {"voltage", ".00025", "10"}},
    {{"voltage",
      "250\xC2\xB5"
      "A",
      "10"},
     {"voltage", ".00025", "10"}},
    {{"power-vi", "1.5kV", "2A"}, {"power-vi", "1500", "2"}},
    {{"efficiency", "1.2kW", "1.5kW"}, {"efficiency", "1200", "1500"}},
    {{"efficiency", "800m", "1"}, {"efficiency", ".8", "1"}},
    {{"horizon", "50ft"}, {"horizon", "50"}},
    {{"horizon", "50'"}, {"horizon", "50"}},
    {{"coil", "1in", "2\"", "20"}, {"coil", "1", "2", "20"}},
};

TEST(TypedEntries, EverySpellingGivesThePlainEntrysBytes) {
  for (const Spelling& s : kSpellings) {
    SCOPED_TRACE(trace_of(s.spelled));
    // Notes aside (a plain 1200 for a frequency gets one where 1.2G does not).
    std::vector<std::string_view> quiet = s.spelled;
    quiet.push_back("--quiet");
    const CliRun spelled = run_cli(quiet);
    const CliRun expected = run_cli(s.plain);
    EXPECT_EQ(spelled.status, 0);
    EXPECT_EQ(spelled.err, "");
    EXPECT_EQ(spelled.out, expected.out);
    // Two runs that both print nothing would compare equal, so an answer is demanded as well.
    EXPECT_FALSE(spelled.out.empty());
  }
}

// A length converted as stated: the Single nearest the exact value in the entry's unit.
struct Conversion {
  Args spelled;
  std::vector<double> exact;           // the entries in the calculation's own units
  std::vector<std::string_view> unit;  // the calculation's own unit, typed with --metres
  std::string_view read_in;            // the first entry's unit, as JSON says it
};

// Rounds to a Single first and prints nine significant digits, enough for the text to be read back
// as that same Single. 10 / 0.3048 is 32.80839895 as a double and comes out as 32.8083992.
std::string nearest_single_text(double exact) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(exact)));
  return text;
}

TEST(TypedEntries, MetricLengthsAreTheSingleNearestTheExactConversion) {
  // The exact values are worked out in double, in feet for horizon and inches for coil: 0.1 mi is
  // 528 ft, 120 in is 10 ft and 2 ft is 24 in. The turns of a coil have no unit, hence the empty
  // string.
  const Conversion cases[] = {
      {{"horizon", "10m"}, {10 / 0.3048}, {"ft"}, "m"},
      {{"horizon", "10", "--metres"}, {10 / 0.3048}, {"ft"}, "m"},
      {{"horizon", "250cm"}, {2.5 / 0.3048}, {"ft"}, "cm"},
      {{"horizon", "1.5km"}, {1500 / 0.3048}, {"ft"}, "km"},
      {{"horizon", "0.1mi"}, {528}, {"ft"}, "mi"},
      {{"horizon", "120in"}, {10}, {"ft"}, "in"},
      {{"coil", "25mm", "5cm", "20"}, {25 / 25.4, 50 / 25.4, 20}, {"in", "in", ""}, "mm"},
      {{"coil", "25", "50", "20", "--metres"}, {25 / 25.4, 50 / 25.4, 20}, {"in", "in", ""}, "mm"},
      {{"coil", "0.025m", "2ft", "20"}, {25 / 25.4, 24, 20}, {"in", "in", ""}, "m"},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(trace_of(c.spelled));
    // The option also turns the results metric, so the run compared with must carry it too. Its
    // entries then need their own unit typed, or 32.8083992 would be read as metres instead of
    // feet.
    const bool metres = c.spelled.back() == "--metres";
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < c.exact.size(); ++i) {
      texts.push_back(nearest_single_text(c.exact[i]));
      if (metres) texts.back().append(c.unit[i]);
    }
    Args plain{c.spelled.front()};
    // The arguments are views into `texts`, which is complete by now; a string added later could
    // move the others and leave the views dangling.
    for (const std::string& text : texts) plain.push_back(text);
    if (metres) plain.push_back("--metres");
    const CliRun run = run_cli(c.spelled);
    const CliRun expected = run_cli(plain);
    EXPECT_EQ(run.status, 0);
    // Notes are compared rather than ruled out: both runs must say the same on standard error.
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.out, expected.out);
    // The JSON inputs say which unit the entry was read in.
    Args json_args = c.spelled;
    json_args.push_back("--json");
    const std::string json = run_cli(json_args).out;
    // One match anywhere in the JSON is enough, so a coil given in mm and cm is checked for its
    // first unit only.
    EXPECT_NE(json.find("\"read_in\":\"" + std::string(c.read_in) + "\""), std::string::npos)
        << json;
  }
}

// Arguments that must be refused with status 2, and the whole text expected on standard error.
struct Refusal {
  Args args;
  std::string err;
};

TEST(TypedEntries, AUnitThatDoesNotFitIsRefusedNamingTheArgumentAndTheUnits) {
  // Case matters where it changes the size: 7150m is refused for a frequency although M is taken.
  // In 4k7V the unit named is everything after the leading 4, because a V cannot end a resistance.
  // A bad value of --vf is reported without the calculation's name, and a missing one brings the
  // usage text behind the complaint.
  const Refusal cases[] = {
      {{"antenna", "7.15ft"},
       "quorbel: antenna MHZ '7.15ft': \"ft\" is not a unit of this entry, which takes Hz, kHz, "
       "MHz or GHz (any case), or k, M or G after the number\n"},
      {{"antenna", "7150m"},
       "quorbel: antenna MHZ '7150m': \"m\" is not a unit of this entry, which takes Hz, kHz, "
       "MHz or GHz (any case), or k, M or G after the number\n"},
      {{"current", "5mA", "10"},
       "quorbel: current VOLTS '5mA': \"mA\" is not a unit of this entry, which takes V with u, "
       "m, k, M or G before it (500mV)\n"},
      {{"horizon", "10MHz"},
       "quorbel: horizon FEET '10MHz': \"MHz\" is not a unit of this entry, which takes ft ('), "
       "in (\"), m, cm, mm, km or mi\n"},
      {{"coil", "1", "2", "20k"},
       "quorbel: coil TURNS '20k': \"k\" is not a unit of this entry, which takes a plain number, "
       "no unit\n"},
      {{"power-vr", "5", "4k7V"},
       "quorbel: power-vr OHMS '4k7V': \"k7V\" is not a unit of this entry, which takes ohm, R or "
       "\xCE\xA9 with u, m, k, M or G before it, or the prefix or R in place of the point (4k7, "
       "2M2, 4R7, R47)\n"},
      {{"coax", "14.2", "--vf", "0"},
       "quorbel: --vf '0': a velocity factor is above 0 and at most 1\n"},
      {{"coax", "14.2", "--vf", "1.01"},
       "quorbel: --vf '1.01': a velocity factor is above 0 and at most 1\n"},
      {{"coax", "14.2", "--vf", "x"}, "quorbel: --vf 'x': not a number\n"},
      {{"coax", "14.2", "--vf=0.5ft"},
       "quorbel: --vf '0.5ft': \"ft\" is not a unit of this entry, which takes a plain number, no "
       "unit\n"},
      {{"antenna", "7", "--vf", "0.5"}, "quorbel: --vf is not an option of antenna\n"},
      {{"colors", "4700", "--bands", "7"},
       "quorbel: --bands '7': the colour code has 3 to 6 bands\n"},
      {{"coax", "14.2", "--vf"}, "quorbel: --vf takes a value (--vf FACTOR)\nUSAGE\n"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(trace_of(c.args));
    const CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    // A refusal comes before any result, so standard output stays empty.
    EXPECT_EQ(run.out, "");
  }
}

// The same value with the point where a prefix moves it: 7.15 and 7150k, 0.47 and 470m.
struct Prefixed {
  std::string_view calculation;
  std::size_t entry;  // which entry takes the prefix; the others are "3"
  std::size_t entries;
  // The power leads from the typed number to the entry's own unit: k is -3 for a frequency in MHz
  // but 3 for a resistance in ohms.
  std::vector<std::pair<std::string_view, int>> prefixes;  // spelling, power of ten
};

// The digits with the point after `point` of them (before them when negative).
std::string with_point(const std::string& digits, int point) {
  // Digits 715 with the point at -2 become 0.00715, and at 0 they become 0.715.
  if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  const auto split = static_cast<std::size_t>(point);
  // Zeros fill up to the point: 715 at 5 is 71500. At exactly 3 nothing is added and no point is
  // written.
  if (split >= digits.size()) return digits + std::string(split - digits.size(), '0');
  // 715 at 1 is 7.15.
  return digits.substr(0, split) + "." + digits.substr(split);
}

TEST(TypedEntries, RandomValuesWithARandomPrefixGiveThePlainValuesBytes) {
  const Prefixed calculations[] = {
      {"antenna", 0, 1, {{"k", -3}, {"kHz", -3}, {"MHz", 0}, {"G", 3}, {"Hz", -6}, {"M", 0}}},
      {"coax", 0, 1, {{"khz", -3}, {"GHz", 3}}},
      {"current", 1, 2, {{"k", 3}, {"M", 6}, {"R", 0}, {"kohm", 3}, {"m", -3}}},
      {"current", 0, 2, {{"mV", -3}, {"kV", 3}, {"uV", -6}, {"V", 0}}},
      {"voltage", 0, 2, {{"mA", -3}, {"uA", -6}, {"k", 3}}},
      {"efficiency", 1, 2, {{"kW", 3}, {"mW", -3}, {"MW", 6}}},
  };
  // A fixed seed makes the generator give the same sequence in each run, so a failing pair comes
  // up again.
  std::mt19937 random(71500);
  for (const Prefixed& c : calculations) {
    for (int i = 0; i < 150; ++i) {
      // One to nine digits, each from 1 to 9. Without zeros there is none to lead or trail, and
      // the length is the count of significant digits.
      std::string digits(1 + random() % 9, '0');
      for (char& d : digits) d = static_cast<char>('1' + random() % 9);
      const auto& [spelling, power] = c.prefixes[random() % c.prefixes.size()];
      // From -2 to 4, so the spelled number may begin with zeros behind the point or end in zeros
      // before it.
      const int point = static_cast<int>(random() % 7) - 2;
      Args plain{c.calculation};
      Args spelled{c.calculation};
      // Moving the point by the power writes the same value without the prefix: digits 715, point
      // 1 and k for a frequency give 7.15k and, with the point at -2, 0.00715. No arithmetic is
      // done, so the expected text has no rounding of its own.
      const std::string plain_text = with_point(digits, point + power);
      const std::string spelled_text = with_point(digits, point) + std::string(spelling);
      for (std::size_t e = 0; e < c.entries; ++e) {
        // Args holds views, so both texts have to live until the two runs below are over.
        plain.push_back(e == c.entry ? std::string_view(plain_text) : "3");
        spelled.push_back(e == c.entry ? std::string_view(spelled_text) : "3");
      }
      SCOPED_TRACE(trace_of(spelled) + "= " + trace_of(plain));
      const CliRun expected = run_cli(plain);
      const CliRun run = run_cli(spelled);
      // The statuses must agree but need not be 0: a value that one spelling has refused must be
      // refused in the other. Standard error is left out, as a complaint quotes the entry as
      // typed.
      EXPECT_EQ(run.status, expected.status);
      EXPECT_EQ(run.out, expected.out);
    }
  }
}

// Known resistors both ways: the bands of a value, and the value of those bands.
struct Resistor {
  std::string_view ohms;
  std::string_view bands;
  std::vector<std::string> colours;
  std::string value;  // as ohms answers it
  // In percent, as ohms answers it; 20 when there are only three bands and none of them tells it.
  std::string tolerance;
};

TEST(TypedEntries, TheColourCodeOfKnownResistorsBothWays) {
  // The digits times the multiplier band give the value: GOLD is 0.1 and SILVER 0.01, so 4R7 is 47
  // times 0.1 and R47 is 47 times 0.01. Five and six bands have three digits, so 1.5 is 150 times
  // 0.01 and 2k2 is 220 times 10. With no tolerance asked for, four bands end in GOLD, 5 %, and
  // five have BROWN, 1 %.
  const Resistor cases[] = {
      {"4k7", "4", {"YELLOW", "VIOLET", "RED", "GOLD"}, "4700", "5"},
      {"4R7", "4", {"YELLOW", "VIOLET", "GOLD", "GOLD"}, "4.7", "5"},
      {"R47", "4", {"YELLOW", "VIOLET", "SILVER", "GOLD"}, "0.47", "5"},
      {"10", "4", {"BROWN", "BLACK", "BLACK", "GOLD"}, "10", "5"},
      {"1M", "4", {"BROWN", "BLACK", "GREEN", "GOLD"}, "1000000", "5"},
      {"4.99k", "5", {"YELLOW", "WHITE", "WHITE", "BROWN", "BROWN"}, "4990", "1"},
      {"100", "5", {"BROWN", "BLACK", "BLACK", "BLACK", "BROWN"}, "100", "1"},
      {"1.5", "5", {"BROWN", "GREEN", "BLACK", "SILVER", "BROWN"}, "1.5", "1"},
      {"4k7", "3", {"YELLOW", "VIOLET", "RED"}, "4700", "20"},
      {"2k2", "6", {"RED", "RED", "BLACK", "BROWN", "BROWN", "BROWN"}, "2200", "1"},
  };
  for (const Resistor& c : cases) {
    SCOPED_TRACE(std::string(c.ohms) + " --bands " + std::string(c.bands));
    const CliRun bands = run_cli({"colors", c.ohms, "--bands", c.bands});
    EXPECT_EQ(bands.err, "");
    std::vector<std::string> colours = values_of(bands.out);
    // pop_back() on an empty vector is undefined, so the test stops here if nothing was answered.
    ASSERT_FALSE(colours.empty());
    colours.pop_back();  // the smallest E-series
    EXPECT_EQ(colours, c.colours);
    Args back{"ohms"};
    // The expected colours are typed back, not those just printed, so a fault in one direction
    // cannot hide one in the other.
    for (const std::string& colour : c.colours) back.push_back(colour);
    const auto values = values_of(run_cli(back).out);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[0], c.value);
    EXPECT_EQ(values[1], c.tolerance);
  }
  // A tolerance and a tempco asked for; GREY and PURPLE are GRAY and VIOLET.
  EXPECT_EQ(values_of(run_cli({"colors", "4k7", "--bands", "4", "--tolerance", "10"}).out)[3],
            "SILVER");
  // Index 5 is the sixth band, the temperature coefficient, where RED stands for 50 ppm/K. The
  // options stand on both sides of the entry and take their values with "=".
  EXPECT_EQ(values_of(run_cli({"colors", "--tempco=50", "2k2", "--bands=6"}).out)[5], "RED");
  EXPECT_EQ(run_cli({"ohms", "grey", "purple", "black", "gold"}).out,
            run_cli({"ohms", "gray", "violet", "black", "gold"}).out);
  // Three digits 100 times 1, with 1 % either way, run from 99 to 101. The sixth band adds a line
  // that shorter codes do not have.
  EXPECT_EQ(run_cli({"ohms", "brown", "black", "black", "black", "brown", "red"}).out,
            "resistor value\t100\tohm\ntolerance\t1\t%\nlowest value\t99\tohm\n"
            "highest value\t101\tohm\ntemperature coefficient\t50\tppm/K\n");
}

TEST(TypedEntries, AValueTheBandsCannotHoldIsRefusedWithTheValuesThatFit) {
  // The values that fit are the neighbours with as many digits as the bands have: 4701 lies
  // between 4700 and 4800, 4991 between 4990 and 5000. Five bands are suggested only where three
  // digits are enough, so for 4750 and 47500 but not for 4701 or 4751. The last row has one entry
  // more than a colour code can take.
  const Refusal cases[] = {
      {{"colors", "4701", "--bands", "4"},
       "quorbel: colors OHMS '4701': 4701 needs more significant digits than the 2 digit bands "
       "hold; 4700 fits below; 4800 fits above\n"},
      {{"colors", "4k75", "--bands", "4"},
       "quorbel: colors OHMS '4k75': 4750 needs more significant digits than the 2 digit bands "
       "hold; 5 bands hold it (--bands 5); 4700 fits below; 4800 fits above\n"},
      {{"colors", "4.991k", "--bands", "5"},
       "quorbel: colors OHMS '4.991k': 4991 needs more significant digits than the 3 digit bands "
       "hold; 4990 fits below; 5000 fits above\n"},
      // Without --bands, three bands by the same rule: never the screen's cut.
      {{"colors", "4751"},
       "quorbel: colors OHMS '4751': 4751 needs more significant digits than the 2 digit bands "
       "hold; 4700 fits below; 4800 fits above\n"},
      {{"colors", "47K5"},
       "quorbel: colors OHMS '47K5': 47500 needs more significant digits than the 2 digit bands "
       "hold; 5 bands hold it (--bands 5); 47000 fits below; 48000 fits above\n"},
      {{"ohms", "red", "red", "red", "red", "red", "red", "red"},
       "quorbel: ohms takes 3 to 6 entries (BAND BAND BAND [BAND [BAND [BAND]]]), not 7\n"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(trace_of(c.args));
    const CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
  }
}

struct SeriesCase {
  std::string_view series;
  std::string_view value;
  std::vector<std::string> values;  // nearest, below, above, tolerance, lowest, highest
};

TEST(TypedEntries, TheNearestSeriesValuesAtTheEdgesOfADecade) {
  // The values below and above are strict neighbours: a value that is itself in the series, such
  // as 4k7, is nearest but appears in neither. The neighbours may lie in the next decade, as for
  // 96, between 91 and 100. The limits follow from the nearest value, not from the one typed: 95
  // gives 91, and 5 % of that makes 86.45 to 95.55.
  const SeriesCase cases[] = {
      {"E24", "4321", {"4300", "4300", "4700", "5", "4085", "4515"}},
      {"E24", "4k7", {"4700", "4300", "5100", "5", "4465", "4935"}},
      {"e24", "96", {"100", "91", "100", "5", "95", "105"}},
      {"E24", "95", {"91", "91", "100", "5", "86.45", "95.55"}},
      {"E24", "95.5", {"100", "91", "100", "5", "95", "105"}},  // halfway goes upward
      {"E24", "10", {"10", "9.1", "11", "5", "9.5", "10.5"}},
      {"E3", "1000", {"1000", "470", "2200", "40", "600", "1400"}},
      {"E12", "0.99", {"1", "0.82", "1", "10", "0.9", "1.1"}},
      {"E192", "9.88", {"9.88", "9.76", "10", "0.5", "9.8306", "9.9294"}},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(std::string(c.series) + " " + std::string(c.value));
    const CliRun run = run_cli({"eseries", c.series, c.value});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(values_of(run.out), c.values);
  }
  EXPECT_EQ(run_cli({"eseries", "E25", "10"}).err,
            "quorbel: eseries SERIES 'E25': not a series (E3, E6, E12, E24, E48, E96 or E192)\n");
  EXPECT_EQ(run_cli({"eseries", "E24", "-5"}).err,
            "quorbel: eseries VALUE '-5': not a positive decimal value\n");
  // The last value is the smallest series that holds the number. 499 first appears in E96 and 437
  // in E192, while 433 is in none of them.
  EXPECT_EQ(values_of(run_cli({"colors", "4990", "--bands", "5"}).out).back(), "E96");
  EXPECT_EQ(values_of(run_cli({"colors", "4370", "--bands", "5"}).out).back(), "E192");
  EXPECT_EQ(values_of(run_cli({"colors", "4330", "--bands", "5"}).out).back(), "none");
  // The series as CSV and JSON, like every calculation.
  EXPECT_EQ(run_cli({"eseries", "E24", "4321", "--csv"}).out,
            "series,value,nearest value,next value below,next value above,series tolerance (%),"
            "nearest less tolerance,nearest plus tolerance,error\r\n"
            "E24,4321,4300,4300,4700,5,4085,4515,\r\n");
  // JSON carries the value as a number, the text shown and the result before rounding; a search
  // for this one object leaves the rest of the output open.
  EXPECT_NE(
      run_cli({"eseries", "E24", "4321", "--json"})
          .out.find("{\"label\":\"nearest value\",\"value\":4300,\"unit\":\"\",\"shown\":\"4300\","
                    "\"unrounded\":4300}"),
      std::string::npos);
}

TEST(TypedEntries, AVelocityFactorGivesWhatTheScreenGivesForThatFactor) {
  for (const std::string_view mhz : {"14.2", "1.8", "144", "7.15", "0.5"}) {
    const auto rows = tab_fields(run_cli({"coax", mhz}).out);
    // Eight quarter waves come first and then the eight half waves in the same order of cables,
    // which is why the half wave of a cable is found 8 rows further on.
    ASSERT_EQ(rows.size(), 16u);
    std::size_t cable = 0;
    // Only the velocity factors are used from these lines; the lengths compared come from the two
    // runs.
    for (const CableLengths& line : cable_lengths(line_lengths(1))) {
      char factor[32];
      // Nine significant digits bring the same Single back when --vf is read, so both runs
      // calculate with an identical factor.
      std::snprintf(factor, sizeof factor, "%.9g", static_cast<double>(line.velocity_factor));
      SCOPED_TRACE(std::string(mhz) + " --vf " + factor);
      const auto own = tab_fields(run_cli({"coax", mhz, "--vf", factor}).out);
      ASSERT_EQ(own.size(), 2u);
      // Field 1 is the value. The labels are not compared, since a row for --vf names the option
      // where the table names a cable.
      EXPECT_EQ(own[0][1], rows[cable][1]);
      EXPECT_EQ(own[1][1], rows[cable + 8][1]);
      ++cable;
    }
  }
  // 0.66 times the full lengths of 17.5 and 35 ft is 11.55 and 23.1 ft, or 3.52 and 7.04 m. A
  // factor of 1 is the largest accepted and leaves the lengths whole.
  EXPECT_EQ(run_cli({"coax", "14.2", "--vf", "0.66"}).out,
            "quarter wave at --vf\t11.55\tft\nhalf wave at --vf\t23.1\tft\n");
  EXPECT_EQ(run_cli({"coax", "14.2", "--vf", "1"}).out,
            "quarter wave at --vf\t17.5\tft\nhalf wave at --vf\t35\tft\n");
  EXPECT_EQ(run_cli({"coax", "14.2", "--vf", "0.66", "--metres"}).out,
            "quarter wave at --vf\t3.52\tm\nhalf wave at --vf\t7.04\tm\n");
}

TEST(TypedEntries, EveryCalculationOfTheTableHasAnExplanation) {
  for (const Calculation* calculation : all_calculations()) {
    SCOPED_TRACE(calculation->name);
    const CliRun run = run_cli({"explain", calculation->name});
    EXPECT_EQ(run.status, 0);
    // A calculation without an explanation is compared with "(none)" and fails here, instead of
    // the empty optional being read.
    EXPECT_EQ(run.out, explanation_of(calculation->name).value_or("(none)"));
  }
  // A name that is not a calculation is refused and not answered with the nearest one.
  EXPECT_EQ(run_cli({"explain", "antena"}).status, 2);
  EXPECT_EQ(run_cli({"explain"}).err,
            "quorbel: explain takes one calculation's name (quorbel list shows them)\n");
}

// The manual page's lines as they read: roff's escapes for the minus, the quote and the
// backslash undone, and the mark that keeps a leading point.
std::vector<std::string> manual_page_lines() {
  // The macro has to be a string literal for the path to join on to it at compile time.
  std::ifstream page(QUORBEL_SOURCE_DIR "/docs/quorbel.1");
  std::vector<std::string> lines;
  const std::pair<std::string_view, std::string_view> kEscapes[] = {
      {"\\-", "-"}, {"\\(aq", "'"}, {"\\e", "\\"}, {"\\&", ""}};
  for (std::string line; std::getline(page, line);) {
    for (const auto& [escape, text] : kEscapes) {
      // The search goes on behind the text just put in, so a replacement is not taken for the same
      // escape again. When the escape is replaced by nothing, it goes on at the same place, now
      // holding the next character.
      for (std::size_t at = line.find(escape); at != std::string::npos;
           at = line.find(escape, at + text.size())) {
        line.replace(at, escape.size(), text);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(TypedEntries, TheManualPageHoldsEveryExplanation) {
  const std::vector<std::string> page = manual_page_lines();
  // A page that cannot be opened yields no lines; stopping here gives one failure in place of one
  // for each line of each explanation.
  ASSERT_FALSE(page.empty());
  for (const Calculation* calculation : all_calculations()) {
    SCOPED_TRACE(calculation->name);
    // A missing explanation has no lines and passes this test; the test of every calculation's
    // explanation is the one that reports it.
    std::istringstream text(explanation_of(calculation->name).value_or(""));
    for (std::string line; std::getline(text, line);) {
      if (line.empty()) continue;
      // The line must stand whole somewhere on the page. Its place and the order of the lines are
      // not checked.
      EXPECT_NE(std::find(page.begin(), page.end(), line), page.end())
          << line << "\n(docs/regenerate-formulas writes the manual's FORMULAS anew)";
    }
  }
}

TEST(TypedEntries, TheHelpOfACalculationNamesTheUnitsOfEachEntry) {
  const std::string antenna = run_cli({"antenna", "--help"}).out;
  EXPECT_NE(antenna.find("  MHZ\tfrequency (MHz); units: Hz, kHz, MHz or GHz"), std::string::npos)
      << antenna;
  // The help may break this sentence across lines, so it is joined before the search.
  const std::string coil = unwrapped(run_cli({"coil", "--help"}).out);
  EXPECT_NE(coil.find("a bare number in in, with --metres in mm"), std::string::npos) << coil;
  // The line end in the searched text keeps "in m" from matching the start of "in mm".
  EXPECT_NE(unwrapped(run_cli({"horizon", "--help"}).out).find("with --metres in m\n"),
            std::string::npos);
  EXPECT_NE(unwrapped(run_cli({"coax", "--help"}).out).find("[--vf FACTOR]"), std::string::npos);
  EXPECT_NE(run_cli({"--help"}).out.find("--bands N"), std::string::npos);
}

}  // namespace
}  // namespace quorbel::cli
