#include "cli/table.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace quorbel::cli {

namespace {

// A batch is a few milliseconds of work: enough to pay for starting its threads, small
// enough to keep the memory of a table of any length the same.
constexpr std::size_t kBatchLines = 8192;
constexpr std::size_t kBatchBytes = 512 * 1024;
constexpr std::size_t kLinesForHelpers = 1024;  // shorter batches are not shared out
constexpr unsigned kMostThreads = 4;

struct TableLine {
  std::size_t offset;
  std::size_t size;
  std::size_t number;
  bool too_long;
};

struct Batch {
  std::string text;
  std::vector<TableLine> lines;
  std::string_view line_text(const TableLine& line) const {
    return std::string_view(text).substr(line.offset, line.size);
  }
};

// The next lines into `batch`; false when the input had no more.
bool read_batch(LineReader& reader, std::size_t& line_number, Batch& batch) {
  batch.text.clear();
  batch.lines.clear();
  while (batch.lines.size() < kBatchLines && batch.text.size() < kBatchBytes) {
    const std::optional<Line> line = reader.next();
    if (!line) break;
    batch.lines.push_back({batch.text.size(), line->text.size(), ++line_number, line->too_long});
    batch.text.append(line->text);
  }
  return !batch.lines.empty();
}

// What one thread works with; each keeps its own, so that they share nothing but the
// batch they read.
struct Part {
  Answerer answerer;
  Answers answers;
  std::vector<std::string_view> fields;
};

void answer_lines(const Batch& batch, std::size_t first, std::size_t last, Part& part) {
  part.answers.clear();
  for (std::size_t i = first; i < last; ++i) {
    const TableLine& line = batch.lines[i];
    if (line.too_long) {
      part.answers.complain(line_prefix(line.number) + "longer than " +
                                std::to_string(LineReader::kLongest) + " bytes",
                            kRefused);
      continue;
    }
    split_fields(batch.line_text(line), part.fields);
    if (part.fields.empty()) continue;
    part.answerer.answer(part.fields, line.number, part.answers);
  }
}

unsigned thread_count() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

}  // namespace

void split_fields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_separator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_separator(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

namespace {

// A batch and the threads answering it. Two of them take turns: while the threads
// answer one batch, the next is read and the one before is written.
class Slot {
 public:
  Slot(const Calculation& calculation, Options options) {
    for (unsigned i = 0; i < thread_count(); ++i) {
      parts_.push_back({Answerer(calculation, options, true), {}, {}});
    }
  }

  bool read(LineReader& reader, std::size_t& line_number) {
    return read_batch(reader, line_number, batch_);
  }

  void start() {
    const std::size_t lines = batch_.lines.size();
    used_ = lines < kLinesForHelpers ? 1 : parts_.size();
    for (std::size_t i = 0; i < used_; ++i) {
      threads_.emplace_back([this, lines, i] {
        answer_lines(batch_, lines * i / used_, lines * (i + 1) / used_, parts_[i]);
      });
    }
  }

  // Waits for the threads, writes the answers and returns their worst status.
  int finish(const Streams& streams) {
    threads_.clear();  // joins them
    int worst = kAnswered;
    for (std::size_t i = 0; i < used_; ++i) {
      emit(parts_[i].answers, streams);
      worst = std::max(worst, parts_[i].answers.worst);
    }
    return worst;
  }

 private:
  Batch batch_;
  std::vector<Part> parts_;
  std::vector<std::jthread> threads_;
  std::size_t used_ = 0;
};

}  // namespace

int answer_table(const Calculation& calculation, Options options, const Streams& streams) {
  LineReader reader(streams.in);
  Slot slots[2] = {Slot(calculation, options), Slot(calculation, options)};
  std::size_t line_number = 0;
  int worst = kAnswered;
  int current = 0;
  bool more = slots[current].read(reader, line_number);
  if (more) slots[current].start();
  while (more) {
    Slot& next = slots[1 - current];
    more = next.read(reader, line_number);
    if (more) next.start();
    worst = std::max(worst, slots[current].finish(streams));
    current = 1 - current;
  }
  return worst;
}

}  // namespace quorbel::cli
