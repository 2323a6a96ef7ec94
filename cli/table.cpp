#include "cli/table.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorbel::cli {

namespace {

// A batch is a few milliseconds of work: enough to make handing it out cheap, small
// enough to keep the memory of a table of any length the same.
constexpr std::size_t kBatchLines = 8192;
constexpr std::size_t kBatchBytes = 512 * 1024;
constexpr std::size_t kLinesForHelpers = 1024;  // shorter ones are answered by the reader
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

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

// The entries of a table line: separated by blanks or commas.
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

// A few threads kept for the whole table, so that each keeps its part's buffers (and
// the allocator's arena under them) from one batch to the next.
class Workers {
 public:
  explicit Workers(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this, i] { serve(i); });
  }
  ~Workers() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
  }  // the threads are joined here
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  std::size_t size() const { return threads_.size(); }

  // Runs job(i) on thread i for every thread; returns at once.
  void start(std::function<void(std::size_t)> job) {
    {
      const std::lock_guard lock(mutex_);
      job_ = std::move(job);
      busy_ = threads_.size();
      ++generation_;
    }
    work_.notify_all();
  }

  void wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
  void serve(std::size_t i) {
    std::size_t seen = 0;
    for (;;) {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      lock.unlock();
      job_(i);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::function<void(std::size_t)> job_;
  std::size_t generation_ = 0;
  std::size_t busy_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// A batch and the parts that answer it. Two of them take turns: while the threads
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

  // A short batch is answered at once; a long one is shared out among the workers.
  void start(std::optional<Workers>& workers) {
    const std::size_t lines = batch_.lines.size();
    if (lines < kLinesForHelpers) {
      used_ = 1;
      answer_lines(batch_, 0, lines, parts_[0]);
      return;
    }
    if (!workers) workers.emplace(parts_.size());
    used_ = workers->size();
    workers_ = &*workers;
    workers_->start([this, lines](std::size_t i) {
      answer_lines(batch_, lines * i / used_, lines * (i + 1) / used_, parts_[i]);
    });
  }

  void wait() {
    if (workers_ != nullptr) workers_->wait();
    workers_ = nullptr;
  }

  // Writes the answers of a batch that was waited for; returns their worst status.
  int emit_answers(const Streams& streams) const {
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
  Workers* workers_ = nullptr;
  std::size_t used_ = 0;
};

}  // namespace

int answer_table(const Calculation& calculation, Options options, const Streams& streams) {
  LineReader reader(streams.in);
  Slot slots[2] = {Slot(calculation, options), Slot(calculation, options)};
  // Started with the first long batch; declared after the slots so that, should writing
  // fail, the workers finish and stop before the batches they read go.
  std::optional<Workers> workers;
  std::size_t line_number = 0;
  int worst = kAnswered;
  int current = 0;
  bool more = slots[current].read(reader, line_number);
  if (more) slots[current].start(workers);
  while (more) {
    Slot& next = slots[1 - current];
    more = next.read(reader, line_number);
    slots[current].wait();
    if (more) next.start(workers);
    worst = std::max(worst, slots[current].emit_answers(streams));
    current = 1 - current;
  }
  return worst;
}

}  // namespace quorbel::cli
