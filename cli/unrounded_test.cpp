/*
 * Checks the text of stored results at two levels. The first tests call si_words, rounding_hides
 * and shortest_digits directly with chosen values and a long sweep of bit patterns; the later ones
 * run whole commands and compare standard output, standard error and the exit status. The same
 * results recur at both levels: 5 V over 4700 ohm is 1.064 mA as a function's answer, in --si
 * output and in the note.
 */
#include "cli/unrounded.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cli/testkit/cli_test_kit.h"
#include "numbers/cents.h"
#include "numbers/significant.h"

namespace quorbel::cli {
namespace {

using testing::CliRun;
using testing::run_cli;

// The expected words follow from two steps: four digits with a prefix, then that prefix joined to
// the unit's own. 0.5 uH becomes 500 with m, and -3 + -6 = -9 gives nH. A unit outside the prefix
// list keeps its text, and an empty one adds no trailing space.
TEST(Unrounded, FourDigitsWithThePrefixThatSuitsTheUnit) {
  struct Case {
    Single stored;
    std::string_view unit;
    std::string words;
  };
  const std::vector<Case> cases = {
      {5.0f / 4700.0f, "A", "1.064 mA"},
      {5e-6f, "A", "5 uA"},
      {1.0625f, "V", "1.063 V"},  // an exact half goes up
      {-1.0625f, "V", "-1.063 V"},
      {25e-3f, "W", "25 mW"},
      {4.7e6f, "ohm", "4.7 Mohm"},
      {7067.52f, "uH", "7.068 mH"},  // the unit's own prefix joins the chosen one
      {0.5f, "uH", "500 nH"},
      {0.0423672f, "m", "42.37 mm"},
      {0.139f, "ft", "0.139 ft"},  // feet, miles and per cent take no prefix
      {99.99999f, "%", "100 %"},
      {0.0f, "A", "0 A"},
      {1.5f, "", "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(si_words(c.stored, c.unit), c.words);
  }
}

TEST(Unrounded, RoundingHidesAResultShownAsZeroOrMoreThanHalfAPerCentOff) {
  struct Case {
    Single stored;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {0.004f, true},   // shown as 0
      {-0.004f, true},  // shown as -0 or 0
      {0.0f, false},    // nothing hidden
      {0.199f, true},   // 0.2 is 0.503 % above
      {0.201f, false},  // 0.2 is 0.498 % below
      {0.0151515f, true}, {139.0209f, false}, {1e30f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(rounding_hides(c.stored), c.hidden);
  }
}

// Every Single from 1.001 up (a strided sweep of them), by the rule itself: cents move
// it by less than half a per cent.
TEST(Unrounded, RoundingHidesNothingFrom1Point001Up) {
  // Positive floats sort in the same order as their bit patterns read as integers, so counting up
  // from the pattern of 1.001 walks through growing values towards the largest finite one.
  const auto first = std::bit_cast<std::uint32_t>(1.001f);
  const auto largest = std::bit_cast<std::uint32_t>(std::numeric_limits<Single>::max());
  int hidden = 0;
  // A step of 997 visits about 8400 of the 8388608 values between two powers of two, a little over
  // a million patterns in all.
  for (std::uint64_t bits = first; bits <= largest; bits += 997) {
    for (const Single stored : {std::bit_cast<Single>(static_cast<std::uint32_t>(bits)),
                                -std::bit_cast<Single>(static_cast<std::uint32_t>(bits))}) {
      const double exact = stored;
      const double off = std::fabs(static_cast<double>(round2(stored)) - exact);
      // rounding_hides returns early from 1.001 up without calling round2, so its answer alone
      // would not prove the bound; the second half measures the real shift.
      hidden += rounding_hides(stored) || off > 0.005 * std::fabs(exact);
    }
  }
  EXPECT_EQ(hidden, 0);
}

// from_chars leaves the value untouched when it cannot read a number, so unreadable text comes
// back as 0 and equals none of the stored values compared below.
float read_back(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The digits of the mantissa from the first to the last that is not 0.
int significant_digits(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find('e'));
  // In 0.0010638298 the count starts at the first 1 and finds 8 digits. The text must hold a digit
  // other than 0: without one both searches give npos, which is no usable bound for the loop.
  const std::size_t first = mantissa.find_first_not_of("-0.");
  const std::size_t last = mantissa.find_last_not_of("0.");
  int count = 0;
  for (std::size_t i = first; i <= last; ++i) count += mantissa[i] != '.';
  return count;
}

TEST(Unrounded, TheShortestDigitsReadBackAsTheSameSingle) {
  EXPECT_EQ(shortest_digits(0.1f), "0.1");
  EXPECT_EQ(shortest_digits(7067.52f), "7067.52");
  EXPECT_EQ(shortest_digits(16777216.0f), "16777216");
  EXPECT_EQ(shortest_digits(1e20f), "1e+20");
  for (const Single stored : {5.0f / 4700.0f, 1.0f / 3.0f, 3.4e38f, 1.4e-45f, -2.5e-7f}) {
    const std::string text = shortest_digits(stored);
    SCOPED_TRACE(text);
    EXPECT_EQ(read_back(text), stored);
    const int digits = significant_digits(text);
    // A single digit leaves nothing shorter to try: 1.4e-45 is written 1e-45. Otherwise one digit
    // fewer must read back as a different float, which shows that the text has no digit to spare.
    if (digits > 1) {
      EXPECT_NE(read_back(format_significant(stored, digits - 1)), stored);
    }
  }
}

TEST(SiOption, ShowsEachStoredResultBeforeTheRounding) {
  struct Case {
    std::vector<std::string_view> args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{"current", "5", "4k7", "--si"}, "current\t1.064\tmA\n"},
      {{"current", "5", "330", "--si"}, "current\t15.15\tmA\n"},
      {{"power-vr", "5", "1k", "--si"}, "power\t25\tmW\n"},
      {{"coil", "3.3", "3.1", "345", "--si"}, "inductance\t7.068\tmH\n"},
      {{"antenna", "7150MHz", "--si", "--metres"},
       "full wave\t42.37\tmm\n3/4 wave\t31.78\tmm\n1/2 wave\t21.19\tmm\n1/4 wave\t10.59\tmm\n"
       "1/10 wave\t4.237\tmm\ndipole leg\t9.975\tmm\nradial\t10.23\tmm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
  // Texts and exact decimals stay as they are.
  EXPECT_EQ(run_cli({"eseries", "E3", "4321", "--si"}).out, run_cli({"eseries", "E3", "4321"}).out);
  // The CSV header fixes the unit as A for the whole column, so the cell takes four digits without
  // a prefix: 0.001064, not 1.064.
  EXPECT_EQ(run_cli({"current", "-", "--si", "--csv"}, "5 4k7\n").out,
            "volts,ohms,current (A),error\r\n5,4k7,0.001064,\r\n");
}

TEST(RoundingNote, OneLineOnStandardErrorAndTheAnswerAsBefore) {
  const CliRun run = run_cli({"current", "5", "4k7"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "current\t0\tA\n");
  EXPECT_EQ(run.err,
            "quorbel: current: 0 A is 1.064 mA before rounding to two decimals; --si shows it\n");
  // 5 * 5 / 1000 = 0.025 W is shown as 0.03, 20 % above, so the note appears although the shown
  // value is not 0.
  EXPECT_EQ(run_cli({"power-vr", "5", "1k"}).err,
            "quorbel: power: 0.03 W is 25 mW before rounding to two decimals; --si shows it\n");
  // Seven lengths hidden at once, one line.
  EXPECT_EQ(run_cli({"antenna", "7150MHz"}).err,
            "quorbel: full wave: 0.14 ft is 0.139 ft before rounding to two decimals, as are 6 "
            "other results; --si shows them\n");
  // JSON and CSV are rounded too.
  EXPECT_EQ(run_cli({"current", "5", "330", "--json"}).err,
            "quorbel: current: 0.02 A is 15.15 mA before rounding to two decimals; --si shows "
            "it\n");
}

// Silence has three causes here: the lengths for 7.15 are too large for cents to matter, --si
// already shows the stored value, and --quiet drops the note for text and JSON alike.
TEST(RoundingNote, NoneWhereNothingIsHiddenOrWhenAskedForQuiet) {
  for (const std::vector<std::string_view>& args :
       std::vector<std::vector<std::string_view>>{{"antenna", "7.15"},
                                                  {"current", "5", "4k7", "--si"},
                                                  {"current", "5", "4k7", "--quiet"},
                                                  {"current", "5", "4k7", "--json", "--quiet"}}) {
    const CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 0) << args.back();
    EXPECT_EQ(run.err, "") << args.back();
  }
  // --quiet keeps the complaints.
  const CliRun refused = run_cli({"current", "5", "x", "--quiet"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err, "");
}

TEST(RoundingNote, ATableHasOneAfterItsAnswersWithTheCountOfLines) {
  std::string both;
  testing::TextSource in("5 4k7\n5 1\n5 330\nx 1\n5 2\n");
  // Both sinks below write to one string, so the comparison also fixes the order of answers and
  // messages; \x01 marks what came through standard error.
  testing::TextSink out(both);
  testing::TextSink err(both, "\x01");
  const std::vector<std::string_view> args{"current", "-"};
  EXPECT_EQ(run_command_line(args, testing::kTexts, CliStreams{in, out, err}), 2);
  EXPECT_EQ(both,
            "current\t0\tA\n\ncurrent\t5\tA\n\ncurrent\t0.02\tA\n\n"
            "\x01quorbel: line 4: current VOLTS 'x': not a number\n"
            "current\t2.5\tA\n\n"
            "\x01quorbel: 2 lines show results that rounding to two decimals hides (line 1: "
            "current: 0 A is 1.064 mA); --si shows them\n");
  const CliRun quiet = run_cli({"current", "-", "--quiet"}, "5 4k7\n");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
}

TEST(JsonUnrounded, EveryNumericResultCarriesItsStoredValue) {
  const CliRun run = run_cli({"current", "5", "4k7", "--json", "--quiet"});
  EXPECT_NE(run.out.find("{\"label\":\"current\",\"value\":0,\"unit\":\"A\",\"shown\":\"0\","
                         "\"unrounded\":0.0010638298}"),
            std::string::npos)
      << run.out;
  // 139.02 is well within half a per cent of 139.02098, yet the stored value is still given: the
  // field does not depend on whether rounding hides anything.
  EXPECT_NE(run_cli({"antenna", "7.15", "--json"})
                .out.find("\"value\":139.02,\"unit\":\"ft\","
                          "\"shown\":\"139.02\",\"unrounded\":139.02098}"),
            std::string::npos);
}

}  // namespace
}  // namespace quorbel::cli
