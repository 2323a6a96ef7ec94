// Whole redirected sessions against transcripts kept in tests/data/transcripts: every
// screen, long and edited entries, Ctrl-T, "Redo from start", each fault's report, a
// break and the end of the input, byte for byte with the exit status, through the
// real program and in process. A transcript changes only with an intended change of
// what the program writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/child_process.h"
#include "tests/scripted_run.h"

namespace quorbel::testing {
namespace {

std::string transcript_file(const std::string& name) {
  std::ifstream in(std::string(QUORBEL_SOURCE_DIR) + "/tests/data/transcripts/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << "missing " << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t first_difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST(RedirectedTranscripts, SameBytesAndStatus) {
  struct Case {
    const char* name;
    int status;
  };
  const Case cases[] = {
      {"tour", 0},  // every screen and entry form, ends with X
      {"division_by_zero", 1},
      {"zero_by_zero", 1},
      {"power_overflow", 1},
      {"efficiency_input_zero", 1},
      {"end_of_input_mid_entry", 1},
      {"break_mid_entry", 0},
      {"end_of_input_at_try_again", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = transcript_file(std::string(c.name) + ".in");
    const std::string expected = transcript_file(std::string(c.name) + ".out");

    const ProcessResult binary = run_quorbel(input);
    EXPECT_EQ(binary.status, c.status);
    EXPECT_EQ(binary.output, expected)
        << "the program differs at byte " << first_difference(binary.output, expected);

    const RunResult in_process = run_redirected(input);
    EXPECT_EQ(in_process.status, c.status);
    EXPECT_EQ(in_process.output, expected)
        << "in process differs at byte " << first_difference(in_process.output, expected);
  }
}

}  // namespace
}  // namespace quorbel::testing
