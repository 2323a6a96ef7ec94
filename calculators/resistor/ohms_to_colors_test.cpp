/*
 * Checks the resistance-to-colours calculator at two levels. Tables of entries go straight to
 * ohms_to_bands, and its outcome is turned into the text a user would read; a few scripted runs
 * type keys into ohms_to_colors and compare the rows, the cursor and the drawn resistors that come
 * out. Both levels share the literal texts below, so a changed wording fails here even where the
 * logic still holds.
 */
#include "calculators/resistor/ohms_to_colors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::joined;
using testing::result_rows;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;

const std::string kTitle = "                         RESISTOR COLOR CODES";
const std::string kRule = "                    ------------------------------";
// Ends in the blank after the question mark, so an entry appended to it gives the row as it stands
// on the screen.
const std::string kPromptRow = "THE RESISTANCE YOU WANT IN OHMS? ";
const std::string kBelowTenOhms = "CANNOT PROCESS VALUE LESS THAN 10 OHMS";
const std::string kDigitsOnly = "ENTER THE VALUE IN WHOLE OHMS, DIGITS ONLY";
const std::string kTooLarge = "VALUE TOO LARGE FOR THREE BANDS (1,000,000,000 OHMS OR MORE)";

// The slash belongs to the colour before it and a blank follows, as in YELLOW/ VIOLET/ RED. The
// golden case spells its line out in full, which keeps one check independent of this helper.
std::string bands(const std::string& band1, const std::string& band2, const std::string& band3) {
  return "THE RESISTOR COLOR BANDS ARE: " + band1 + "/ " + band2 + "/ " + band3;
}

// The band path has one empty row more above its line than the message path.
TEST(OhmsToColors, GoldenScreensOfTheBandAndTheMessagePath) {
  struct GoldenCase {
    const char* name;
    const char* entry;
    // Empty rows between the entry row and the line that answers it.
    int empty_above;
    const char* line;
    // Follows from empty_above: the prompt is on row 6, so three empty rows put the band line on
    // row 10, an empty row and the two choices fill rows 11 to 13, and the cursor waits on row 14.
    int cursor_row;
  };
  const GoldenCase cases[] = {
      {"band path", "4700", 3, "THE RESISTOR COLOR BANDS ARE: YELLOW/ VIOLET/ RED", 14},
      {"message path", "5", 2, "CANNOT PROCESS VALUE LESS THAN 10 OHMS", 13},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = run_screens(Script().type(c.entry).type("\r"), ohms_to_colors);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        screen_text(result),
        screen_rows(joined(joined(testing::entry_rows_above(kTitle, kRule), {kPromptRow + c.entry}),
                           result_rows(c.empty_above, c.line))));
    EXPECT_EQ(result.cursor_row, c.cursor_row);
    EXPECT_EQ(result.cursor_column, 1);
  }
}

// A page beside the screen draws the resistor of a band result, and of no message.
TEST(OhmsToColors, NamesTheResistorOfABandResultOnly) {
  // N at the choice after a result starts the next entry. Of the four entries, 5 is too short and
  // 1000000000 too long, so 4700 and 82 alone leave a resistor, in the order typed. Nothing
  // follows the two digits of 82, which makes its third band BLACK.
  const auto result = run_screens(Script().type("4700\rN5\rN1000000000\rN82\r"), ohms_to_colors);
  EXPECT_EQ(result.resistors, (std::vector<std::string>{"YELLOW VIOLET RED", "GRAY RED BLACK"}));
}

// What the screen tells for an entry: the band line, or the message instead.
std::string told(const ColorBands& found) {
  // The colours are read only when the outcome is bands; another outcome is told by its message
  // alone.
  if (found.outcome != BandsOutcome::bands) return std::string(message_of(found.outcome));
  return bands(found.first, found.second, found.multiplier);
}

struct EntryCase {
  const char* name;
  std::string entry;  // as prompt_text gives it
  std::string told;
};

void expect_entry_cases(const std::vector<EntryCase>& cases) {
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(told(ohms_to_bands(c.entry)), c.told);
    // Bounds the expected text, which the check above ties to the real one, at 79 characters.
    EXPECT_LT(c.told.size(), 80u);
  }
}

TEST(OhmsToColors, EntriesGiveTheirBandsOrTheShortEntryMessage) {
  expect_entry_cases({
      {"4700", "4700", bands("YELLOW", "VIOLET", "RED")},
      {"47", "47", bands("YELLOW", "VIOLET", "BLACK")},
      {"100000", "100000", bands("BROWN", "BLACK", "YELLOW")},
      {"nine characters", "470000000", bands("YELLOW", "VIOLET", "VIOLET")},
      {"third digit dropped", "4750", bands("YELLOW", "VIOLET", "RED")},
      {"third character only counted", "47X", bands("YELLOW", "VIOLET", "BROWN")},
      {"leading zero", "047", bands("BLACK", "YELLOW", "BROWN")},
      {"00 is no way back", "00", bands("BLACK", "BLACK", "BLACK")},
      {"digits, then a point", "47.5", bands("YELLOW", "VIOLET", "RED")},
      {"one digit", "5", kBelowTenOhms},
      {"empty entry", "", kBelowTenOhms},
      {"one letter", "A", kBelowTenOhms},
  });
}

// Pins the order of the checks: the first two characters must be digits before the length counts,
// so ABCDEFGHIJKL is told about digits although it is also too long. The limit is on characters:
// nine still have bands, ten do not, and the point in 47000000.0 counts as one of its ten.
TEST(OhmsToColors, EntriesThatThreeBandsCannotShowGetAMessageInTheBandRow) {
  expect_entry_cases({
      {"ten digits", "1000000000", kTooLarge},
      {"forty digits", std::string(40, '9'), kTooLarge},
      {"ten characters after two digits", "47000000.0", kTooLarge},
      {"point second", "4.7", kDigitsOnly},
      {"minus sign", "-47", kDigitsOnly},
      {"letter first", "A1", kDigitsOnly},
      {"letter second", "1K", kDigitsOnly},
      {"blank first", " 47", kDigitsOnly},
      {"comma second", "4,700", kDigitsOnly},
      {"long entry not starting with digits", "ABCDEFGHIJKL", kDigitsOnly},
      {"point second in a long entry", "4.7000000000", kDigitsOnly},
  });
}

// The screen reads its entry with prompt_text: blanks around go, quotes keep them.
TEST(OhmsToColors, EntryAsPromptTextGivesIt) {
  struct Case {
    const char* typed;
    std::string told;
  };
  const Case cases[] = {
      {"  4700  \r", bands("YELLOW", "VIOLET", "RED")},
      {"   \r", kBelowTenOhms},
      {"\" 47\"\r", kDigitsOnly},
      {"\"4,700\"\r", kDigitsOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto result = run_screens(Script().type(c.typed), ohms_to_colors);
    // The line ends on both sides make the match a whole row, not a part of one.
    EXPECT_NE(screen_text(result).find("\n" + c.told + "\n"), std::string::npos);
  }
}

// The prompt itself turns the unquoted comma away, so 4,700 never gets the digits-only message
// that its quoted form gets. The refusal and the second prompt take three rows, which moves the
// band line from row 10 to row 13.
TEST(OhmsToColors, UnquotedCommaIsRefusedAndAskedAgain) {
  const auto result = run_screens(Script().type("4,700\r4700\r"), ohms_to_colors);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 6, 16), (std::vector<std::string>{
                                     "THE RESISTANCE YOU WANT IN OHMS? 4,700",
                                     "",
                                     "Redo from start",
                                     "THE RESISTANCE YOU WANT IN OHMS? 4700",
                                     "",
                                     "",
                                     "",
                                     bands("YELLOW", "VIOLET", "RED"),
                                     "",
                                     "N - TRY AGAIN",
                                     "M - MAIN MENU",
                                 }));
}

}  // namespace
}  // namespace quorbel
