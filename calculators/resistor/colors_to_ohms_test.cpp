/*
 * Checks the three-band calculation on two levels. Tables of cases call bands_to_ohms directly and
 * compare the text that told picks, while other tests type a script into colors_to_ohms through
 * run_screens and compare rows, cursor or the resistors drawn. The expected wording is spelled out
 * again in the helpers, so a change of the screen's texts must be made here too.
 */
#include "calculators/resistor/colors_to_ohms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::joined;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;

const std::string kTitle = "                         RESISTOR COLOR CODES";
const std::string kRule = "                    ------------------------------";
const std::string kNotMultiplier = "GRAY AND WHITE ARE NOT MULTIPLIER COLORS HERE";

std::string value(const std::string& ohms) {
  return "THE RESISTOR VALUE IS: " + ohms + " OHMS";
}

// An entry with a lower-case letter is told the case rule; any other the colour names.
std::string not_upper_case(const std::string& shown) {
  return "UNKNOWN COLOR \"" + shown + "\": COLORS MUST BE ENTERED IN UPPER CASE";
}
std::string unknown(const std::string& shown) {
  return "UNKNOWN COLOR \"" + shown + "\": USE THE DIGIT COLORS, BLACK TO WHITE";
}

// Rows 11 to 17: three empty rows, the value line or its message, the try-again choice.
std::vector<std::string> result_rows(const std::string& line) {
  // The 3 matches kRowsAboveValue of the screen and must follow it.
  return testing::result_rows(3, line);
}

TEST(ColorsToOhms, GoldenScreenOfOneTry) {
  const auto result = run_screens(Script().type("YELLOW\rVIOLET\rRED\r"), colors_to_ohms);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result), screen_rows(joined(
                                     {
                                         kTitle,
                                         kRule,
                                         "0 for MAIN MENU",
                                         "",
                                         "COLORS MUST BE ENTERED IN UPPER CASE",
                                         "",
                                         "",
                                         "ENTER THE COLOR OF THE FIRST BAND ? YELLOW",
                                         "ENTER THE COLOR OF THE SECOND BAND? VIOLET",
                                         "ENTER THE COLOR OF THE THIRD BAND ? RED",
                                     },
                                     result_rows("THE RESISTOR VALUE IS: 4700 OHMS"))));
  // Ten rows up to the last prompt and seven result rows make 17, so the cursor waits at the start
  // of row 18.
  EXPECT_EQ(result.cursor_row, 18);
  EXPECT_EQ(result.cursor_column, 1);
}

struct BandsCase {
  const char* name;
  std::string first, second, third;  // as typed, without Enter
  std::string shown;
};

// What the screen tells for three entries: the value line, or the message instead.
std::string told(const ResistorValue& found) {
  // Makes the same choice as colors_to_ohms, so the tables of cases need no console.
  return found.message.empty() ? value(found.ohms()) : found.message;
}

void expect_bands_cases(const std::vector<BandsCase>& cases) {
  for (const BandsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(told(bands_to_ohms(c.first, c.second, c.third)), c.shown);
  }
}

// A page beside the screen draws the resistor of a value shown, and of no message.
TEST(ColorsToOhms, NamesTheResistorOfAValueShownOnly) {
  // N answers the try-again choice as a single key without Enter and starts the next try. RED RED
  // WHITE ends in a message, so only the first and third tries leave a resistor.
  const auto result =
      run_screens(Script().type("YELLOW\rVIOLET\rRED\rNRED\rRED\rWHITE\rNBROWN\rBLACK\rGREEN\r"),
                  colors_to_ohms);
  EXPECT_EQ(result.resistors, (std::vector<std::string>{"YELLOW VIOLET RED", "BROWN BLACK GREEN"}));
}

TEST(ColorsToOhms, ColorsGiveTheValueText) {
  // The value is joined text and is not regrouped: GREEN puts "00,000" after 47, which gives
  // 4700,000. BLACK as multiplier adds nothing, so three BLACK bands read 00.
  expect_bands_cases({
      {"hundreds", "YELLOW", "VIOLET", "RED", value("4700")},
      {"thousands", "BROWN", "BLACK", "ORANGE", value("10,000")},
      {"hundred", "BROWN", "BLACK", "BROWN", value("100")},
      {"black adds nothing", "RED", "RED", "BLACK", value("22")},
      {"brown", "YELLOW", "VIOLET", "BROWN", value("470")},
      {"yellow", "YELLOW", "VIOLET", "YELLOW", value("470,000")},
      {"green keeps its separator", "YELLOW", "VIOLET", "GREEN", value("4700,000")},
      {"blue", "BROWN", "BLACK", "BLUE", value("10,000,000")},
      {"violet", "ORANGE", "ORANGE", "VIOLET", value("330,000,000")},
      {"zero first digit", "BLACK", "BLACK", "BLACK", value("00")},
      {"gray and white as digits", "GRAY", "WHITE", "BLACK", value("89")},
  });
}

TEST(ColorsToOhms, EntriesThatAreNotUnderstoodAreNamed) {
  // Names are compared exactly, so GREY is unknown here although the command line takes it as
  // GRAY. The case rule goes by the letters alone: gold is told about its case, though GOLD is no
  // digit colour either. Blanks count, as a direct call does not pass through prompt_text.
  expect_bands_cases({
      {"lower case first", "red", "RED", "BLACK", not_upper_case("red")},
      {"mixed case second", "RED", "Red", "BLACK", not_upper_case("Red")},
      {"misspelt third", "RED", "RED", "GREY", unknown("GREY")},
      {"misspelt upper case", "YELOW", "RED", "RED", unknown("YELOW")},
      {"lower-case gray third", "RED", "RED", "gray", not_upper_case("gray")},
      {"lower-case unlisted name", "RED", "gold", "RED", not_upper_case("gold")},
      {"one lower-case letter", "SILVEr", "RED", "RED", not_upper_case("SILVEr")},
      {"unlisted name", "GOLD", "RED", "RED", unknown("GOLD")},
      {"unlisted third", "RED", "RED", "SILVER", unknown("SILVER")},
      {"zero as second entry", "RED", "0", "BLACK", unknown("0")},
      {"zero as third entry", "RED", "RED", "0", unknown("0")},
      {"empty first entry", "", "RED", "BLACK", unknown("")},
      {"blanks kept", " RED ", "RED", "BLACK", unknown(" RED ")},
      {"first of several is named", "red", "violet", "black", not_upper_case("red")},
      {"long entry shortened", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "RED", "RED",
       unknown("ABCDEFGHIJKLMNOPQRST...")},
      {"twenty characters kept whole", "ABCDEFGHIJKLMNOPQRST", "RED", "RED",
       unknown("ABCDEFGHIJKLMNOPQRST")},
      {"quote and control character", "RE\"D\x01", "RED", "RED", unknown("RE?D?")},
      {"lower-case control character", "re\x01", "RED", "RED", not_upper_case("re?")},
  });
}

// The screen reads its entries with prompt_text: blanks around go, quotes keep them.
TEST(ColorsToOhms, EntriesAsPromptTextGivesThem) {
  const auto around = run_screens(Script().type("  RED  \r  RED  \r  RED  \r"), colors_to_ohms);
  EXPECT_EQ(rows(around, 11, 17), result_rows(value("2200")));
  // The typed quotes keep the blanks, and " RED " with blanks matches no colour name.
  const auto quoted = run_screens(Script().type("\" RED \"\rRED\rBLACK\r"), colors_to_ohms);
  EXPECT_EQ(rows(quoted, 11, 17), result_rows(unknown(" RED ")));
}

TEST(ColorsToOhms, LongestEntryIsNamedWithinOneRow) {
  // 255 characters echoed behind the prompt take four rows, so the result lies lower.
  const std::string longest = "X" + std::string(254, '"');
  const auto result = run_screens(Script().type(longest + "\rRED\rRED\r"), colors_to_ohms);
  EXPECT_EQ(result.status, 0);
  // Twenty characters are kept: the X and 19 of the quotes, each shown as a question mark.
  const std::string message = unknown("X" + std::string(19, '?') + "...");
  // Three rows below the usual 11 to 17, as the first prompt takes four rows instead of one.
  EXPECT_EQ(rows(result, 14, 20), result_rows(message));
  // 15 characters before the entry, 20 of it, 3 dots, 3 after it and 36 for the rule.
  EXPECT_EQ(message.size(), 77u);
  const std::string lower = "x" + std::string(254, '"');
  const auto lower_result = run_screens(Script().type(lower + "\rRED\rRED\r"), colors_to_ohms);
  // The index counts from 0, so this is row 17, below the three empty rows 14 to 16.
  EXPECT_EQ(lower_result.rows[16], not_upper_case("x" + std::string(19, '?') + "..."));
}

TEST(ColorsToOhms, GrayAndWhiteAreNoMultipliers) {
  // In the last case two bands are wrong; the first is reported because message_instead_of_value
  // checks the bands in order.
  expect_bands_cases({
      {"gray", "BROWN", "BLACK", "GRAY", kNotMultiplier},
      {"white", "RED", "RED", "WHITE", kNotMultiplier},
      {"an unknown first band is told first", "brown", "BLACK", "GRAY", not_upper_case("brown")},
  });
}

TEST(ColorsToOhms, EntryAsShown) {
  struct ShownCase {
    std::string entry;
    std::string shown;
  };
  // Lengths 20 and 21 lie on either side of the cut, and \x7f comes just after '~', the last
  // character kept. The literal is split there because the f that follows would be read as part of
  // the hex escape. The explicit length 2 keeps the leading \0 from ending the string.
  const ShownCase cases[] = {
      {"", ""},
      {"red", "red"},
      {std::string(20, 'x'), std::string(20, 'x')},
      {std::string(21, 'x'), std::string(20, 'x') + "..."},
      {std::string(255, 'x'), std::string(20, 'x') + "..."},
      {"a\tb\rc\nd\"e\x7f"
       "f\xe9"
       "g",
       "a?b?c?d?e?f?g"},
      {std::string("\0\x1b", 2), "??"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(entry_as_shown(c.entry), c.shown);
  }
}

TEST(ColorsToOhms, UnquotedCommaIsRefusedAndAskedAgain) {
  // The prompt itself refuses the first line, so it never reaches bands_to_ohms and the RED typed
  // next becomes the first band.
  const auto result = run_screens(Script().type("RED, GREEN\rRED\rRED\rBROWN\r"), colors_to_ohms);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 8, 13), (std::vector<std::string>{
                                     "ENTER THE COLOR OF THE FIRST BAND ? RED, GREEN",
                                     "",
                                     "Redo from start",
                                     "ENTER THE COLOR OF THE FIRST BAND ? RED",
                                     "ENTER THE COLOR OF THE SECOND BAND? RED",
                                     "ENTER THE COLOR OF THE THIRD BAND ? BROWN",
                                 }));
  // The repeated prompt moves the third one to row 13, so the value lies on row 17, index 16: 22
  // followed by BROWN's single zero.
  EXPECT_EQ(result.rows[16], value("220"));
}

}  // namespace
}  // namespace quorbel
