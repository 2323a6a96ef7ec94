#pragma once

#include "cli/answerer.h"
#include "cli/calculations.h"
#include "cli/streams.h"

namespace quorbel::cli {

// Answers one set of entries a line of standard input (blanks or commas between the
// entries, LF or CR LF at the ends, empty lines skipped) and returns the worst status.
// The answers and complaints come out in the order of the lines, a piece at a time, so
// that a table of any length takes the same memory.
int answer_table(const Calculation& calculation, Options options, const Streams& streams);

}  // namespace quorbel::cli
