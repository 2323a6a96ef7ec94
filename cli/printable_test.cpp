/*
 * Checks which bytes of an argument survive into a complaint, first by calling printable() on
 * pairs of input and expected text, then through a run of the command line whose message quotes
 * the replaced entry.
 */
#include "cli/printable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/testkit/cli_test_kit.h"

namespace quorbel::cli {
namespace {

// A byte that begins no character costs one '?' by itself, so ED A0 80 gives three. A well-formed
// control is replaced whole, so the three bytes E2 80 AE give one.
TEST(Printable, ControlsStrayBytesAndReorderingMarksBecomeQuestionMarks) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"7.15", "7.15"},
      {"4\xce\xa9 2\xc2\xb5 \xf0\x9f\x93\xbb", "4\xce\xa9 2\xc2\xb5 \xf0\x9f\x93\xbb"},
      {"a\x1b[2Jb", "a?[2Jb"},
      {"\x7f", "?"},
      {"\xc2\x9b"
       "31m",
       "?31m"},  // a C1 control, encoded
      {"\x9b"
       "31m",
       "?31m"},  // and as a raw byte
      {"7\xff", "7?"},
      {"\xce", "?"},
      {"\xc0\xaf", "??"},
      {"\xed\xa0\x80", "???"},
      {"\xe2\x80\xae"
       "51.7",
       "?51.7"},  // U+202E, right-to-left override
      {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "????"},
      {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "????"},  // the isolates
      // Their neighbours U+202F, U+2030, U+2065 and U+206A are shown.
      {"\xe2\x80\xaf\xe2\x80\xb0\xe2\x81\xa5\xe2\x81\xaa",
       "\xe2\x80\xaf\xe2\x80\xb0\xe2\x81\xa5\xe2\x81\xaa"},
  };
  for (const auto& [field, shown] : cases) EXPECT_EQ(printable(field), shown) << shown;
}

TEST(Printable, AComplaintShowsAReversedEntryInTheOrderTyped) {
  const testing::CliRun run = testing::run_cli({"antenna",
                                                "\xe2\x80\xae"
                                                "51.7"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorbel: antenna MHZ '?51.7': not a number\n");
}

}  // namespace
}  // namespace quorbel::cli
