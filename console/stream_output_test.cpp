/*
 * Checks the bytes StreamOutput sends to a file or to a dumb terminal. The dumb terminal's console
 * tests chain scripted keys into ShellBufferKeys, which also holds the output, so that a line the
 * shell buffer has already shown is not written again. Pauses in a script matter: they split the
 * keys into bursts, and an entry is echoed early only where the console waits for another key.
 * Other tests call StreamOutput directly for encoding, columns and flushing.
 */
#include "console/stream_output.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/shell_buffer_keys.h"
#include "console/testkit/console_fakes.h"
#include "numbers/error_text.h"

namespace quorbel {
namespace {

using testing::Script;
using testing::ScriptedKeys;
using testing::StringSink;
using namespace std::string_view_literals;

// The console's placement and report over redirected output.
class StreamConsole : public ::testing::Test {
 protected:
  // The output keeps a reference to sink_, so sink_ must be declared before it, and console_ after
  // everything it is given.
  StreamConsole() : keys_(Script{}, false), output_(sink_), console_(keys_, output_) {}
  ScriptedKeys keys_;
  StringSink sink_;
  StreamOutput output_;
  Console console_;
};

TEST_F(StreamConsole, LineEndsAreCarriageReturnLineFeedAndClearWritesNothing) {
  console_.print_text("A", Ending::new_line);
  console_.clear_screen();
  console_.end_line();
  console_.print_text("B", Ending::stay);
  EXPECT_EQ(sink_.text, "A\r\n\r\nB");
}

// After 75 characters the column is 76, and ten more would run past 80, so they move to a new
// line. Text longer than a whole line also starts a new one, but is then written unbroken.
TEST_F(StreamConsole, PlacementCountsTheOutputsOwnColumn) {
  console_.print_text(std::string(75, 'a'), Ending::stay);
  console_.print_text("0123456789", Ending::stay);
  console_.print_text(std::string(200, 'c'), Ending::stay);
  const std::string expected = std::string(75, 'a') + "\r\n0123456789\r\n" + std::string(200, 'c');
  EXPECT_EQ(sink_.text, expected);
}

TEST_F(StreamConsole, ReportGoesToTheStream) {
  EXPECT_THROW(console_.fatal_error(kErrorDivisionByZero, FaultSite{0xC, 2}), ProgramEnd);
  EXPECT_EQ(sink_.text, "\r\nDivision by zero in module QUORBEL  at address 000C:0002\r\n");
}

// A dumb terminal's keys and their echo: typed by hand they show as typed; a shell
// buffer's line, which comes whole with LF, the buffer has shown itself.
TEST(DumbTerminal, EchoAndTheLinesOfAShellBuffer) {
  struct Case {
    const char* name;
    Script keys;
    const char* written;
    const char* entry;
  };
  // In the first case the LF after 1 goes with that key and ends no entry; 7.15 came whole with
  // its LF, so neither it nor its line end is written. By hand, the echo shows 7, then 2, then
  // blanks the 2 with "\b \b", and the end of the entry adds only the 3. A pasted line ended by CR
  // was not shown by its sender, so it is written once, as it ends. In the last case the second LF
  // ends an empty entry.
  const Case cases[] = {
      {"a shell buffer's lines", Script{}.type("1\n7.15\nAFTER"), "? AFTER", "7.15"},
      {"typed by hand",
       Script{}
           .type("1")
           .pause()
           .type("7")
           .pause()
           .type("2")
           .pause()
           .key(char_key(8))
           .pause()
           .type("3\r"),
       "? 72\b \b3\r\nAFTER", "73"},
      {"pasted by hand with CR", Script{}.type("1").type("7.15\r"), "? 7.15\r\nAFTER", "7.15"},
      {"an LF that ends no entry", Script{}.type("1\n\n"), "? AFTER", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeys keys(c.keys, true);
    StringSink sink;
    StreamOutput output(sink, {.at_terminal = true, .utf8 = true, .echo = true});
    ShellBufferKeys buffer(keys, output);
    Console console(buffer, output);
    // This key is taken before the prompt, so it must not show up in the entry.
    EXPECT_EQ(console.poll_key(), char_key('1'));
    EXPECT_EQ(console.prompt_text(""), c.entry);
    console.print_text("AFTER", Ending::stay);
    EXPECT_EQ(sink.text, c.written);
  }
}

// Entries from a keyboard whose Return sends CR LF, and one ended with Ctrl-J by hand.
TEST(DumbTerminal, CarriageReturnLineFeedIsOneEnterAndCtrlJEndsAHandTypedLine) {
  struct Case {
    const char* name;
    Script keys;
    const char* written;
  };
  // If the LF after a CR counted as a second Enter, the next prompt would return an empty line
  // instead of 2. With Ctrl-J by hand, the pause has already echoed the 5, so the entry's end adds
  // no characters, but the line end is still written.
  const Case cases[] = {
      {"CR LF", Script{}.type("1").pause().type("5\r\n").pause().type("2\r\n"),
       "? 5\r\n? 2\r\nAFTER"},
      {"CR LF in one burst", Script{}.type("15\r\n2\r\n"), "? 5\r\n? 2\r\nAFTER"},
      {"Ctrl-J typed by hand",
       Script{}.type("1").pause().type("5").pause().type("\n").pause().type("2").pause().type("\n"),
       "? 5\r\n? 2\r\nAFTER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeys keys(c.keys, true);
    StringSink sink;
    StreamOutput output(sink, {.at_terminal = true, .utf8 = true, .echo = true});
    ShellBufferKeys buffer(keys, output);
    Console console(buffer, output);
    EXPECT_EQ(console.poll_key(), char_key('1'));
    EXPECT_EQ(console.prompt_text(""), "5");
    EXPECT_EQ(console.prompt_text(""), "2");
    console.print_text("AFTER", Ending::stay);
    EXPECT_EQ(sink.text, c.written);
  }
}

// A break on a dumb terminal ends as on any other: the report's step, then a line end.
TEST(DumbTerminal, ABreakWaitsForAKeyAndEndsTheLine) {
  // The 7 is echoed before the break is taken, so the report follows it on the same line. The z
  // after the pause is there for the report to consume; it waits because an echoing output counts
  // as a terminal.
  ScriptedKeys keys(Script{}.type("7").brk().pause().type("z"), true);
  StringSink sink;
  StreamOutput output(sink, {.at_terminal = true, .utf8 = true, .echo = true});
  ShellBufferKeys buffer(keys, output);
  Console console(buffer, output);
  try {
    console.prompt_text("ENTER");
    FAIL() << "the break did not end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(sink.text, "ENTER? 7*Break*\r\nHit any key to return to system\r\n");
  EXPECT_FALSE(keys.key_waiting()) << "the report did not wait for its key";
}

// The wrapper must hand the pause on to the keys inside it; otherwise their list would stay empty.
TEST(DumbTerminal, AShellBufferLeavesThePauseToTheKeysItReads) {
  ScriptedKeys keys(Script{}, true);
  StringSink sink;
  StreamOutput output(sink);
  ShellBufferKeys buffer(keys, output);
  buffer.pause(Console::kReportPause);
  EXPECT_EQ(keys.pauses, std::vector<std::chrono::milliseconds>{Console::kReportPause});
}

// Latin-1's upper half maps each byte from 128 to 255 to the code point of the same number.
const EightBitCharset kLatin1 = [] {
  std::array<char32_t, 128> upper{};
  for (std::size_t i = 0; i < upper.size(); ++i) upper[i] = static_cast<char32_t>(128 + i);
  return EightBitCharset(upper);
}();

TEST(DumbTerminal, TypedCharactersComeBackInTheTerminalsEncoding) {
  struct Case {
    const char* name;
    Typist typist;
    std::string_view written;
  };
  // A cent sign (155, the 8-bit CSI in Latin-1), e acute (130) and Ctrl-A (1).
  const Case cases[] = {
      {"UTF-8", {.at_terminal = true, .utf8 = true}, "\xc2\xa2\xc3\xa9\xe2\x98\xba"sv},
      {"ASCII stand-ins", {.at_terminal = true, .utf8 = false}, ""sv},
      {"a script's bytes stay as they are", {}, "\x9b\x82\x01"sv},
      {"Latin-1, a stand-in for the smiley",
       {.at_terminal = true, .charset = &kLatin1},
       "\xa2\xe9o"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringSink sink;
    StreamOutput output(sink, c.typist);
    output.begin_entry();
    output.end_entry("\x9b\x82\x01");
    // The column counts typed characters, not bytes: three characters move it from 1 to 4, though
    // in UTF-8 they take seven bytes.
    EXPECT_EQ(output.column(), 4);
    if (c.written.empty()) {
      ASSERT_EQ(sink.text.size(), 3u);
      for (const char byte : sink.text) EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << int{byte};
    } else {
      EXPECT_EQ(sink.text, c.written);
    }
  }
}

// The stream output's own rules.
TEST(StreamOutput, CountsItsOwnColumnWithoutWrap) {
  StringSink sink;
  StreamOutput stream(sink);
  stream.write(std::string(200, 'a'));
  EXPECT_EQ(stream.column(), 201);
  stream.line_end();
  EXPECT_EQ(stream.column(), 1);
  stream.write("abc");
  stream.clear();  // nothing for a clear, and the column stays
  EXPECT_EQ(stream.column(), 4);
  EXPECT_EQ(sink.text, std::string(200, 'a') + "\r\nabc");
}

TEST(StreamOutput, ReportAndEntryAreBytesToo) {
  StringSink sink;
  StreamOutput stream(sink);
  stream.write("? ");
  stream.begin_entry();
  stream.show_entry({"12", 0, 0, 2});
  stream.toggle_key_labels();
  stream.bell();
  EXPECT_EQ(sink.text, "? ");  // an entry shows once, as it ends
  // Ending the entry writes its text but no line end; that comes from the separate call below.
  stream.end_entry("12");
  EXPECT_EQ(stream.column(), 5);
  stream.report_line_end();
  stream.write_report("Overflow");
  EXPECT_EQ(sink.text, "? 12\r\nOverflow");
}

TEST(StreamOutput, FlushesBeforeAWaitOnlyForSomeoneTyping) {
  for (const bool typing : {false, true}) {
    SCOPED_TRACE(typing);
    StringSink sink;
    StreamOutput stream(sink, {.at_terminal = typing});
    stream.write("MENU");
    stream.present({});
    // Waiting flushes for at_terminal alone, without echo; a file's bytes may stay buffered until
    // finish, which flushes in both cases.
    EXPECT_EQ(sink.flushed, typing ? 4u : 0u);
    stream.finish();
    EXPECT_EQ(sink.flushed, 4u);
  }
}

}  // namespace
}  // namespace quorbel
