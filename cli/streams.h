#pragma once

#include <optional>
#include <string_view>

#include "cli/answerer.h"
#include "cli/line_reader.h"
#include "console/backend.h"

namespace quorbel::cli {

// A sink whose first failure is kept instead of thrown: writes after it are dropped and
// the command line ends with the status that the failure calls for.
class GuardedSink : public ByteSink {
 public:
  explicit GuardedSink(ByteSink& sink) : sink_(sink) {}
  void write(std::string_view bytes) override;
  void flush() override;
  // errno of the first failure.
  std::optional<int> failure() const { return failure_; }

 private:
  ByteSink& sink_;
  std::optional<int> failure_;
};

// Where a command line reads its table and writes its answers and complaints.
struct CliStreams {
  ByteSource& in;
  ByteSink& out;
  ByteSink& err;
};

// "quorbel: " and `text` as one line on standard error, behind the answers before it.
void complain(const CliStreams& streams, std::string_view text);

// The answers, with each complaint at its place among them.
void emit(const Answers& answers, const CliStreams& streams);

}  // namespace quorbel::cli
