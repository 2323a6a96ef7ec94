// The real program with standard streams that fail: a reader that goes away, a full
// disk, input that is empty, unreadable or missing. Each must end the run clearly and
// promptly, never hang, spin or flood standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/child_process.h"

namespace quorbel::testing {
namespace {

using std::chrono::milliseconds;

// Input from a file unless a case says otherwise; a run still going after 5 s has hung.
ChildStreams streams_from_file() {
  ChildStreams streams;
  streams.input = Input::data;
  streams.deadline = milliseconds(5000);
  return streams;
}

// The first line where two outputs part, for a short failure message.
std::string first_difference(std::string_view a, std::string_view b) {
  std::size_t start = 0;
  for (int line = 1;; ++line) {
    const std::size_t end_a = a.find('\n', start);
    const std::size_t end_b = b.find('\n', start);
    const std::string_view line_a = a.substr(start, end_a == a.npos ? a.npos : end_a - start);
    const std::string_view line_b = b.substr(start, end_b == b.npos ? b.npos : end_b - start);
    if (line_a != line_b || end_a == a.npos || end_b == b.npos) {
      return "line " + std::to_string(line) + ":\n  " + std::string(line_a) + "\n  " +
             std::string(line_b);
    }
    start = end_a + 1;
  }
}

int line_count(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Input that keeps the program writing for a long time: antenna results again and again.
std::string busy_script() {
  std::string script = "k1";
  for (int i = 0; i < 3000; ++i) script += "7.15\rn";
  return script + "0\rx";
}

TEST(StreamFaults, ReaderThatGoesAwayEndsTheRunQuietly) {
  ChildStreams streams = streams_from_file();
  streams.data = busy_script();
  streams.read_limit = 10;  // quorbel < script | head -c 10
  const ProcessResult run = run_quorbel(streams);
  EXPECT_EQ(run.output.size(), 10u);
  EXPECT_LT(run.took, milliseconds(2000)) << "the run did not end promptly";
  EXPECT_EQ(run.status, 1);
  EXPECT_LE(line_count(run.errors), 1) << "an error storm:\n" << run.errors;
}

TEST(StreamFaults, FullDiskEndsWithStatusOneAndOneLine) {
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"a short run", "kx"},
      {"a long run", busy_script()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildStreams streams = streams_from_file();
    streams.data = c.data;
    streams.output = Output::dev_full;
    const ProcessResult run = run_quorbel(streams);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(line_count(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find("standard output"), std::string::npos) << run.errors;
    EXPECT_LT(run.took, milliseconds(2000));
  }
}

TEST(StreamFaults, EmptyInputShowsTheNoticeAndEnds) {
  ChildStreams streams = streams_from_file();
  streams.input = Input::dev_null;
  const ProcessResult run = run_quorbel(streams);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(run.output.starts_with("\r\n             ARVENDO's Shareware\r\n")) << run.output;
  EXPECT_TRUE(run.output.ends_with("\r\n(press any key to continue)\r\n")) << run.output;
}

struct BrokenStream {
  const char* name;
  Input input;
  Output output;
  const char* named;  // the stream the message must name
};

TEST(StreamFaults, UnusableStreamsEndWithOneClearLine) {
  const BrokenStream cases[] = {
      {"input a directory", Input::directory, Output::pipe, "standard input"},
      {"input closed", Input::closed, Output::pipe, "standard input"},
      {"input open for writing only", Input::write_only, Output::pipe, "standard input"},
      {"output closed", Input::data, Output::closed, "standard output"},
      {"output open for reading only", Input::data, Output::read_only, "standard output"},
  };
  for (const BrokenStream& c : cases) {
    SCOPED_TRACE(c.name);
    ChildStreams streams = streams_from_file();
    streams.input = c.input;
    streams.data = "k17.15\rmx";
    streams.output = c.output;
    const ProcessResult run = run_quorbel(streams);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(line_count(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_LT(run.took, milliseconds(2000));
  }
}

// A script's transcript must not depend on how the pipe hands its bytes over: here a
// 300-character entry arrives in two parts, cut at different places.
TEST(StreamFaults, TranscriptDoesNotDependOnHowThePipeSplitsTheInput) {
  ChildStreams whole = streams_from_file();
  whole.data = "k1" + std::string(300, '1') + "\r0\rx";
  const ProcessResult reference = run_quorbel(whole);
  ASSERT_EQ(reference.status, 0);
  for (const std::size_t cut : {100u, 250u, 255u}) {
    SCOPED_TRACE("cut after byte " + std::to_string(cut));
    ChildStreams split = whole;
    split.input = Input::pipe;
    split.cut = cut;
    const ProcessResult run = run_quorbel(split);
    EXPECT_EQ(run.status, reference.status);
    EXPECT_TRUE(run.output == reference.output)
        << "the transcript differs at " << first_difference(run.output, reference.output);
  }
}

// A table read from a pipe that another program left non-blocking, and that pauses:
// the pause is waited for, on the command line and on the screens alike.
TEST(StreamFaults, ANonBlockingPipeThatPausesIsWaitedFor) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string data;
    std::size_t cut;
    std::string wanted;  // in the output
  };
  const Case cases[] = {
      {"a table", {"antenna", "-"}, "7.15\n14.2\n", 5, "dipole leg\t16.48\tft"},
      {"the screens", {}, "k17.15\rm1\r0\rx", 7, "FULL WAVE LENGTH IS:  139.02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildStreams streams;
    streams.args = c.args;
    streams.data = c.data;
    streams.cut = c.cut;
    streams.nonblocking = true;
    streams.deadline = milliseconds(5000);
    const ProcessResult run = run_quorbel(streams);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(run.output.find(c.wanted), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace quorbel::testing
