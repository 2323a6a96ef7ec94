/*
 * Runs the command line in-process on tables given as text and checks status, answers and
 * complaints. Many expected answers come from single runs of the same calculation through
 * block_of, so a table is held to what the command line itself answers. Where the reading of input
 * matters, run_cli also gets a chunk size that decides how the bytes are split between reads. Line
 * numbers in the expected complaints count every line of the input, the skipped ones included.
 */
#include "cli/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/testkit/cli_test_kit.h"

namespace quorbel::cli {
namespace {

using testing::cat;
using testing::CliRun;
using testing::run_cli;
using testing::values_of;

// A table ends each set of results with a blank line, which a single run does not print; the added
// line end makes the two comparable.
std::string block_of(std::string_view frequency) {
  return cat(run_cli({"antenna", frequency}).out, "\n");
}

TEST(Table, AnswersTheGoodLinesAndNamesTheBadOnes) {
  const CliRun run = run_cli({"antenna", "-"}, "7.15\n14.2\nabc\n146.52\n");
  // The bad third line decides the status even though a good line follows it.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, cat(block_of("7.15"), block_of("14.2"), block_of("146.52")));
  EXPECT_EQ(run.err, "quorbel: line 3: antenna MHZ 'abc': not a number\n");
}

TEST(Table, EntriesSeparatedByBlanksOrCommasLinesByLfOrCrLf) {
  // A run of separators counts as one, so " 9,,10 " holds two entries and no empty one between
  // them. The blank fifth line gives nothing, and the last line is answered without a line end. 5
  // volts over 6 ohms is 0.8333, shown as 0.83.
  const CliRun run =
      run_cli({"current", "-", "--quiet"}, "1,2\n3 4\r\n5 , 6\n\t7\t8\t\n\n 9,,10 \n11 12");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(values_of(run.out),
            (std::vector<std::string>{"0.5", "0.75", "0.83", "0.88", "0.9", "0.92"}));
  EXPECT_EQ(run.out.substr(0, run.out.find("\n\n") + 2), "current\t0.5\tA\n\n");
}

// A CR never becomes part of an entry: LF, CR LF and a lone CR each end a line, in one
// piece or split anywhere; comments and a byte-order mark at the start give no answer.
TEST(Table, LineEndsCommentsAndAByteOrderMark) {
  struct Case {
    std::string_view input;
    std::vector<std::string_view> answered;  // the frequencies whose blocks come out
    std::string err;
  };
  const Case cases[] = {
      {"7\r14\r", {"7", "14"}, ""},
      {"7\r\n14\r\n", {"7", "14"}, ""},
      {"7\n14", {"7", "14"}, ""},
      {"7\n\r14\r\r\n3.5", {"7", "14", "3.5"}, ""},
      {"\xEF\xBB\xBF"
       "7\r\n",
       {"7"},
       ""},
      {"\xEF\xBB\xBF", {}, ""},
      {"# band edges\n7\n", {"7"}, ""},
      {"  # 40 m\r\t#\r\n14\n#7\n", {"14"}, ""},
      {"# one\r\nx\r7", {"7"}, "quorbel: line 2: antenna MHZ 'x': not a number\n"},
      {"7\n\xEF\xBB\xBF"
       "14\n",
       {"7"},
       "quorbel: line 2: antenna MHZ '\xEF\xBB\xBF"
       "14': not a number\n"},
  };
  for (const Case& c : cases) {
    std::string expected;
    for (const std::string_view frequency : c.answered) expected += block_of(frequency);
    // One byte at a time parts each CR from its LF and cuts the byte-order mark in three; the
    // large size hands over the whole input in one read.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
      SCOPED_TRACE(cat(c.input, " in pieces of ", std::to_string(chunk)));
      const CliRun run = run_cli({"antenna", "-"}, c.input, chunk);
      EXPECT_EQ(run.out, expected);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.status, c.err.empty() ? 0 : 2);
    }
  }
  // Were the lone CR taken for a blank, this would be one line of three entries. As a line end it
  // leaves "5", refused for its count, and "0 2", which gives 0 / 2 = 0.
  const CliRun current = run_cli({"current", "-"}, "5\r0 2\n");
  EXPECT_EQ(current.err, "quorbel: line 1: current takes 2 entries (VOLTS OHMS), not 1\n");
  EXPECT_EQ(current.out, "current\t0\tA\n\n");
}

TEST(Table, EndsWithTheWorstStatusOfItsLines) {
  struct Case {
    std::string input;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"1 2\n2 4\n", 0, ""},
      {"1 2\n\n1 0\n3 4\n", 1, "quorbel: line 3: Division by zero\n"},
      {"0 0\n1\n5 0\n", 2,
       "quorbel: line 1: Overflow\n"
       "quorbel: line 2: current takes 2 entries (VOLTS OHMS), not 1\n"
       "quorbel: line 3: Division by zero\n"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const CliRun run = run_cli({"current", "-"}, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(Table, ColourCodesBothWays) {
  // Each line is read as a number with its prefix; one the bands cannot hold is refused.
  const CliRun bands = run_cli({"colors", "-"}, "4700\n5\n100000\n4k7\n47K\n4750\n");
  EXPECT_EQ(bands.status, 2);
  // Three bands and the smallest series for each of the five lines that are answered. 5 becomes 50
  // times 0.1, GREEN BLACK GOLD, and "none" since no series holds 5.0.
  EXPECT_EQ(values_of(bands.out),
            (std::vector<std::string>{"YELLOW", "VIOLET", "RED",    "E3",     "GREEN",
                                      "BLACK",  "GOLD",   "none",   "BROWN",  "BLACK",
                                      "YELLOW", "E3",     "YELLOW", "VIOLET", "RED",
                                      "E3",     "YELLOW", "VIOLET", "ORANGE", "E3"}));
  EXPECT_EQ(bands.err,
            "quorbel: line 6: colors OHMS '4750': 4750 needs more significant digits than the 2 "
            "digit bands hold; 5 bands hold it (--bands 5); 4700 fits below; 4800 fits above\n");
  const CliRun ohms =
      run_cli({"ohms", "-"}, "yellow violet red\nBROWN,BLACK,BLUE\nbrown black black brown\n");
  EXPECT_EQ(ohms.status, 0);
  // Value, tolerance, lowest and highest for each line. Three bands mean 20 %, so 4700 runs from
  // 3760 to 5640; the fourth band BROWN means 1 %, so 10 runs from 9.9 to 10.1.
  EXPECT_EQ(values_of(ohms.out),
            (std::vector<std::string>{"4700", "20", "3760", "5640", "10000000", "20", "8000000",
                                      "12000000", "10", "1", "9.9", "10.1"}));
}

TEST(Table, ALineTooLongIsRefusedAndTheNextOnesAnswered) {
  // One byte over the limit, read 1000 bytes at a time, so the reader meets the excess only after
  // several reads and must still find the line's end to answer 14.2.
  const std::string input = cat("7.15\n", std::string(LineReader::kLongest + 1, '1'), "\n14.2\n");
  const CliRun run = run_cli({"antenna", "-"}, input, 1000);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorbel: line 2: longer than 4096 bytes\n");
  EXPECT_EQ(run.out, cat(block_of("7.15"), block_of("14.2")));
  // The longest line that is taken: 4096 bytes, blanks around one entry, whatever its end.
  const std::string longest = cat(std::string(2040, ' '), "14.2", std::string(2052, ' '));
  ASSERT_EQ(longest.size(), LineReader::kLongest);
  for (const std::string_view end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::cat("line end of ", std::to_string(end.size()), " bytes"));
    // The 7 behind the longest line shows that its end was taken whole, with nothing left over
    // that would spoil the next entry.
    const CliRun taken = run_cli({"antenna", "-"}, cat(longest, end, "7\n"), 999);
    EXPECT_EQ(taken.err, "");
    EXPECT_EQ(taken.out, cat(block_of("14.2"), block_of("7")));
  }
}

TEST(Table, TheSameAnswersHoweverTheInputArrives) {
  std::string input;
  for (int i = 1; i <= 300; ++i) {
    input += cat(std::to_string(i), ".", std::to_string(i % 7), "\r\n");
  }
  const CliRun whole = run_cli({"coax", "-"}, input);
  ASSERT_EQ(whole.status, 0);
  // Sizes 1, 2 and 7 cut entries and CR LF pairs at shifting places; 4097 is one byte more than
  // the longest line.
  for (const std::size_t chunk : {1u, 2u, 7u, 4097u}) {
    EXPECT_EQ(run_cli({"coax", "-"}, input, chunk).out, whole.out) << chunk;
  }
}

// Long tables are handed on in pieces; the answers and the complaints must still come in
// the order of the lines.
TEST(Table, ALongTableKeepsItsOrderAmongAnswersAndComplaints) {
  std::string input;
  std::string expected;
  for (int line = 1; line <= 30000; ++line) {
    // Bad lines come at every 997th place, and twice in a row at 8192 and 8193, where two
    // complaints have no answer between them.
    const bool bad = line % 997 == 0 || line == 8192 || line == 8193;
    const std::string frequency =
        bad ? cat("x", std::to_string(line)) : std::to_string(line % 500 + 1);
    input += cat(frequency, "\n");
    if (bad) {
      // The mark stands once before each complaint because complain() hands its whole line to the
      // sink in one write.
      expected += cat("\x01quorbel: line ", std::to_string(line), ": antenna MHZ '", frequency,
                      "': not a number\n");
    } else {
      expected += block_of(frequency);
    }
  }
  std::string both;
  testing::TextSource in(input, 65536);
  // Both sinks append to the same string. The one for answers has no mark, so the places where a
  // long table is cut into pieces leave no trace in the comparison.
  testing::TextSink out(both);
  testing::TextSink err(both, "\x01");
  // The table's note on hidden results has a test of its own.
  const std::vector<std::string_view> args{"antenna", "-", "--quiet"};
  EXPECT_EQ(run_command_line(args, testing::kTexts, CliStreams{in, out, err}), 2);
  EXPECT_EQ(both, expected);
}

// What the command line cannot take as an entry a table refuses too, and what both take
// gives the same answer: a dash and a letter is an option there.
TEST(Table, ASignBeforeALetterIsRefusedAsOnTheCommandLine) {
  EXPECT_EQ(run_cli({"current", "5", "-R47"}).status, 2);
  const CliRun table = run_cli({"current", "-"}, "5 -R47\n5 -k47\n");
  EXPECT_EQ(table.status, 2);
  EXPECT_EQ(table.out, "");
  EXPECT_EQ(table.err,
            "quorbel: line 1: current OHMS '-R47': a sign needs a digit behind it: write -0R47\n"
            "quorbel: line 2: current OHMS '-k47': a sign needs a digit behind it: write -0k47\n");
  const CliRun argument = run_cli({"current", "5", "-0R47"});
  EXPECT_EQ(argument.status, 0);
  // With a digit after the sign the entry passes in both places, and the outputs differ only by
  // the blank line that ends a table's block.
  EXPECT_EQ(run_cli({"current", "-"}, "5 -0R47\n").out, cat(argument.out, "\n"));
  EXPECT_EQ(argument.out, run_cli({"current", "5", "-0.47"}).out);
}

TEST(Table, ACommaForTheDecimalMarkAndAValueBeyondTheRangeAreNamed) {
  // Tried as an argument, because in a table the comma would separate two entries, 7 and 15,
  // before the number is read.
  const CliRun comma = run_cli({"antenna", "7,15"});
  EXPECT_EQ(comma.status, 2);
  EXPECT_EQ(comma.err, "quorbel: antenna MHZ '7,15': the decimal mark is a point: 7.15\n");
  const CliRun large = run_cli({"eseries", "-"}, "E12 1e300\n");
  EXPECT_EQ(large.status, 2);
  EXPECT_EQ(large.err, "quorbel: line 1: eseries VALUE '1e300': too large (1E39 or more)\n");
}

// However long, an argument is read exactly: 1 with 100,100 zeros and e-100095 is 100000.
TEST(Table, AnArgumentOfAnyLengthIsReadExactly) {
  std::string huge = "1";
  huge.append(100100, '0').append("e-100095");
  const CliRun run = run_cli({"antenna", huge});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, run_cli({"antenna", "100000"}).out);
  EXPECT_EQ(run_cli({"antenna", "-"}, huge + "\n").status, 2);  // longer than a line
}

}  // namespace
}  // namespace quorbel::cli
