/*
 * Runs StreamOutput over a sink that keeps its text in memory, so that tests can compare exact
 * bytes. Some tests go through a Console, which decides where text is placed; the others call the
 * output directly to pin its column count, the single showing of an entry and the moments of
 * flushing.
 */
#include "console/stream_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testkit/console_fakes.h"
#include "numbers/error_text.h"

namespace quorbel {
namespace {

using testing::Script;
using testing::ScriptedKeys;
using testing::StringSink;

// The console's placement and report over redirected output.
class StreamConsole : public ::testing::Test {
 protected:
  // Members are built in the order they are declared: sink_ must stay ahead of output_, which
  // refers to it, and both ahead of console_.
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

// The 75 a's leave the column at 76, where ten more characters would pass column 80, so a line end
// comes first. The 200 c's fit on no line: they start a new one but are not broken.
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
  stream.end_entry("12");
  // The prompt left the column at 3, and the two characters of the entry make it 5.
  EXPECT_EQ(stream.column(), 5);
  stream.report_line_end();
  stream.write_report("Overflow");
  EXPECT_EQ(sink.text, "? 12\r\nOverflow");
}

TEST(StreamOutput, FlushesBeforeAWaitOnlyForSomeoneTyping) {
  for (const bool typing : {false, true}) {
    SCOPED_TRACE(typing);
    StringSink sink;
    StreamOutput stream(sink, typing);
    stream.write("MENU");
    stream.present({});
    // This counts the bytes of MENU that are out, not the flushes: with typing, two flushes still
    // give 4.
    EXPECT_EQ(sink.flushed, typing ? 4u : 0u);
    stream.finish();
    EXPECT_EQ(sink.flushed, 4u);
  }
}

}  // namespace
}  // namespace quorbel
