#pragma once

#include <string_view>

#include "cli/answerer.h"
#include "cli/line_reader.h"
#include "console/backend.h"

namespace quorbel::cli {

// Where a command line reads its table and writes its answers and complaints.
struct Streams {
  ByteSource& in;
  ByteSink& out;
  ByteSink& err;
};

// "quorbel: " and `text` as one line on standard error, behind the answers before it.
void complain(const Streams& streams, std::string_view text);

// The answers, with each complaint at its place among them.
void emit(const Answers& answers, const Streams& streams);

}  // namespace quorbel::cli
