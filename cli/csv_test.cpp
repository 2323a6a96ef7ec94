// CSV answers read back with a strict RFC 4180 reader.

#include "cli/csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/testkit/cli_test_kit.h"

namespace quorbel::cli {
namespace {

using testing::CliRun;
using testing::run_cli;
using Records = std::vector<std::vector<std::string>>;

// Records of CRLF-ended lines; quoted fields may hold commas, quotes (doubled) and line
// ends. Nothing when the text is not strict CSV.
std::optional<Records> read_csv(std::string_view text) {
  // One index walks the text, and each turn of the outer loop reads one field; the record grows
  // until a CRLF moves it into the list. Empty text gives an empty list rather than nullopt, so
  // callers check the size before they index.
  Records records;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      // The loop has no end condition of its own: running out of text in here means the quote was
      // never closed.
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') {
          // Two quotes in a row add one and are both passed, so "a""b" reads as a"b; a quote on
          // its own closes the field.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    }
    while (i < text.size() && text[i] != ',' && text[i] != '\r') {
      if (text[i] == '"' || text[i] == '\n') return std::nullopt;
      field += text[i++];
    }
    if (i >= text.size()) return std::nullopt;  // every record ends with CRLF
    record.push_back(std::move(field));
    // A moved-from string has an unspecified value, so it is cleared before the next field is
    // appended to it.
    field.clear();
    if (text[i] == ',') {
      ++i;
      continue;
    }
    // When the CR is the last character, substr gives that one character, which differs from CRLF
    // and is refused as well.
    if (text.substr(i, 2) != "\r\n") return std::nullopt;
    i += 2;
    records.push_back(std::move(record));
    record.clear();
  }
  return records;
}

TEST(Csv, OneHeaderAndOneRowForEveryLineInOrder) {
  const CliRun run = run_cli({"antenna", "-", "--csv"}, "3.5\n\nx\n# a comment\n7\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorbel: line 3: antenna MHZ 'x': not a number\n");
  const auto records = read_csv(run.out);
  ASSERT_TRUE(records) << run.out;
  ASSERT_EQ(records->size(), 4u);
  EXPECT_EQ((*records)[0],
            (std::vector<std::string>{"mhz", "full wave (ft)", "3/4 wave (ft)", "1/2 wave (ft)",
                                      "1/4 wave (ft)", "1/10 wave (ft)", "dipole leg (ft)",
                                      "radial (ft)", "error"}));
  EXPECT_EQ((*records)[1], (std::vector<std::string>{"3.5", "284", "213", "142", "71", "28.4",
                                                     "66.86", "68.57", ""}));
  EXPECT_EQ((*records)[2], (std::vector<std::string>{"x", "", "", "", "", "", "", "",
                                                     "antenna MHZ 'x': not a number"}));
  EXPECT_EQ((*records)[3][0], "7");
  // Column 6 is the dipole leg: twice the frequency of the first row halves its 66.86 to 33.43.
  EXPECT_EQ((*records)[3][6], "33.43");
}

// Each row must be as wide as its header, with empty cells for missing results and the reason in
// the last column. Comparing whole records catches a value that slips into a neighbouring column.
TEST(Csv, FieldsWithCommasAndEveryKindOfFailureKeepTheirColumns) {
  struct Case {
    std::vector<std::string_view> args;
    std::string input;
    std::vector<std::string> header;
    Records rows;
  };
  // Yellow, violet, green is 47 with five zeros, 4700000, and 20 % either way gives 3760000 and
  // 5640000. With three entries for two columns, the surplus shares the last entry column as "2
  // 3". The line one byte over the limit leaves its entry cell empty, so the long text is not
  // echoed.
  const Case cases[] = {
      {{"ohms", "-", "--csv"},
       "yellow violet green\nred red gray\n",
       {"first band", "second band", "multiplier band", "fourth band", "fifth band", "sixth band",
        "resistor value (ohm)", "tolerance (%)", "lowest value (ohm)", "highest value (ohm)",
        "temperature coefficient (ppm/K)", "error"},
       {{"yellow", "violet", "green", "", "", "", "4700000", "20", "3760000", "5640000", "", ""},
        {"red", "red", "gray", "", "", "", "", "", "", "", "",
         "ohms BAND 'gray': not a multiplier colour (BLACK to VIOLET)"}}},
      {{"current", "-", "--csv"},
       "5 0\n1\n1 2 3\n",
       {"volts", "ohms", "current (A)", "error"},
       {{"5", "0", "", "Division by zero"},
        {"1", "", "", "current takes 2 entries (VOLTS OHMS), not 1"},
        {"1", "2 3", "", "current takes 2 entries (VOLTS OHMS), not 3"}}},
      {{"colors", "-", "--csv"},
       "\"47\"\"\"\n" + std::string(LineReader::kLongest + 1, '1') + "\n",
       {"ohms", "first band", "second band", "third band", "multiplier band", "tolerance band",
        "temperature coefficient band", "smallest E-series", "error"},
       {{"\"47\"\"\"", "", "", "", "", "", "", "",
         "colors OHMS '\"47\"\"\"': not one entry (a comma, or text after a closing quote)"},
        {"", "", "", "", "", "", "", "", "longer than 4096 bytes"}}},
      {{"horizon", "50ft", "--csv", "--metres"},
       "",
       {"feet", "maximum horizontal distance (km)", "error"},
       {{"50ft", "16.07", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args[0]));
    const CliRun run = run_cli(c.args, c.input);
    const auto records = read_csv(run.out);
    ASSERT_TRUE(records) << run.out;
    // The expected rows leave out the header, hence the one more. As an ASSERT it leaves the test
    // before the loop below could index past the end.
    ASSERT_EQ(records->size(), c.rows.size() + 1) << run.out;
    EXPECT_EQ((*records)[0], c.header);
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ((*records)[i + 1], c.rows[i]);
  }
}

// A CR or an LF alone is enough for quotes, not just the pair. Empty text stays empty, without a
// pair of quotes.
TEST(Csv, AFieldIsQuotedOnlyWhereItMustBe) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"x\"", "\"say \"\"x\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& [text, field] : cases) {
    std::string out;
    append_csv_field(out, text);
    EXPECT_EQ(out, field) << text;
  }
}

// The tab case gets only the apostrophe, while the CR case gets quotes as well, since a tab does
// not call for quoting. "-" and "-." fail as numbers for want of a digit, "-1e" for want of an
// exponent. In "a=b" the sign is not in front, so nothing is added.
TEST(Csv, ACellThatASpreadsheetWouldRunGetsAnApostrophe) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"=1+1", "'=1+1"},
      {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"+5", "'+5"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"-2+3", "'-2+3"},
      {"-R47", "'-R47"},
      {"-", "'-"},
      {"-.", "'-."},
      {"-1e", "'-1e"},
      // Numbers stay numbers.
      {"-5", "-5"},
      {"-0.68", "-0.68"},
      {"-.25", "-.25"},
      {"-1.234568E+07", "-1.234568E+07"},
      {"-1.5E-07", "-1.5E-07"},
      {"a=b", "a=b"},
  };
  for (const auto& [text, field] : cases) {
    std::string out;
    append_csv_field(out, text);
    EXPECT_EQ(out, field) << text;
  }
}

TEST(Csv, EntryCellsAreSafeAndShowWhatTheReasonShows) {
  // The last literal is split after \xae because a hex escape takes every hex digit that follows,
  // and the 5 and 1 of 51.7 would join it.
  const CliRun run = run_cli({"antenna", "-", "--csv"},
                             "=1+1\n@A1\n\x1b[31m\n7\xff\n\xe2\x80\xae"
                             "51.7\n-5\n");
  const auto records = read_csv(run.out);
  ASSERT_TRUE(records) << run.out;
  ASSERT_EQ(records->size(), 7u);
  struct Row {
    std::string cell;
    std::string reason;
  };
  // The three bytes of the one UTF-8 character before 51.7 become a single question mark. The
  // apostrophe shows only in the cell: the reason begins with "antenna", so its own field needs
  // none. -5 is a plain number and stays bare, though the calculation refuses it.
  const std::vector<Row> rows = {
      {"'=1+1", "antenna MHZ '=1+1': not a number"},
      {"'@A1", "antenna MHZ '@A1': not a number"},
      {"?[31m", "antenna MHZ '?[31m': not a number"},
      {"7?", "antenna MHZ '7?': not a number"},
      {"?51.7", "antenna MHZ '?51.7': not a number"},
      {"-5", "antenna MHZ '-5': must be greater than 0"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ((*records)[i + 1].front(), rows[i].cell);
    EXPECT_EQ((*records)[i + 1].back(), rows[i].reason);
  }
}

}  // namespace
}  // namespace quorbel::cli
