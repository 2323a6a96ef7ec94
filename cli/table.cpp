#include "cli/table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/answerer.h"
#include "cli/byte_search.h"

namespace quorbel::cli {

namespace {

// Answers are handed on in pieces of about this size, or once this many complaints
// wait, so that a table of any length takes the same memory.
constexpr std::size_t kEmitBytes = 64 * 1024;
constexpr std::size_t kEmitComplaints = 256;

// A look-up rather than three comparisons: every byte of every entry passes it.
constexpr auto kSeparators = [] {
  std::array<bool, 256> separators{};
  for (const unsigned char c : {' ', '\t', ','}) separators[c] = true;
  return separators;
}();

bool is_separator(char c) {
  return kSeparators[static_cast<unsigned char>(c)];
}

bool is_comment(std::string_view line) {
  if (line.empty() || (line[0] != '#' && line[0] != ' ' && line[0] != '\t')) return false;
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '#';
}

std::uint64_t separators_in(std::uint64_t word) {
  return bytes_equal(word, ' ') | bytes_equal(word, '\t') | bytes_equal(word, ',');
}

// The entries of a table line: separated by blanks or commas.
void split_fields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_separator(line[i])) ++i;
    const std::size_t start = i;
    i = find_stop(line, i, is_separator, separators_in);
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

// Reads, answers and writes one line after another.
class TableAnswerer {
 public:
  TableAnswerer(const Calculation& calculation, Options options, const CliStreams& streams)
      : answerer_(calculation, options, true), streams_(streams) {}

  void answer(const Line& line, std::size_t number) {
    if (line.too_long) {
      begin(0);
      answerer_.refuse_line("longer than " + std::to_string(LineReader::kLongest) + " bytes",
                            number, answers_);
    } else if (!is_comment(line.text)) {
      split_fields(line.text, fields_);
      if (!fields_.empty()) {
        begin(fields_.size());
        answerer_.answer(fields_, number, answers_);
      }
    }
    if (answers_.text.size() >= kEmitBytes || answers_.complaints.size() >= kEmitComplaints) {
      hand_on();
    }
  }

  // After the last line: the table's note, then what waits.
  int end() {
    answerer_.end(answers_);
    return hand_on();
  }

  // The CSV header, once: with the first set of entries, whose count names the columns
  // where that count changes what an entry is (the colour bands), or at the end.
  void begin(std::size_t count) {
    if (begun_) return;
    begun_ = true;
    answerer_.begin(answers_, count);
  }

  // Writes what waits; returns the worst status of the table so far.
  int hand_on() {
    emit(answers_, streams_);
    worst_ = std::max(worst_, answers_.worst);
    answers_.clear();
    return worst_;
  }

  // Before a wait for input: what was answered is shown first.
  void show_answers() {
    hand_on();
    streams_.out.flush();
  }

 private:
  Answerer answerer_;
  const CliStreams& streams_;
  Answers answers_;
  std::vector<std::string_view> fields_;
  int worst_ = kAnswered;
  bool begun_ = false;
};

}  // namespace

int answer_table(const Calculation& calculation, Options options, const CliStreams& streams) {
  TableAnswerer table(calculation, options, streams);
  LineReader reader(streams.in, [&table] { table.show_answers(); });
  std::size_t line_number = 0;
  while (const std::optional<Line> line = reader.next()) table.answer(*line, ++line_number);
  table.begin(0);
  return table.end();
}

}  // namespace quorbel::cli
