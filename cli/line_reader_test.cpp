#include "cli/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/testkit/cli_test_kit.h"

namespace quorbel::cli {
namespace {

using testing::TextSource;

struct Reading {
  std::vector<std::string> lines;
  std::size_t bytes_scanned = 0;
};

Reading read_all(const std::string& text, std::size_t chunk) {
  TextSource source(text, chunk);
  LineReader reader(source);
  Reading reading;
  while (const auto line = reader.next()) reading.lines.emplace_back(line->text);
  reading.bytes_scanned = reader.bytes_scanned();
  return reading;
}

std::string table_ending_with(std::string_view line_end, std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i)
    text.append(std::to_string(i % 977) + ".5").append(line_end);
  return text;
}

// Far more lines than the buffer holds, so that a search running past the line end would
// show up as many times the bytes of the table.
TEST(LineReader, ACrOnlyTableIsScannedAsOftenAsItsLfTwinAndEachByteOnce) {
  constexpr std::size_t kLines = 50000;
  for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{4093}}) {
    const std::string lf = table_ending_with("\n", kLines);
    const Reading lf_reading = read_all(lf, chunk);
    const Reading cr_reading = read_all(table_ending_with("\r", kLines), chunk);
    ASSERT_EQ(lf_reading.lines.size(), kLines);
    EXPECT_EQ(cr_reading.lines, lf_reading.lines);
    EXPECT_EQ(cr_reading.bytes_scanned, lf_reading.bytes_scanned);
    EXPECT_LE(lf_reading.bytes_scanned, lf.size());
  }
}

// After the end, bytes one bit off a line end (0x0B, 0x0C): the word search marks such a
// byte too when it follows a line end, and must stop at the line end itself.
TEST(LineReader, ALineEndIsFoundAtEveryPlaceInAWord) {
  for (std::size_t length = 0; length < 20; ++length) {
    for (const std::string_view end : {"\n", "\r", "\r\n"}) {
      for (const std::string_view next : {"7", "\x0b\x0c\x0b\x0c\x0b\x0c\x0b7"}) {
        const std::string line(length, 'x');
        const Reading reading =
            read_all(line + std::string(end) + std::string(next) + std::string(end), 1 << 20);
        EXPECT_EQ(reading.lines, (std::vector<std::string>{line, std::string(next)})) << length;
      }
    }
  }
}

}  // namespace
}  // namespace quorbel::cli
