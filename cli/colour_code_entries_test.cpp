// The colour code on the command line: a value is read as a number, whatever its spelling,
// and its bands are never cut; colour names in any case and by their other names; the
// bands' labels for the count given. Through the runner and through the real program.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/testkit/cli_test_kit.h"
#include "tests/child_process.h"

namespace quorbel::cli {
namespace {

using testing::CliRun;
using testing::run_cli;
using testing::values_of;
using Args = std::vector<std::string_view>;

// A refusal's reason, after the entry it quotes as typed: the same for every spelling.
std::string reason_of(const std::string& err) {
  // Finds the first closing quote with its colon and skips those three characters: "quorbel:
  // colors OHMS '0': must not be 0" leaves "must not be 0". The line end stays on, which is why
  // the expected reasons below end in one. Text without such a quote, empty text included, comes
  // back whole.
  const std::size_t at = err.find("': ");
  return at == std::string::npos ? err : err.substr(at + 3);
}

// Only labels a failure; a space follows each argument, the last one too.
std::string trace_of(const Args& args) {
  std::string text;
  for (const std::string_view arg : args) text.append(arg).append(" ");
  return text;
}

// `colors` with `entry` and then the options.
CliRun colors(std::string_view entry, const Args& options = {}) {
  // The arguments are views, so the strings behind them have to live until run_cli returns.
  Args args{"colors", entry};
  args.insert(args.end(), options.begin(), options.end());
  return run_cli(args);
}

// Runs both spellings with the same options and compares status, output and complaint. Only the
// reasons of the complaints are compared, since each message quotes its own entry. Two equal
// refusals count as agreement, so a case here does not show that a value is answered.
void expect_same_answer(std::string_view spelled, std::string_view written, const Args& options) {
  SCOPED_TRACE("colors " + std::string(spelled) + " = colors " + std::string(written) + " " +
               trace_of(options));
  const CliRun expected = colors(written, options);
  const CliRun run = colors(spelled, options);
  EXPECT_EQ(run.status, expected.status);
  EXPECT_EQ(run.out, expected.out);
  EXPECT_EQ(reason_of(run.err), reason_of(expected.err));
}

// `spelled` is what a user might type and `written` the same value in plain digits.
struct Spelling {
  std::string_view spelled;
  std::string_view written;
  Args options;
};

// Some pairs meet in a refusal: zero, 4750 without --bands, 0.0000047, and 100G, which is beyond
// the 99000000000 that three bands reach. The others meet in an answer. The options carry some
// values to other counts of bands, where a zero in front could be mistaken for a digit: 04750 with
// five bands has to remain 475 x 10^1.
TEST(ColourCodeEntries, EverySpellingOfAValueAnswersAsTheValueWrittenOut) {
  const Spelling cases[] = {
      {"04700", "4700", {}},
      {"0047", "47", {}},
      {"000047.000", "47", {}},
      {"01", "1", {}},
      {"00", "0", {}},
      {"0.0", "0", {}},
      {"0k", "0", {}},
      {"1G0", "1000000000", {}},
      {"1G", "1000000000", {}},
      {"100G", "100000000000", {}},
      {"4k7", "4700", {}},
      {"4K7", "4700", {}},
      {"4.7k", "4700", {}},
      {"4.7kohm", "4700", {}},
      {"4k7ohm", "4700", {}},
      {"47e2", "4700", {}},
      {"4.7D3", "4700", {}},
      {"47R", "47", {}},
      {"4R7", "4.7", {}},
      {"R47", "0.47", {}},
      {"470m", "0.47", {}},
      {"4u7", "0.0000047", {}},
      {"2M2", "2200000", {}},
      {"4k75", "4750", {}},
      {"04750", "4750", {"--bands", "5"}},
      {"4k75", "4750", {"--bands", "5"}},
      {"047", "47", {"--bands", "4"}},
      {"0R1", "0.1", {"--tolerance", "10"}},
      {"2k2", "2200", {"--tempco", "50"}},
      {"4k99", "4990", {"--bands", "6"}},
      {"4.991k", "4991", {"--bands", "6"}},
  };
  for (const Spelling& c : cases) expect_same_answer(c.spelled, c.written, c.options);
}

// The answers and refusals the spellings above are compared with.
TEST(ColourCodeEntries, LeadingZerosAndPrefixesGiveTheBandsOfTheValue) {
  struct Answer {
    std::string_view entry;
    std::vector<std::string> values;
  };
  // The third colour follows from two digits and a power of ten: 0047 is 47 x 10^0, BLACK; 01 is
  // 10 x 10^-1, GOLD; 1G0 is 10 x 10^8, GRAY. The last value is the smallest series that has the
  // digits.
  const Answer answers[] = {
      {"04700", {"YELLOW", "VIOLET", "RED", "E3"}},  {"0047", {"YELLOW", "VIOLET", "BLACK", "E3"}},
      {"01", {"BROWN", "BLACK", "GOLD", "E3"}},      {"1G0", {"BROWN", "BLACK", "GRAY", "E3"}},
      {"47K", {"YELLOW", "VIOLET", "ORANGE", "E3"}}, {"4.7", {"YELLOW", "VIOLET", "GOLD", "E3"}},
  };
  for (const Answer& c : answers) {
    SCOPED_TRACE(c.entry);
    const CliRun run = colors(c.entry);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(values_of(run.out), c.values);
  }
  // Each spelling of zero is held both to the literal reason and to the one that a plain 0 gets.
  for (const std::string_view zero : {"00", "0.0", "0k"}) {
    const CliRun run = colors(zero);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(reason_of(run.err), "must not be 0\n") << zero;
    EXPECT_EQ(reason_of(run.err), reason_of(colors("0").err));
  }
}

// The digits with the point after `point` of them (before them when not positive).
std::string with_point(const std::string& digits, int point) {
  // For the digits "47", a point of 4 gives "4700", 2 gives "47", 1 gives "4.7", 0 gives "0.47"
  // and -2 gives "0.0047".
  if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  const auto split = static_cast<std::size_t>(point);
  // A point right after the last digit adds no zeros and writes no point, so whole numbers come
  // out bare.
  if (split >= digits.size()) return digits + std::string(split - digits.size(), '0');
  return digits.substr(0, split) + "." + digits.substr(split);
}

// The same value as a user might type it: zeros in front, an exponent, a prefix after
// the number, or the prefix's letter in place of the point.
std::string spelled(const std::string& digits, int point, std::mt19937& random) {
  // The power is what the letter multiplies by, as an exponent of ten; moving the point back by it
  // keeps the value the same.
  struct Letter {
    std::string_view text;
    int power;
  };
  constexpr Letter kLetters[] = {{"k", 3},  {"K", 3},  {"M", 6}, {"G", 9},
                                 {"m", -3}, {"u", -6}, {"R", 0}};
  // The letter is drawn even for the forms that use none, so each call takes its numbers from the
  // generator in the same order.
  const Letter& letter = kLetters[random() % std::size(kLetters)];
  switch (random() % 4) {
    case 0:
      return std::string(1 + random() % 3, '0') + with_point(digits, point);
    case 1:
      // One digit goes before the point, so the exponent is one less than `point`: "47" with a
      // point of 4 becomes "4.7e3" or "4.7D3". A single digit has no point at all, as in "4e3".
      return with_point(digits, 1) + (random() % 2 == 0 ? "e" : "D") + std::to_string(point - 1);
    case 2:
      // "47" with a point of 4 and the letter k is written with a point of 1, giving "4.7k".
      return with_point(digits, point - letter.power) + std::string(letter.text);
    default: {
      std::string text = with_point(digits, point - letter.power);
      const std::size_t at = text.find('.');
      if (at == std::string::npos) return text + std::string(letter.text);
      // The letter takes the point's place: "4.7" with k becomes "4k7", and "0.0047" with M
      // becomes "0M0047". A number without a point got the letter at its end just above.
      return text.replace(at, 1, letter.text);
    }
  }
}

TEST(ColourCodeEntries, RandomSpellingsAnswerAsTheirValuesWrittenOut) {
  // The fixed seed gives the same 600 values on each run, so a failure can be repeated. Plain
  // remainders are used below because the standard distributions may give other numbers in another
  // library.
  std::mt19937 random(4750);
  const Args kOptions[] = {
      {}, {"--bands", "3"}, {"--bands", "4"}, {"--bands", "5"}, {"--bands", "6"}};
  int answered = 0;
  for (int i = 0; i < 600; ++i) {
    std::string digits(1 + random() % 4, '0');
    // The first digit is 1 to 9, so the value is never zero; the later ones may be 0.
    digits[0] = static_cast<char>('1' + random() % 9);
    for (std::size_t d = 1; d < digits.size(); ++d) {
      digits[d] = static_cast<char>('0' + random() % 10);
    }
    // Gives -5 to 11, from values far under the 0.001 step up to eleven digits before the point.
    // The cast comes before the subtraction because the generator's numbers are unsigned and would
    // wrap instead of going negative.
    const int point = static_cast<int>(random() % 17) - 5;
    const std::string written = with_point(digits, point);
    const std::string typed = spelled(digits, point, random);
    const Args& options = kOptions[random() % std::size(kOptions)];
    expect_same_answer(typed, written, options);
    // Adds 1 for an answer and 0 for a refusal. It asks the written form alone, since the line
    // above has already held the typed one to the same status.
    answered += colors(written, options).status == 0;
  }
  // Both ways matter: the sweep must meet answers and refusals alike.
  EXPECT_GT(answered, 100);
  EXPECT_LT(answered, 500);
}

TEST(ColourCodeEntries, AValueTheBandsCannotHoldIsRefusedNamingWhatHoldsIt) {
  const CliRun run = colors("4750");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Two digit bands step by 100 at this size, so the neighbours are 47 x 10^2 and 48 x 10^2. The
  // whole message is fixed here; later tests look at parts of it.
  EXPECT_EQ(run.err,
            "quorbel: colors OHMS '4750': 4750 needs more significant digits than the 2 digit "
            "bands hold; 5 bands hold it (--bands 5); 4700 fits below; 4800 fits above\n");
  // With three digit bands the value is 475 x 10^1, so the first BROWN is the multiplier. The
  // second is the tolerance band, which is there although no --tolerance was given.
  EXPECT_EQ(values_of(colors("4750", {"--bands", "5"}).out),
            (std::vector<std::string>{"YELLOW", "VIOLET", "GREEN", "BROWN", "BROWN", "E96"}));
  // The neighbours that the refusal offers must themselves be answered.
  for (const std::string_view fits : {"4700", "4800"}) {
    EXPECT_EQ(colors(fits).status, 0) << fits;
  }
  // Finer than PINK's 0.001 no count of bands holds a value.
  for (const std::string_view entry : {"0.0047", "4m7"}) {
    // Both entries are 4.7 steps of 0.001, so 4 and 5 steps are offered. The reason names the
    // value in plain digits even for 4m7, so one text serves both.
    const CliRun small = colors(entry);
    EXPECT_EQ(small.status, 2);
    EXPECT_EQ(reason_of(small.err),
              "0.0047 has digits below 0.001, the finest step of a band code (PINK x0.001); "
              "0.004 fits below; 0.005 fits above\n");
  }
  // Below the first step there is nothing to offer underneath, so only the value above is named.
  EXPECT_EQ(reason_of(colors("4u7").err),
            "0.0000047 is less than 0.001, the smallest value a band code holds; 0.001 fits "
            "above\n");
  // A percent sign after the tolerance changes nothing.
  EXPECT_EQ(colors("4k7", {"--bands", "4", "--tolerance", "5%"}).out,
            colors("4k7", {"--bands", "4", "--tolerance", "5"}).out);
}

// What the exact reading cannot take is refused saying why; a value beyond it in size
// as every value beyond the largest multiplier is.
TEST(ColourCodeEntries, AnEntryBeyondTheExactReadingIsRefusedSayingWhy) {
  // Two digit bands end at 99 x 10^9, the value offered below. This entry, in plain digits, gives
  // the reason that the larger ones have to repeat.
  const std::string beyond = reason_of(colors("1000000000000").err);
  EXPECT_EQ(beyond,
            "more than the bands hold (WHITE, 10^9, is the largest multiplier); 99000000000 fits "
            "below\n");
  // 1e291G is 1e300 once its prefix is applied, so the size is judged after the prefix and not
  // from the exponent typed.
  for (const std::string_view huge : {"1e300", "1e39", "1E41", "1e291G"}) {
    const CliRun run = colors(huge);
    EXPECT_EQ(run.status, 2) << huge;
    EXPECT_EQ(reason_of(run.err), beyond) << huge;
  }
  // What fits below depends on the count of digit bands, so five bands are compared with their own
  // refusal and not with `beyond`.
  EXPECT_EQ(reason_of(colors("1e300", {"--bands", "5"}).err),
            reason_of(colors("1000000000000", {"--bands", "5"}).err));
  EXPECT_EQ(reason_of(colors("-4k7").err), "a resistance is not negative\n");
  // 1e-50k is 1e-47 with its prefix applied. Unlike the refusal of 4u7 above, this one does not
  // spell the value out.
  for (const std::string_view tiny : {"1e-47", "1e-50k"}) {
    EXPECT_EQ(reason_of(colors(tiny).err),
              "less than 0.001, the smallest value a band code holds; 0.001 fits above\n")
        << tiny;
  }
  // In turn an &H prefix, a second point, twenty digits, and an exponent with no number before it.
  for (const std::string_view other : {"&H12C", "4.7.1", "1.2345678901234567891", "e5"}) {
    const CliRun run = colors(other);
    EXPECT_EQ(run.status, 2) << other;
    EXPECT_EQ(reason_of(run.err),
              "not a value in ohms that the colour code reads exactly (decimal digits with a "
              "point, an exponent or a prefix: 4700, 4.7k, 4k7)\n")
        << other;
  }
  EXPECT_EQ(colors("+4700").out, colors("4700").out);
  // The series refuses the same huge number in words of its own, yet it reads a zero in front and
  // a prefix in place of the point as the colour code does.
  EXPECT_EQ(run_cli({"eseries", "E24", "1e300"}).err,
            "quorbel: eseries VALUE '1e300': too large (1E39 or more)\n");
  EXPECT_EQ(run_cli({"eseries", "E24", "04k7"}).out, run_cli({"eseries", "E24", "4700"}).out);
}

// GREY is GRAY and PURPLE is VIOLET, in any case, whatever the count of bands.
TEST(ColourCodeEntries, ColourNamesInAnyCaseAndByTheirOtherNames) {
  // `typed` has the other names or cases, `plain` the names in capitals that must give the same
  // output.
  struct Aliased {
    Args typed;
    Args plain;
  };
  // The cases run from three to six bands and put the other names in digit, tolerance and
  // temperature coefficient places, as each place might read its colour differently.
  const Aliased cases[] = {
      {{"grey", "red", "red"}, {"GRAY", "RED", "RED"}},
      {{"GREY", "RED", "RED"}, {"GRAY", "RED", "RED"}},
      {{"Purple", "grey", "Black"}, {"VIOLET", "GRAY", "BLACK"}},
      {{"purple", "green", "red", "gold"}, {"VIOLET", "GREEN", "RED", "GOLD"}},
      {{"red", "red", "grey", "gold"}, {"RED", "RED", "GRAY", "GOLD"}},
      {{"brown", "black", "black", "brown", "PURPLE"},
       {"BROWN", "BLACK", "BLACK", "BROWN", "VIOLET"}},
      {{"brown", "black", "black", "brown", "grey", "Grey"},
       {"BROWN", "BLACK", "BLACK", "BROWN", "GRAY", "GRAY"}},
  };
  for (const Aliased& c : cases) {
    Args typed{"ohms"};
    typed.insert(typed.end(), c.typed.begin(), c.typed.end());
    Args plain{"ohms"};
    plain.insert(plain.end(), c.plain.begin(), c.plain.end());
    SCOPED_TRACE(trace_of(typed));
    const CliRun run = run_cli(typed);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, run_cli(plain).out);
  }
  // Fixes the numbers, which comparing two runs cannot do: GRAY, RED, RED is 82 x 10^2 = 8200, and
  // 20 % either way gives 6560 and 9840.
  EXPECT_EQ(values_of(run_cli({"ohms", "grey", "red", "red"}).out),
            (std::vector<std::string>{"8200", "20", "6560", "9840"}));
  // A name has to match as a whole; one that merely starts with "grey" is refused.
  EXPECT_EQ(run_cli({"ohms", "greyish", "red", "red"}).status, 2);
}

TEST(ColourCodeEntries, TheJsonNamesEachBandForTheCountGiven) {
  // The labels are expected in the order of the output, so a band that is missing, extra or moved
  // fails the case.
  struct Case {
    std::string_view bands;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"3", {"first band", "second band", "multiplier band", "smallest E-series"}},
      {"4",
       {"first band", "second band", "multiplier band", "tolerance band", "smallest E-series"}},
      {"5",
       {"first band", "second band", "third band", "multiplier band", "tolerance band",
        "smallest E-series"}},
      {"6",
       {"first band", "second band", "third band", "multiplier band", "tolerance band",
        "temperature coefficient band", "smallest E-series"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bands);
    const std::string json = colors("4k7", {"--bands", c.bands, "--json"}).out;
    // The search for labels starts here, so nothing before the results can be taken for one.
    const std::size_t results = json.find("\"results\":");
    // Has to stop the test: the search below would otherwise start from npos and find no labels,
    // hiding the real cause.
    ASSERT_NE(results, std::string::npos) << json;
    std::vector<std::string> labels;
    for (std::size_t at = json.find("{\"label\":\"", results); at != std::string::npos;
         at = json.find("{\"label\":\"", at + 1)) {
      // Skips the ten characters of {"label":" so that the text starts at the label and runs to
      // the next quote.
      const std::size_t start = at + 10;
      labels.push_back(json.substr(start, json.find('"', start) - start));
    }
    EXPECT_EQ(labels, c.labels) << json;
    // The unit the entry was read in, which only JSON shows.
    EXPECT_NE(
        json.find("\"value\":\"4k7\",\"unit\":\"ohm\",\"shown\":\"4k7\",\"read_in\":\"kohm\""),
        std::string::npos)
        << json;
  }
}

// The real program, as a shell runs it.
quorbel::testing::ProcessResult run_quorbel(std::vector<std::string> args) {
  quorbel::testing::ChildStreams streams;
  streams.args = std::move(args);
  return quorbel::testing::run_quorbel(streams);
}

// The colour code and the series worked through: every band, digit by digit, with the
// colour or value that the answer gives, whatever the spelling of the entry.
TEST(ColourCodeEntries, TheWorkedExplanationShowsWhatTheAnswerShows) {
  // The figures can be followed by hand: 5.6 ohm less and plus 10 % is 5.04 and 6.16, and 4750 is
  // 50 from 4700 but 850 from 5600, so 4700 is the nearest, with 4230 and 5170 around it.
  const struct {
    Args args;
    const char* worked;
  } cases[] = {
      {{"colors", "4k75", "--bands", "5", "--tolerance", "0.5"},
       "colors: the colour code of a resistance, in exact decimal digits\n"
       "  value = 4750 ohm, read exactly\n"
       "  5 bands: 3 digit bands, the multiplier and the tolerance\n"
       "  value = 475 x 10^1\n"
       "  first band = digit 4, shown YELLOW\n"
       "  second band = digit 7, shown VIOLET\n"
       "  third band = digit 5, shown GREEN\n"
       "  multiplier band = x 10^1, shown BROWN\n"
       "  tolerance band = 0.5 %, shown GREEN\n"
       "  smallest E-series = the first of E3 to E192 that has 475, shown E96\n"},
      {{"colors", "0.47"},
       "colors: the colour code of a resistance, in exact decimal digits\n"
       "  value = 0.47 ohm, read exactly\n"
       "  3 bands: 2 digit bands and the multiplier\n"
       "  value = 47 x 10^-2\n"
       "  first band = digit 4, shown YELLOW\n"
       "  second band = digit 7, shown VIOLET\n"
       "  multiplier band = x 10^-2, shown SILVER\n"
       "  smallest E-series = the first of E3 to E192 that has 47, shown E3\n"},
      {{"ohms", "green", "Blue", "GOLD", "silver"},
       "ohms: the value of resistor colour bands, in exact decimal digits\n"
       "  first band = GREEN, digit 5\n"
       "  second band = BLUE, digit 6\n"
       "  multiplier band = GOLD, x 10^-1\n"
       "  tolerance band = SILVER, 10 %\n"
       "  resistor value = 56 x 10^-1, shown 5.6 ohm\n"
       "  tolerance = its band's, shown 10 %\n"
       "  lowest value = resistor value x (100 - tolerance) / 100, shown 5.04 ohm\n"
       "  highest value = resistor value x (100 + tolerance) / 100, shown 6.16 ohm\n"},
      {{"eseries", "E12", "4750"},
       "eseries: the nearest preferred value of a series, in exact decimal digits\n"
       "  series = E12, 10 %\n"
       "  value = 4750, read exactly\n"
       "  next value below = the value of E12 below 4750, shown 4700\n"
       "  next value above = the value of E12 above 4750, shown 5600\n"
       "  nearest value = the nearer of those two, halves upward, shown 4700\n"
       "  series tolerance = E12's, shown 10 %\n"
       "  nearest less tolerance = nearest x (100 - 10) / 100, shown 4230\n"
       "  nearest plus tolerance = nearest x (100 + 10) / 100, shown 5170\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(trace_of(c.args));
    // The same arguments are run twice, once after "explain" and once alone, so that the two
    // outputs can be compared.
    Args explain{"explain"};
    explain.insert(explain.end(), c.args.begin(), c.args.end());
    const CliRun worked = run_cli(explain);
    EXPECT_EQ(worked.status, 0) << worked.err;
    EXPECT_EQ(worked.out, c.worked);
    // Each result line's shown value is the answer's value for that label.
    const CliRun answer = run_cli(c.args);
    // Labels from all the calculations are tried on each case, and those that a case does not have
    // are skipped.
    for (const std::string_view line : {"first band", "third band", "tolerance band",
                                        "smallest E-series", "highest value", "nearest value"}) {
      const std::size_t at = worked.out.find("  " + std::string(line) + " = ");
      if (at == std::string::npos) continue;
      const std::size_t shown = worked.out.find(", shown ", at);
      // When no ", shown " follows at all, the position is npos, which is past any line end and is
      // skipped here as well.
      if (shown > worked.out.find('\n', at)) continue;  // a band read, not a result
      // The 8 is the length of ", shown "; the value runs from there to the end of its line.
      const std::string value =
          worked.out.substr(shown + 8, worked.out.find('\n', shown) - shown - 8);
      // Only the first word is kept, "5.04" out of "5.04 ohm", because the answer puts the unit in
      // a field of its own after a second tab.
      const std::string row = std::string(line) + "\t" + value.substr(0, value.find(' '));
      EXPECT_NE(answer.out.find(row), std::string::npos) << row << "\n" << answer.out;
    }
  }
  // Entries the answer refuses are refused the same way.
  EXPECT_EQ(run_cli({"explain", "colors", "4751"}).err, run_cli({"colors", "4751"}).err);
  EXPECT_EQ(run_cli({"explain", "colors", "4751"}).status, 2);
}

// Repeats a few cases in a child process, which also covers what the runner cannot: the program's
// own start, its real output streams and its exit status.
TEST(ColourCodeEntries, TheProgramAnswersTheColourCodeAsTheRunnerDoes) {
  const std::string grey =
      "resistor value\t8200\tohm\ntolerance\t20\t%\nlowest value\t6560\tohm\n"
      "highest value\t9840\tohm\n";
  // Both spellings are held to the one literal text, tabs and line ends included.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"ohms", "grey", "red", "red"}, {"ohms", "GREY", "RED", "RED"}}) {
    const auto run = run_quorbel(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, grey);
  }
  // The equal outputs alone could both be wrong, so the bands are also named.
  const auto leading = run_quorbel({"colors", "04700"});
  EXPECT_EQ(leading.status, 0);
  EXPECT_EQ(leading.output, run_quorbel({"colors", "4700"}).output);
  EXPECT_EQ(values_of(leading.output), (std::vector<std::string>{"YELLOW", "VIOLET", "RED", "E3"}));
  const auto prefixed = run_quorbel({"colors", "1G0"});
  EXPECT_EQ(prefixed.status, 0);
  EXPECT_EQ(prefixed.output, run_quorbel({"colors", "1000000000"}).output);
  const auto misfit = run_quorbel({"colors", "4750"});
  EXPECT_EQ(misfit.status, 2);
  EXPECT_EQ(misfit.output, "");
  // Only the parts that help a user are looked for, as the full wording is already fixed through
  // the runner.
  for (const char* named : {"4700 fits below", "4800 fits above", "5 bands hold it"}) {
    EXPECT_NE(misfit.errors.find(named), std::string::npos) << named << misfit.errors;
  }
}

}  // namespace
}  // namespace quorbel::cli
