/*
 * Feeds scripted keys to the line editor and checks the line, the bells, the cursor and the text
 * left on the output. The first two tests run a LineEditor directly to see its outcome; the others
 * go through a Console, where a break or the end of the input surfaces as a ProgramEnd exception.
 * A RecordingDisplay stands for the screen and a StringSink behind a StreamOutput for redirected
 * output. Reading uses up the keys, so every run builds its own ScriptedKeys, and a pause in a
 * script separates typed-ahead groups.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/stream_output.h"
#include "console/testkit/console_fakes.h"

namespace quorbel {
namespace {

using testing::RecordingDisplay;
using testing::Script;
using testing::ScriptedKeys;
using testing::StringSink;

// What a finished entry leaves behind: the line, how often the bell rang, and the cursor's place,
// counted from 1.
struct Edited {
  std::string line;
  int bells = 0;
  int row = 0;
  int column = 0;
};

// Edits one line behind `prompt` on a fresh screen.
Edited edit(const Script& script, std::string_view prompt = "") {
  // The flag says that the keyboard is a terminal; with false, running out of keys means the end
  // of redirected input.
  ScriptedKeys keys(script, true);
  RecordingDisplay display;
  Console console(keys, display);
  console.print_text(prompt, Ending::stay);
  Edited result;
  result.line = console.edit_line();
  result.bells = display.bells;
  result.row = display.model().row();
  result.column = display.model().column();
  return result;
}

// Keeps the low five bits, which is how Ctrl turns a letter into a control character: 'C' is 0x43
// and gives 3, 'T' is 0x54 and gives 20.
Key ctrl(char letter) {
  return char_key(static_cast<std::uint8_t>(letter & 0x1F));
}

// How an entry ends, told by the editor itself: nothing is reported and nothing
// ends the program here; the same keys give the same outcome on either output, and
// the stream shows what was typed once, as the entry ends.
TEST(LineEditor, OutcomeOfAnEntry) {
  using Kind = EditOutcome::Kind;
  // One script with the outcome expected on both the screen and the stream.
  struct Case {
    const char* name;
    Script script;
    bool keyboard_is_terminal;
    Kind kind;
    std::string line;
  };
  // Text typed after a break must not reach the line, and a break keeps what was typed before it.
  // Enter takes the whole line even when the cursor stands inside it, as after the Left in the
  // first case.
  const Case cases[] = {
      {"Enter gives the line", Script().type("12").scan(scan::left).type("\r"), true, Kind::line,
       "12"},
      {"an empty line", Script().type("\r"), true, Kind::line, ""},
      {"Ctrl-C", Script().type("7.1").key(ctrl('C')).type("ignored"), true, Kind::brk, "7.1"},
      {"Ctrl-Break", Script().type("7.1").brk().type("ignored"), true, Kind::brk, "7.1"},
      {"a break behind a typed-ahead group", Script().type("abc").brk(), true, Kind::brk, "abc"},
      {"the end of redirected input", Script().type("12"), false, Kind::end_of_input, "12"},
      {"the end before any key", Script(), false, Kind::end_of_input, ""},
      {"Ctrl-C from redirected input", Script().type("5\x03"), false, Kind::brk, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeys screen_keys(c.script, c.keyboard_is_terminal);
    RecordingDisplay screen;
    const EditOutcome on_screen = LineEditor(screen_keys, screen).run();
    EXPECT_EQ(on_screen.kind, c.kind);
    EXPECT_EQ(on_screen.line, c.line);
    // The blank behind the line shows that neither the ignored keys nor a break message was drawn.
    EXPECT_EQ(screen.model().row_text(1).substr(0, c.line.size() + 1), c.line + " ");

    // The first run has used up its keys, so the script is loaded again.
    ScriptedKeys stream_keys(c.script, c.keyboard_is_terminal);
    StringSink sink;
    StreamOutput stream(sink);
    const EditOutcome on_stream = LineEditor(stream_keys, stream).run();
    EXPECT_EQ(on_stream.kind, c.kind);
    EXPECT_EQ(on_stream.line, c.line);
    // An exact match: no line end follows the text, and no editing step shows up in between.
    EXPECT_EQ(sink.text, c.line);
  }
}

// Typed-ahead text may hold more than one answer. The editor has to stop at Enter and leave the
// "2" for the next reader.
TEST(LineEditor, KeysAfterTheOutcomeStayForTheCaller) {
  ScriptedKeys keys(Script().type("1\r2"), true);
  RecordingDisplay screen;
  EXPECT_EQ(LineEditor(keys, screen).run().line, "1");
  EXPECT_TRUE(keys.key_waiting());
}

// One row of the key table: the keys, the line they must give and the number of beeps.
struct EditCase {
  const char* name;
  Script script;
  std::string line;
  int bells;
};

// Entries start in overwrite mode, so a typed X shows where the cursor stands by what it replaces.
// In "word left twice" the cursor goes from the end of "ab,cd ef" to index 6 and then to index 3,
// which gives "ab,Xd ef"; the comma therefore separates words just as a blank does.
TEST(LineEditor, EditingKeys) {
  const std::string long255(255, 'z');
  // A tab enters blanks up to the next multiple of 8: after "ab" six of them, from index 2 to 8,
  // and after eight characters another eight. In the Alt case the six letters beep and the five
  // codes that follow stay quiet, hence 6 bells. The pause in the last case puts the x in a group
  // of its own, so that it alone is refused and the 255 characters stay.
  const EditCase cases[] = {
      {"overwrite at home", Script().type("1234").scan(scan::home).type("9\r"), "9234", 0},
      {"insert at home", Script().type("1234").scan(scan::home).scan(scan::insert).type("9\r"),
       "91234", 0},
      {"enter accepts the whole line",
       Script().type("1234").scan(scan::left).scan(scan::left).type("\r"), "1234", 0},
      {"backspace", Script().type("1234").type("\b\r"), "123", 0},
      {"backspace at the start deletes under the cursor",
       Script().type("abc").scan(scan::home).type("\b\r"), "bc", 0},
      {"quiet no-ops", Script().type("\b").scan(scan::left).scan(scan::del).type("\r"), "", 0},
      {"del", Script().type("abc").scan(scan::home).scan(scan::del).type("\r"), "bc", 0},
      {"right at the end enters a blank", Script().type("ab").scan(scan::right).type("c\r"), "ab c",
       0},
      {"right moves over a character",
       Script().type("ab").scan(scan::home).scan(scan::right).type("X\r"), "aX", 0},
      {"end", Script().type("ab").scan(scan::home).scan(scan::end).type("c\r"), "abc", 0},
      {"word left", Script().type("abc  def").scan(scan::ctrl_left).type("X\r"), "abc  Xef", 0},
      {"word left twice",
       Script().type("ab,cd ef").scan(scan::ctrl_left).scan(scan::ctrl_left).type("X\r"),
       "ab,Xd ef", 0},
      {"word right", Script().type("abc  def").scan(scan::home).scan(scan::ctrl_right).type("X\r"),
       "abc  Xef", 0},
      {"word right stops at the end",
       Script().type("abc").scan(scan::home).scan(scan::ctrl_right).type("X\r"), "abcX", 0},
      {"ctrl-end erases to the end",
       Script()
           .type("abcdef")
           .scan(scan::home)
           .scan(scan::right)
           .scan(scan::right)
           .scan(scan::ctrl_end)
           .type("\r"),
       "ab", 0},
      {"esc erases the line", Script().type("abc").key(char_key(27)).type("x\r"), "x", 0},
      {"tab to the next multiple of 8", Script().type("ab\tx\r"), "ab      x", 0},
      {"tab from a multiple of 8", Script().type("abcdefgh\tx\r"), "abcdefgh        x", 0},
      {"left ends insert mode",
       Script().type("abc").scan(scan::insert).scan(scan::left).type("X\r"), "abX", 0},
      {"backspace keeps insert mode",
       Script().type("abc").scan(scan::home).scan(scan::insert).type("\b").type("X\r"), "Xbc", 0},
      {"ctrl-j does nothing", Script().type("a\nb\r"), "ab", 0},
      {"up beeps", Script().type("a").scan(scan::up).type("\r"), "a", 1},
      {"ctrl-g, ctrl-l beep", Script().key(ctrl('G')).key(ctrl('L')).type("\r"), "", 2},
      {"alt-a beeps", Script().scan(30).type("\r"), "", 1},
      {"alt with each row's first and last letter beeps, the codes between the rows not",
       Script()
           .scan(scan::alt_letter('q'))
           .scan(scan::alt_letter('p'))
           .scan(scan::alt_letter('a'))
           .scan(scan::alt_letter('l'))
           .scan(scan::alt_letter('z'))
           .scan(scan::alt_letter('m'))
           .scan(26)
           .scan(29)
           .scan(39)
           .scan(43)
           .scan(51)
           .type("\r"),
       "", 6},
      {"shift-f1 beeps", Script().scan(scan::shift_f1).type("\r"), "", 1},
      {"f1 is quiet", Script().scan(scan::f1).scan(scan::f12).type("\r"), "", 0},
      {"control characters are entered", Script().key(ctrl('A')).key(ctrl('Z')).type("\r"),
       "\x01\x1a", 0},
      {"the 256th character beeps", Script().type(long255).pause().type("x\r"), long255, 1},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Edited result = edit(c.script);
    EXPECT_EQ(result.line, c.line);
    EXPECT_EQ(result.bells, c.bells);
  }
}

// Compares each editing key with the control character that must do the same. Only the two results
// are compared; what the named keys do by themselves is checked in EditingKeys.
TEST(LineEditor, CtrlLetterTwinsActLikeTheirKeys) {
  struct Twin {
    const char* name;
    Key named;
    Key twin;
  };
  const Twin twins[] = {
      {"home", scan_key(scan::home), ctrl('K')},
      {"end", scan_key(scan::end), ctrl('N')},
      {"left", scan_key(scan::left), char_key(29)},
      {"right", scan_key(scan::right), char_key(28)},
      {"word left", scan_key(scan::ctrl_left), ctrl('B')},
      {"word right", scan_key(scan::ctrl_right), ctrl('F')},
      {"erase to end", scan_key(scan::ctrl_end), ctrl('E')},
      {"erase line", char_key(27), ctrl('U')},
      {"insert", scan_key(scan::insert), ctrl('R')},
      {"backspace", char_key(8), ctrl('H')},
  };
  for (const Twin& t : twins) {
    SCOPED_TRACE(t.name);
    const auto run = [](Key key) {
      // The first Ctrl-B puts the cursor on the "e" at index 6, with text on both sides, so that
      // the movements lead to visible places. The X then marks the result: Home gives "Xb cd ef",
      // Left "ab cdXef" and Insert "ab cd Xef".
      return edit(Script().type("ab cd ef").key(ctrl('B')).key(key).type("X\r")).line;
    };
    EXPECT_EQ(run(t.named), run(t.twin));
  }
}

// How much of the paste is kept is left open here: the line may have any length up to 255, as long
// as it holds nothing but the pasted character and the bell rang at least once.
TEST(LineEditor, PasteOf300CharactersLeavesAValidLine) {
  const Edited result = edit(Script().type(std::string(300, 'p')).pause().type("\r"));
  EXPECT_LE(result.line.size(), 255u);
  EXPECT_EQ(result.line, std::string(result.line.size(), 'p'));
  EXPECT_GT(result.bells, 0);
}

TEST(LineEditor, GroupThatWouldPass255IsRefusedWhole) {
  // 250 typed, then a paste of 10: the whole paste is refused, not cut to fit.
  const Edited result = edit(
      Script().type(std::string(250, 'a')).pause().type(std::string(10, 'b')).pause().type("\r"));
  // 250 + 10 is 260, past the limit of 255, so not even the five characters that would fit are
  // entered. The bell rings once for the group, not once for each character.
  EXPECT_EQ(result.line, std::string(250, 'a'));
  EXPECT_EQ(result.bells, 1);
}

// The prompt takes 44 columns, which leaves 36 cells on row 1. The 36 ones fill them and "23"
// wraps to row 2. Three Lefts go from index 38 to 35, back over the row boundary to column 80,
// where the X replaces the last "1".
TEST(LineEditor, WrappedEntryAndLeftOverTheRowBoundary) {
  const std::string prompt =
      "THE HEIGHT OF YOUR VHF/UHF ANTENNA IN FEET? ";  // entry from column 45
  ScriptedKeys keys(Script()
                        .type(std::string(36, '1') + "23")
                        .scan(scan::left)
                        .scan(scan::left)
                        .scan(scan::left)
                        .type("X\r"),
                    true);
  RecordingDisplay display;
  Console console(keys, display);
  console.print_text(prompt, Ending::stay);
  EXPECT_EQ(console.edit_line(), std::string(35, '1') + "X23");
  EXPECT_EQ(display.model().row_text(1).substr(44), std::string(35, '1') + "X");
  EXPECT_EQ(display.model().row_text(2).substr(0, 3), "23 ");
}

// 10 columns of prompt and 70 of entry fill the row exactly. The cursor index 70 then maps to
// column 1 of row 2, not to the pending wrap in column 81 that plain text would leave.
TEST(LineEditor, EntryEndingInColumn80LeavesTheCursorOnTheNextRow) {
  const Edited result = edit(Script().type(std::string(70, 'x') + "\r"), std::string(10, '>'));
  EXPECT_EQ(result.row, 2);
  EXPECT_EQ(result.column, 1);
}

// After Home and Ctrl-End the line is empty, so the screen can only be right if the six cells of
// the old line are overwritten with blanks.
TEST(LineEditor, LostCharactersAreBlanked) {
  ScriptedKeys keys(Script().type("abcdef").scan(scan::home).scan(scan::ctrl_end).type("\r"), true);
  RecordingDisplay display;
  Console console(keys, display);
  console.edit_line();
  EXPECT_EQ(display.model().row_text(1), std::string(80, ' '));
}

// Each Insert switches the mode: underline for overwrite, block for insert, then underline again.
// The last mark is the empty one, once the entry is over; the "x" behind Enter is there for
// poll_key to find.
TEST(LineEditor, CursorMarkShowsOnlyWhileWaitingAndFollowsInsertMode) {
  ScriptedKeys keys(Script().scan(scan::insert).scan(scan::insert).type("\rx"), true);
  RecordingDisplay display;
  Console console(keys, display);
  console.edit_line();
  console.poll_key();
  const CursorMark underline{true, CursorShape::underline};
  const CursorMark block{true, CursorShape::block};
  const std::vector<CursorMark> expected{underline, block, underline, CursorMark{}};
  EXPECT_EQ(display.marks, expected);
}

// The label row outlasts the entry that switched it on: it is still there after clear_screen, and
// the Ctrl-T of the second entry switches it off. The state belongs to the output, since an editor
// serves one line only.
TEST(LineEditor, CtrlTTogglesTheLabelRowForTheRun) {
  ScriptedKeys keys(Script().key(ctrl('T')).type("a\r").key(ctrl('T')).type("b\r"), true);
  RecordingDisplay display;
  Console console(keys, display);
  const std::string labels =
      "1       2       3       4       5       6       7       8       9       10      ";
  console.edit_line();
  EXPECT_TRUE(display.labels_shown());
  EXPECT_EQ(display.model().row_text(25), labels);
  console.clear_screen();
  EXPECT_EQ(display.model().row_text(25), labels);
  console.edit_line();
  EXPECT_FALSE(display.labels_shown());
  EXPECT_EQ(display.model().row_text(25), std::string(80, ' '));
}

// Both kinds of break end the program in the same way. The text typed ahead behind Ctrl-C must be
// dropped; otherwise it would answer the request for a key at once, and the "q" after the pause
// would be left over.
TEST(LineEditor, BreakWritesBreakAndEndsWithStatusZero) {
  for (const Script& script :
       {Script().type("7.1").key(ctrl('C')).type("typed ahead").pause().type("q"),
        Script().type("7.1").brk().pause().type("q")}) {
    ScriptedKeys keys(script, true);
    RecordingDisplay display;
    Console console(keys, display);
    // Moves the prompt to row 2, so the request comes on row 3 and the cursor ends on row 4.
    console.end_line();
    try {
      console.prompt_number("ENTER THE FREQUENCY");
      FAIL() << "the break did not end the program";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(display.model().row_text(2).substr(0, 31), "ENTER THE FREQUENCY? 7.1*Break*");
    EXPECT_EQ(display.model().row_text(3).substr(0, 32), "Hit any key to return to system ");
    EXPECT_EQ(display.model().row(), 4);
    EXPECT_FALSE(keys.key_waiting());  // the key after the pause answered the request
  }
}

// A stream can't take back what it wrote, so the "12" before the correction must not appear; only
// the final "1X" does.
TEST(LineEditor, RedirectedOutputShowsTheAcceptedLineOnce) {
  ScriptedKeys keys(Script().type("12").scan(scan::left).type("X\r"), true);
  StringSink sink;
  StreamOutput output(sink);
  Console console(keys, output);
  console.print_text("ENTER? ", Ending::stay);
  EXPECT_EQ(console.edit_line(), "1X");
  EXPECT_EQ(sink.text, "ENTER? 1X");
}

// Unlike a break, which ends with status 0, running out of input inside an entry ends with status
// 1. What was typed so far is still written ahead of the message, which starts on a new line.
TEST(LineEditor, EndOfRedirectedInputDuringAnEntryIsAnError) {
  ScriptedKeys keys(Script().type("12"), false);
  StringSink sink;
  StreamOutput output(sink);
  Console console(keys, output);
  console.print_text("ENTER? ", Ending::stay);
  try {
    console.edit_line();
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(sink.text.substr(0, 33), "ENTER? 12\r\nInput past end of file");
}

}  // namespace
}  // namespace quorbel
