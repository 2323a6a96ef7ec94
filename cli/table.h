#pragma once

#include "calculators/frame/command.h"
#include "cli/options.h"
#include "cli/streams.h"

namespace quorbel::cli {

// Answers one set of entries a line of standard input (blanks or commas between the
// entries; LF, CR LF or CR at the ends; empty lines and lines starting with '#' skipped)
// and returns the worst status. The answers and complaints come out in the order of the
// lines, each before the program next waits for input, and a piece at a time, so that a
// table of any length takes the same memory.
int answer_table(const Calculation& calculation, Options options, const CliStreams& streams);

}  // namespace quorbel::cli
