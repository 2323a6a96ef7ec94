/*
 * Runs the command line inside the test process, with arguments and, where a table is read, text
 * for standard input, and compares the exit status and both output streams with expected text. Two
 * constant tables feed the first checks: sets of entries with their shown values, and command
 * lines that are refused or fail, with the exact complaint. The later tests read the help, the
 * list, the notes, the band labels and the metric answers. Some take their expectations from the
 * calculator table itself, so that an addition there is checked without a new row. What the tests
 * share is constant, so none depends on another having run.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculators/calculators.h"
#include "cli/calculations.h"
#include "cli/testkit/cli_test_kit.h"

namespace quorbel::cli {
namespace {

using testing::cat;
using testing::CliRun;
using testing::run_cli;
using testing::tab_fields;
using testing::unwrapped;
using testing::values_of;

struct AnswerCase {
  // Views of string literals, which last as long as the program; a row built from a temporary
  // string would leave them dangling. The calculation's name comes first, then its entries.
  std::vector<std::string_view> args;
  std::vector<std::string> values;  // the value field of each line, in order
};

// The screens' worked examples and edge cases, one row a set of entries.
const AnswerCase kAnswers[] = {
    {{"antenna", "7.15"}, {"139.02", "104.27", "69.51", "34.76", "13.9", "32.73", "33.57"}},
    {{"antenna", "14.2"}, {"70", "52.5", "35", "17.5", "7", "16.48", "16.9"}},
    {{"antenna", "146.52"}, {"6.78", "5.09", "3.39", "1.7", "0.68", "1.6", "1.64"}},
    {{"antenna", "9.6"}, {"103.54", "77.66", "51.77", "25.89", "10.35", "24.37", "25"}},
    {{"antenna", "0.5"}, {"1988", "1491", "994", "497", "198.8", "468", "480"}},
    {{"antenna", "1E30"}, {"0", "0", "0", "0", "0", "0", "0"}},
    {{"coax", "14.2"},
     {"11.55", "11.55", "14", "13.13", "11.55", "13.83", "11.55", "11.55",  //
      "23.1", "23.1", "28", "26.25", "23.1", "27.65", "23.1", "23.1"}},
    {{"coax", "25"},
     {"6.56", "6.56", "7.95", "7.45", "6.56", "7.85", "6.56", "6.56",  //
      "13.12", "13.12", "15.9", "14.91", "13.12", "15.71", "13.12", "13.12"}},
    {{"current", "12", "470"}, {"0.03"}},
    {{"current", "-12", "470"}, {"-0.03"}},
    {{"current", "0", "470"}, {"0"}},
    {{"voltage", "0.025", "470"}, {"11.75"}},
    {{"voltage", "0.25", "4.7"}, {"1.17"}},
    {{"resistance", "5", "0.3"}, {"16.67"}},
    {{"resistance", "2", "3"}, {"0.67"}},
    {{"power-vi", "13.8", "2.5"}, {"34.5"}},
    {{"power-vi", "117", "0.35"}, {"40.95"}},
    {{"power-vi", "1E-30", "1E-30"}, {"0"}},
    {{"power-vr", "120", "33"}, {"436.36"}},
    {{"power-vr", "-12", "8"}, {"18"}},
    {{"power-ir", "0.5", "4.7"}, {"1.17"}},
    {{"power-ir", "128.00002", "1.9999999"}, {"32768.01"}},
    {{"efficiency", "50", "75"}, {"66.67"}},
    {{"efficiency", "21", "160"}, {"13.12"}},
    {{"efficiency", "50", "-100"}, {"-50"}},
    {{"horizon", "50"}, {"9.99"}},
    {{"horizon", "301"}, {"24.51"}},
    {{"horizon", "0.5"}, {"1"}},
    {{"coil", "3.3", "3.1", "345"}, {"7067.52"}},
    {{"coil", "1", "2", "20"}, {"4.08"}},
    {{"coil", "0.5", "1", "10"}, {"0.51"}},
    {{"coil", "1", "-1", "10"}, {"-4.55"}},
    {{"coil", "1", "2", "0"}, {"0"}},
    // The bands, then the smallest E-series that holds the value typed.
    {{"colors", "4700"}, {"YELLOW", "VIOLET", "RED", "E3"}},
    {{"colors", "470000000"}, {"YELLOW", "VIOLET", "VIOLET", "E3"}},
    {{"colors", "  4700  "}, {"YELLOW", "VIOLET", "RED", "E3"}},
    // The value as a plain number of ohms (the screen's 4700,000 is in JSON "shown"), the
    // tolerance, 20 % without its band, and the range.
    {{"ohms", "yellow", "violet", "red"}, {"4700", "20", "3760", "5640"}},
    {{"ohms", "YELLOW", "Violet", "green"}, {"4700000", "20", "3760000", "5640000"}},
    {{"ohms", "brown", "black", "orange"}, {"10000", "20", "8000", "12000"}},
    {{"ohms", "RED", "RED", "BLACK"}, {"22", "20", "17.6", "26.4"}},
    // The screens' entry parser: exponent letters, hexadecimal, blanks inside, type marks.
    {{"power-vi", "1.5e3", "2D-3"}, {"3"}},
    {{"current", "&H1F", "1"}, {"31"}},
    {{"current", "1 000", "&17"}, {"66.67"}},
    {{"current", "12!", "12%"}, {"1"}},
    {{"voltage", "3.4E38", "1"}, {"3.4E+38"}},
};

TEST(CommandLine, AnswersEachCalculationAsItsScreenShowsIt) {
  for (const AnswerCase& c : kAnswers) {
    // Reads the first two arguments without a check, so a row needs a name and at least one entry.
    SCOPED_TRACE(std::string(c.args[0]) + " " + std::string(c.args[1]));
    // A copy, because the table is constant and the option has to be added behind the entries.
    std::vector<std::string_view> quiet = c.args;
    quiet.push_back("--quiet");  // tiny and huge results come with a note
    const CliRun run = run_cli(quiet);
    EXPECT_EQ(run.status, 0);
    // Holds because of --quiet: without it a row such as antenna 1E30, whose results all show as
    // 0, would put a note here.
    EXPECT_EQ(run.err, "");
    // Compares the value fields alone. Labels, tabs and units are pinned by whole-text comparisons
    // in the next test, so the rows above can stay short.
    EXPECT_EQ(values_of(run.out), c.values);
  }
}

TEST(CommandLine, LinesAreLabelTabValueTabUnit) {
  // The whole text is compared, so the order of the lines, the tabs between fields and the last
  // line end are all part of what scripts may rely on.
  EXPECT_EQ(run_cli({"antenna", "7.15"}).out,
            "full wave\t139.02\tft\n"
            "3/4 wave\t104.27\tft\n"
            "1/2 wave\t69.51\tft\n"
            "1/4 wave\t34.76\tft\n"
            "1/10 wave\t13.9\tft\n"
            "dipole leg\t32.73\tft\n"
            "radial\t33.57\tft\n");
  const auto coax = tab_fields(run_cli({"coax", "7.15"}).out);
  // Stops the test on a wrong count, since the lines below index up to 10 and would read past the
  // end of a shorter answer.
  ASSERT_EQ(coax.size(), 16u);
  // 22.94 is a quarter of the full wave shortened by the cable's velocity factor: 994 / 7.15 x
  // 0.66 / 4 = 22.9385.
  EXPECT_EQ(coax[0], (std::vector<std::string>{"RG8 quarter wave", "22.94", "ft"}));
  EXPECT_EQ(coax[6], (std::vector<std::string>{"RG58 A/B/C quarter wave", "22.94", "ft"}));
  // The quarter waves fill the first eight lines and the half waves the next eight in the same
  // cable order, so index 10 is the half wave of the cable at index 2.
  EXPECT_EQ(coax[10], (std::vector<std::string>{"RG8 FOAM half wave", "55.61", "ft"}));
  // Results without a unit keep the second tab with nothing after it, so a reader that splits at
  // tabs finds three fields here too. 47 is itself a step of the E3 series, hence the last line.
  EXPECT_EQ(run_cli({"colors", "4700"}).out,
            "first band\tYELLOW\t\nsecond band\tVIOLET\t\nmultiplier band\tRED\t\n"
            "smallest E-series\tE3\t\n");
  // Three bands have no tolerance band, which means 20 %: the range is 4700 x 0.8 = 3760 to 4700 x
  // 1.2 = 5640.
  EXPECT_EQ(run_cli({"ohms", "yellow", "violet", "red"}).out,
            "resistor value\t4700\tohm\ntolerance\t20\t%\nlowest value\t3760\tohm\n"
            "highest value\t5640\tohm\n");
  EXPECT_EQ(run_cli({"horizon", "50"}).out, "maximum horizontal distance\t9.99\tmi\n");
  // The formula is diameter² x turns² / (18 x diameter + 40 x length): 1 x 400 / (18 + 80) =
  // 4.0816, shown as 4.08.
  EXPECT_EQ(run_cli({"coil", "1", "2", "20"}).out, "inductance\t4.08\tuH\n");
  EXPECT_EQ(run_cli({"efficiency", "80", "100"}).out, "efficiency\t80\t%\n");
}

TEST(CommandLine, OptionsStandAnywhereAndDoubleDashEndsThem) {
  // The reference is the program's own answer with the option last; the next two lines move the
  // option before the name and between name and entries and ask for identical text.
  const std::string expected = run_cli({"current", "5", "2", "--json"}).out;
  EXPECT_EQ(run_cli({"--json", "current", "5", "2"}).out, expected);
  EXPECT_EQ(run_cli({"current", "--json", "5", "2"}).out, expected);
  // After "--" everything is an entry, so "--json" is a text that is not a number.
  const CliRun run = run_cli({"current", "5", "--", "--json"});
  EXPECT_EQ(run.status, 2);
  // The complaint names the entry OHMS, which shows that the text reached the number reader as the
  // second entry instead of being taken or refused as an option.
  EXPECT_EQ(run.err, "quorbel: current OHMS '--json': not a number\n");
  EXPECT_EQ(values_of(run_cli({"current", "--", "-5", "2"}).out), std::vector<std::string>{"-2.5"});
  // A minus sign before a number makes a negative entry even without the double dash, whereas -x
  // is refused as an unknown argument. Option parsing has to keep the two apart.
  EXPECT_EQ(values_of(run_cli({"current", "-5", "2"}).out), std::vector<std::string>{"-2.5"});
}

// A command line that gives no answer, with its status and everything it writes to standard error.
struct ErrorCase {
  std::vector<std::string_view> args;
  // 2 when the command line or an entry is refused, 1 when the entries are accepted but the
  // arithmetic fails. 1E39 MHz is refused as typed, with 2; 1E-37 MHz is accepted, then 994 /
  // 1E-37 = 9.94E39 overflows, with 1.
  int status;
  // The complete text, line end included. Rows that end in USAGE are those where the program's
  // usage follows the complaint; a wrong entry gets its one line without it.
  std::string err;
};

// Control characters in a quoted entry come back as '?', so that an entry cannot steer the
// terminal: byte 01 and a line end each give one, and so do the pair C2 9B and a lone 9B, while
// the letter C3 A9 is kept. The literal with 9B is split because a hexadecimal escape would
// otherwise swallow the digit 1 after it. In the last row the coil's divisor is 18 x 20 + 40 x -9
// = 0, hence the division by zero.
const ErrorCase kErrors[] = {
    {{"antenna", "abc"}, 2, "quorbel: antenna MHZ 'abc': not a number\n"},
    // Letters after a number are a unit, refused with the units the entry takes.
    {{"antenna", "12abc"},
     2,
     "quorbel: antenna MHZ '12abc': \"abc\" is not a unit of this entry, which takes Hz, kHz, MHz "
     "or GHz (any case), or k, M or G after the number\n"},
    {{"antenna", "1.2.3"}, 2, "quorbel: antenna MHZ '1.2.3': not a number\n"},
    {{"antenna", "7\x01x\n"}, 2, "quorbel: antenna MHZ '7?x?': not a number\n"},
    {{"antenna", "1E39"}, 2, "quorbel: antenna MHZ '1E39': overflow\n"},
    {{"antenna", "1E400"}, 2, "quorbel: antenna MHZ '1E400': overflow\n"},
    {{"antenna", "12.5%"}, 2, "quorbel: antenna MHZ '12.5%': type mismatch\n"},
    {{"antenna", "0"}, 2, "quorbel: antenna MHZ '0': must be greater than 0\n"},
    {{"antenna", "-7"}, 2, "quorbel: antenna MHZ '-7': must be greater than 0\n"},
    {{"antenna", ""}, 2, "quorbel: antenna MHZ '': must be greater than 0\n"},
    {{"coax", "-1"}, 2, "quorbel: coax MHZ '-1': must be greater than 0\n"},
    {{"horizon", "0"}, 2, "quorbel: horizon FEET '0': must be greater than 0\n"},
    {{"efficiency", "0", "5"}, 2, "quorbel: efficiency OUT_WATTS '0': must be greater than 0\n"},
    {{"coil", "-1", "2", "3"}, 2, "quorbel: coil DIAMETER '-1': must be greater than 0\n"},
    {{"coil", "1", "x", "3"}, 2, "quorbel: coil LENGTH 'x': not a number\n"},
    {{"antenna"}, 2, "quorbel: antenna takes 1 entry (MHZ), not 0\n"},
    {{"antenna", "1", "2"}, 2, "quorbel: antenna takes 1 entry (MHZ), not 2\n"},
    {{"coil", "1", "2"}, 2, "quorbel: coil takes 3 entries (DIAMETER LENGTH TURNS), not 2\n"},
    {{"colors", "0"}, 2, "quorbel: colors OHMS '0': must not be 0\n"},
    {{"colors", "00"}, 2, "quorbel: colors OHMS '00': must not be 0\n"},
    {{"colors", "4,700"},
     2,
     "quorbel: colors OHMS '4,700': not one entry (a comma, or text after a closing quote)\n"},
    // The screen counts characters; the command line reads a number and never cuts it.
    {{"colors", "  4750  "},
     2,
     "quorbel: colors OHMS '  4750  ': 4750 needs more significant digits than the 2 digit bands "
     "hold; 5 bands hold it (--bands 5); 4700 fits below; 4800 fits above\n"},
    {{"colors", "47.5"},
     2,
     "quorbel: colors OHMS '47.5': 47.5 needs more significant digits than the 2 digit bands "
     "hold; 5 bands hold it (--bands 5); 47 fits below; 48 fits above\n"},
    {{"colors", "47X"},
     2,
     "quorbel: colors OHMS '47X': \"X\" is not a unit of this entry, which takes ohm, R or "
     "\xCE\xA9 with u, m, k, M or G before it, or the prefix or R in place of the point (4k7, "
     "2M2, 4R7, R47)\n"},
    {{"colors", "-470"}, 2, "quorbel: colors OHMS '-470': a resistance is not negative\n"},
    {{"colors", " "},
     2,
     "quorbel: colors OHMS ' ': not a value in ohms that the colour code reads exactly (decimal "
     "digits with a point, an exponent or a prefix: 4700, 4.7k, 4k7)\n"},
    {{"antenna",
      "7\xC2\x9B"
      "1m\x9B"},
     2,
     "quorbel: antenna MHZ '7?1m?': not a number\n"},
    {{"antenna", "7\xC3\xA9"}, 2, "quorbel: antenna MHZ '7\xC3\xA9': not a number\n"},
    {{"colors", "100000000000"},
     2,
     "quorbel: colors OHMS '100000000000': more than the bands hold (WHITE, 10^9, is the largest "
     "multiplier); 99000000000 fits below\n"},
    {{"ohms", "purpel", "violet", "red"}, 2, "quorbel: ohms BAND 'purpel': not a colour\n"},
    {{"ohms", "red", "rouge", "red"}, 2, "quorbel: ohms BAND 'rouge': not a colour\n"},
    {{"ohms", "red", "red", "gray"},
     2,
     "quorbel: ohms BAND 'gray': not a multiplier colour (BLACK to VIOLET)\n"},
    {{"list", "antenna"}, 2, "quorbel: list takes no entries\n"},
    // The options that take a value are the calculations' own, and take a value that is
    // not empty.
    {{"list", "--bands", "4"}, 2, "quorbel: --bands is not an option of list\n"},
    {{"explain", "antenna", "--vf", "0.5"}, 2, "quorbel: --vf is not an option of explain\n"},
    {{"explain", "antenna", "--json"}, 2, "quorbel: --json is not an option of explain\n"},
    {{"explain", "--csv", "coax"}, 2, "quorbel: --csv is not an option of explain\n"},
    {{"antenna", "7.15", "--vf", "0.5"}, 2, "quorbel: --vf is not an option of antenna\n"},
    {{"coax", "14.2", "--vf", ""}, 2, "quorbel: --vf takes a value (--vf FACTOR)\nUSAGE\n"},
    {{"coax", "14.2", "--vf="}, 2, "quorbel: --vf takes a value (--vf FACTOR)\nUSAGE\n"},
    {{"colors", "4700", "--bands="}, 2, "quorbel: --bands takes a value (--bands N)\nUSAGE\n"},
    {{"colors", "4700", "--tolerance", ""},
     2,
     "quorbel: --tolerance takes a value (--tolerance PERCENT)\nUSAGE\n"},
    {{"colors", "4700", "--tempco"}, 2, "quorbel: --tempco takes a value (--tempco PPM)\nUSAGE\n"},
    {{"", "antenna", "7.15"},
     2,
     "quorbel: an empty argument where a calculation's name goes\nUSAGE\n"},
    {{"antena", "7.15"}, 2, "quorbel: unknown calculation 'antena' (quorbel list shows them)\n"},
    // Wrong arguments for the program as a whole: the line that names them, the usage.
    {{"antenna", "7.15", "--feet"}, 2, "quorbel: unknown argument '--feet'\nUSAGE\n"},
    {{"--bogus"}, 2, "quorbel: unknown argument '--bogus'\nUSAGE\n"},
    {{"-x", "antenna", "7"}, 2, "quorbel: unknown argument '-x'\nUSAGE\n"},
    {{"--json"}, 2, "quorbel: no calculation named\nUSAGE\n"},
    {{"antenna", "7", "--json", "--csv"},
     2,
     "quorbel: --json and --csv are two ways of writing the answers: choose one\nUSAGE\n"},
    {{"antenna", "-", "7.15"},
     2,
     "quorbel: '-' reads every entry from standard input and stands alone\n"},
    // Arithmetic faults, named as the screens' error report names them.
    {{"current", "5", "0"}, 1, "quorbel: Division by zero\n"},
    {{"current", "0", "0"}, 1, "quorbel: Overflow\n"},
    {{"resistance", "12", ""}, 1, "quorbel: Division by zero\n"},
    {{"voltage", "1E20", "1E20"}, 1, "quorbel: Overflow\n"},
    {{"power-vr", "12", "0"}, 1, "quorbel: Division by zero\n"},
    {{"efficiency", "50", "0"}, 1, "quorbel: Division by zero\n"},
    {{"efficiency", "1E30", "1E-30"}, 1, "quorbel: Overflow\n"},
    {{"antenna", "1E-37"}, 1, "quorbel: Overflow\n"},
    {{"horizon", "1E38"}, 1, "quorbel: Overflow\n"},
    {{"coil", "20", "-9", "5"}, 1, "quorbel: Division by zero\n"},
};

TEST(CommandLine, RefusesOrFailsWithOneLineOnStandardError) {
  for (const ErrorCase& c : kErrors) {
    std::string trace(c.args[0]);
    // Starts at the second argument, so rows with a single one, such as a calculation without its
    // entries, work here too.
    for (std::size_t i = 1; i < c.args.size(); ++i) trace.append(" ").append(c.args[i]);
    SCOPED_TRACE(trace);
    const CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    // Nothing may reach standard output, not even for an arithmetic fault, so a script that
    // captures the answer gets an empty text and not half a result.
    EXPECT_EQ(run.out, "");
  }
}

// One option table for the whole program: its options anywhere on the line.
TEST(CommandLine, TheProgramsOwnOptionsStandAnywhere) {
  struct Case {
    std::vector<std::string_view> args;
    // The beginning of the expected output, enough to tell which answer was given; text after it
    // is not compared.
    std::string out_starts;
  };
  // The opening lines come from the texts handed in by the caller and the rest from
  // command_line_help(), so --help must print the two joined with nothing between them.
  const std::string help = cat(testing::kTexts.usage, command_line_help());
  // --help and --version win over options beside them: --json alone is refused for want of a
  // calculation, yet --json --help prints the help. After a calculation's name, --help shows that
  // calculation's usage. The list accepts --metres but keeps ft in its unit column.
  const Case cases[] = {
      {{"--help"}, help},
      {{"-h"}, help},
      {{"--json", "--help"}, help},
      {{"--help", "--metres"}, help},
      {{"--version"}, "VERSION\n"},
      {{"-V", "--json"}, "VERSION\n"},
      {{"--csv", "-V"}, "VERSION\n"},
      {{"antenna", "--help", "--json"},
       "usage: quorbel antenna MHZ [--json] [--csv] [--metres] [--si] [--quiet]\n"
       "        [--ft-in]\n"},
      {{"--meters", "antenna", "7.15"}, "full wave\t42.37\tm\n"},
      {{"--metres", "antenna", "7.15"}, "full wave\t42.37\tm\n"},
      {{"antenna", "--meters", "7.15"}, "full wave\t42.37\tm\n"},
      {{"--json", "list"}, "{\"name\":\"antenna\",\"summary\":"},
      {{"list", "--json"}, "{\"name\":\"antenna\",\"summary\":"},
      {{"list", "--csv"}, "name,entries,unit,summary\r\nantenna,MHZ,ft,"},
      {{"list", "--metres"}, "antenna\tMHZ\tft\t"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string_view arg : c.args) trace.append(arg).append(" ");
    SCOPED_TRACE(trace);
    const CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Cutting the output to the expected length lets a failure print both texts. An output shorter
    // than that is compared as it is, and fails.
    EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts);
  }
}

TEST(CommandLine, ListsEveryCalculationWithItsEntriesAndUnit) {
  const CliRun run = run_cli({"list"});
  EXPECT_EQ(run.status, 0);
  const auto lines = tab_fields(run.out);
  std::vector<std::string> names;
  for (const auto& fields : lines) {
    // Name, entries, unit and summary. The assertion also guards the read of the first field just
    // below.
    ASSERT_EQ(fields.size(), 4u);
    names.push_back(fields[0]);
  }
  std::vector<std::string> in_table;
  // The expected names are read from the table, so the list must show the same calculations in the
  // same order, and a new one needs no change here.
  for (const Calculation* calculation : all_calculations()) {
    in_table.emplace_back(calculation->name);
  }
  EXPECT_EQ(names, in_table);
  // Looked up by name, so that calculations can be added before it. One name was stored for each
  // line, so the position found serves for both vectors.
  const auto coil = std::find(names.begin(), names.end(), "coil");
  ASSERT_NE(coil, names.end());
  EXPECT_EQ(lines[static_cast<std::size_t>(coil - names.begin())],
            (std::vector<std::string>{"coil", "DIAMETER LENGTH TURNS", "uH",
                                      "inductance of a single-layer air-core coil "
                                      "(inches)"}));
  for (const std::string& name : names) {
    // The blanks on both sides make it the whole name: "  coil " is not satisfied by the line of
    // coil-turns.
    EXPECT_NE(command_line_help().find("  " + name + " "), std::string::npos) << name;
  }
}

// The usage and help fit a terminal of 80 columns, the last left free for the cursor.
TEST(CommandLine, HelpLinesFitInSeventyNineColumns) {
  const std::string help = program_usage() + command_line_help();
  std::size_t start = 0;
  // Moves start past the line end before the next search, so that each round measures one line
  // without its line end.
  for (std::size_t end = help.find('\n'); end != std::string::npos;
       start = end + 1, end = help.find('\n', start)) {
    // Counts bytes, not columns. A character of several bytes counts more than once, which makes
    // the check stricter for such a line, not looser.
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
  // After the loop start lies just behind the last line end. A final piece without a line end
  // would have escaped the width check, and is caught here.
  EXPECT_EQ(start, help.size()) << "the help ends with a line end";
}

// A calculator added to the table shows on the usage's menu and its keys, a calculation
// and an option added to a calculator in the help: none of them is written twice.
TEST(CommandLine, UsageAndHelpAreReadFromTheCalculatorTable) {
  const std::string usage = program_usage();
  std::string_view first_key;
  std::string_view last_key;
  for (const Calculator& calculator : calculators()) {
    // Calculators that are not on the menu take no part in the key range either, so they must not
    // set the first or last key.
    if (!on_menu(calculator)) continue;
    // An empty view means that no menu entry has been met yet; the first key is then kept, while
    // the last one is overwritten each time. The range thus follows the order of the table.
    if (first_key.empty()) first_key = calculator.key;
    last_key = calculator.key;
    EXPECT_NE(usage.find("  " + std::string(calculator.menu_line)), std::string::npos)
        << calculator.menu_line;
  }
  EXPECT_NE(usage.find("keys " + std::string(first_key) + " to " + std::string(last_key)),
            std::string::npos)
      << usage;
  const std::string help = command_line_help();
  for (const Calculation* calculation : all_calculations()) {
    // The line end and two blanks tie the match to the start of a help line, so a name mentioned
    // inside a summary does not count.
    const std::string line =
        "\n  " + std::string(calculation->name) + " " + argument_names(*calculation);
    EXPECT_NE(help.find(line), std::string::npos) << calculation->name;
    for (const OptionDescription& option : calculation->options) {
      EXPECT_NE(help.find("\n  " + option_names(option) + " "), std::string::npos) << option.name;
      // The usage line is wrapped to the terminal's width, which can part an option from its
      // value, so the wrapping is undone before the search.
      EXPECT_NE(unwrapped(run_cli({calculation->name, "--help"}).out)
                    .find("[" + option_names(option) + "]"),
                std::string::npos)
          << option.name;
    }
  }
}

TEST(CommandLine, HelpOfACalculationShowsItsEntries) {
  const CliRun run = run_cli({"coil", "--help"});
  EXPECT_EQ(run.status, 0);
  // Cuts the output before the second usage form, whose seven blanks line it up with the text
  // after "usage: ". The continuation line is indented by eight, so the cut does not fall there.
  EXPECT_EQ(run.out.substr(0, run.out.find("\n       quorbel")),
            "usage: quorbel coil DIAMETER LENGTH TURNS [--json] [--csv] [--metres] [--si]\n"
            "        [--quiet]");
}

// The turns for an inductance come from the coil's formula, so a short coil reads low
// there too, by the same figure; a coil of 0.4 x its diameter has no note.
TEST(CommandLine, CoilTurnsCarriesTheShortCoilNoteOfTheCoil) {
  // Inductance 10, diameter 2, length 0.2. Solving the coil's formula gives turns² = 10 x (36 + 8)
  // / 4 = 110, so 10.49 turns, and the whole number that reaches the inductance is 11.
  const CliRun turns = run_cli({"coil-turns", "10", "2", "0.2"});
  EXPECT_EQ(turns.status, 0);
  EXPECT_NE(turns.out.find("whole turns\t11\t"), std::string::npos) << turns.out;
  // The same coil calculated forwards with those 11 turns. Its length / diameter is 0.1 as well,
  // so the percentage in the note has to agree.
  const std::string coil_note = run_cli({"coil", "2", "0.2", "11"}).err;
  // Must hold before the cut below: "quorbel: coil: " is 15 characters, and what follows is
  // compared word for word behind the other calculation's name.
  ASSERT_TRUE(coil_note.starts_with("quorbel: coil: the formula reads low here: ")) << coil_note;
  EXPECT_EQ(turns.err, "quorbel: coil-turns: " + coil_note.substr(15));
  EXPECT_EQ(run_cli({"coil-turns", "10", "2", "0.8"}).err, "");
  EXPECT_EQ(run_cli({"coil-turns", "10", "2", "0.2", "--quiet"}).err, "");
}

// The labels of the inputs in a JSON answer, in order.
std::vector<std::string> input_labels(const std::string& json) {
  std::vector<std::string> labels;
  // The results have labels too, so the search stops where the list of inputs closes.
  const std::size_t end = json.find("],\"results\"");
  // A search that finds nothing returns the largest position, which is not below end, so the loop
  // finishes then as well.
  for (std::size_t at = json.find("{\"label\":\""); at < end;
       at = json.find("{\"label\":\"", at + 1)) {
    // 10 is the length of the searched text {"label":", so start is the label's first character.
    // The label runs to the next quotation mark, which assumes that it holds no escaped one.
    const std::size_t start = at + 10;
    labels.push_back(json.substr(start, json.find('"', start) - start));
  }
  return labels;
}

// On 5 and 6 bands the third band is a digit and the fourth the multiplier; the band
// after the multiplier is the tolerance, and a column left out keeps its own label.
TEST(CommandLine, TheBandLabelsSayWhatEachBandIsForTheCountGiven) {
  struct Case {
    std::vector<std::string_view> bands;
    std::vector<std::string> labels;
    // The CSV header has six band columns whatever the count given; unused ones keep a numbered
    // label. With four bands, the fourth reads "tolerance band" and the last two stay "fifth band"
    // and "sixth band". The closing comma shows that more columns follow.
    std::string csv_entry_columns;
  };
  const Case cases[] = {
      {{"brown", "black", "red"},
       {"first band", "second band", "multiplier band"},
       "first band,second band,multiplier band,fourth band,fifth band,sixth band,"},
      {{"brown", "black", "red", "gold"},
       {"first band", "second band", "multiplier band", "tolerance band"},
       "first band,second band,multiplier band,tolerance band,fifth band,sixth band,"},
      {{"brown", "black", "black", "red", "brown"},
       {"first band", "second band", "third band", "multiplier band", "tolerance band"},
       "first band,second band,third band,multiplier band,tolerance band,sixth band,"},
      {{"brown", "black", "black", "silver", "brown", "red"},
       {"first band", "second band", "third band", "multiplier band", "tolerance band",
        "temperature coefficient band"},
       "first band,second band,third band,multiplier band,tolerance band,"
       "temperature coefficient band,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bands.size()) + " bands");
    std::vector<std::string_view> args{"ohms"};
    args.insert(args.end(), c.bands.begin(), c.bands.end());
    // Added last on purpose: the CSV run below replaces this one argument and keeps the same
    // bands.
    args.push_back("--json");
    const CliRun json = run_cli(args);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(input_labels(json.out), c.labels) << json.out;
    args.back() = "--csv";
    EXPECT_TRUE(run_cli(args).out.starts_with(c.csv_entry_columns));
  }
  // A table's header names the bands as its first line has them; an empty table has the
  // labels of no count.
  EXPECT_TRUE(run_cli({"ohms", "-", "--csv"}, "# bands\nbrown black black red brown\nred red red\n")
                  .out.starts_with("first band,second band,third band,multiplier band,tolerance "
                                   "band,sixth band,"));
  // Without a line to count bands from, the header is still written, and begins like that of three
  // bands.
  EXPECT_TRUE(run_cli({"ohms", "-", "--csv"}, "")
                  .out.starts_with("first band,second band,multiplier band,fourth band,"));
  const std::string help = unwrapped(run_cli({"ohms", "--help"}).out);
  // The help is written before any band is given, so each label names its meaning for every count.
  // Gray stands among the third band's colours because it is a digit on 5 or 6 bands, although it
  // is refused as a multiplier on three.
  for (const char* line :
       {"  BAND\tmultiplier band (3 or 4 bands) or third digit band (5 or 6), one of: black "
        "brown red orange yellow green blue violet gray white gold silver pink\n",
        "  BAND\ttolerance band (4 bands) or multiplier band (5 or 6), one of: ",
        "  BAND\ttemperature coefficient band (6 bands), one of: "}) {
    EXPECT_NE(help.find(line), std::string::npos) << line << help;
  }
}

TEST(CommandLine, MetresConvertTheStoredLengthsThenRound) {
  // The conversion starts from the unrounded feet: 994 / 7.15 x 0.3048 = 42.3736, shown as 42.37.
  EXPECT_EQ(run_cli({"antenna", "7.15", "--metres"}).out,
            "full wave\t42.37\tm\n"
            "3/4 wave\t31.78\tm\n"
            "1/2 wave\t21.19\tm\n"
            "1/4 wave\t10.59\tm\n"
            "1/10 wave\t4.24\tm\n"
            "dipole leg\t9.98\tm\n"
            "radial\t10.23\tm\n");
  // Shown as 136.04 ft, stored as 136.0401; 136.04 x 0.3048 would give 41.46.
  const auto coax = tab_fields(run_cli({"coax", "1.37", "--metres"}).out);
  ASSERT_EQ(coax.size(), 16u);
  EXPECT_EQ(tab_fields(run_cli({"coax", "1.37"}).out)[3][1], "136.04");
  // 136.0401 x 0.3048 = 41.46502, just above the tie, so it shows as 41.47; converting after
  // rounding would lose that last step.
  EXPECT_EQ(coax[3], (std::vector<std::string>{"RG8X quarter wave", "41.47", "m"}));
  // A length typed with its unit keeps it; a bare one is in metres (the coil's in mm).
  EXPECT_EQ(run_cli({"horizon", "50ft", "--metres"}).out,
            "maximum horizontal distance\t16.07\tkm\n");
  // A typed unit outranks the option's default, so 1in stays an inch and the answer equals that of
  // coil 1 2 20 without the option.
  EXPECT_EQ(run_cli({"coil", "1in", "2in", "20", "--metres"}).out, "inductance\t4.08\tuH\n");
  // Bare lengths are millimetres here: 25.4 is 1 inch and 50.8 is 2 inches, which gives the same
  // 4.08. Inductance has no metric counterpart, so its unit stays uH.
  EXPECT_EQ(run_cli({"coil", "25.4", "50.8", "20", "--metres"}).out, "inductance\t4.08\tuH\n");
  // With no length among its entries or results, the calculation accepts the option and answers as
  // without it.
  EXPECT_EQ(run_cli({"efficiency", "80", "100", "--metres"}).out, "efficiency\t80\t%\n");
}

}  // namespace
}  // namespace quorbel::cli
