/*
 * Keeps answers and complaints in one order across two sinks, and holds an output failure as a
 * number instead of letting it unwind the run.
 */
#include "cli/streams.h"

#include <string>

#include "posix/fd_io.h"

namespace quorbel::cli {

void GuardedSink::write(std::string_view bytes) {
  if (failure_) return;
  try {
    sink_.write(bytes);
  } catch (const OutputFailed& failed) {
    failure_ = failed.error;
  }
}

void GuardedSink::flush() {
  if (failure_) return;
  try {
    sink_.flush();
  } catch (const OutputFailed& failed) {
    failure_ = failed.error;
  }
}

void complain(const CliStreams& streams, std::string_view text) {
  streams.out.flush();
  std::string line = "quorbel: ";
  line.append(text).append("\n");
  streams.err.write(line);
  streams.err.flush();
}

void emit(const Answers& answers, const CliStreams& streams) {
  const std::string_view text = answers.text;
  std::size_t written = 0;
  for (const Answers::Complaint& complaint : answers.complaints) {
    // Offsets must not fall from one complaint to the next: a smaller one would wrap this unsigned
    // length and write the rest early.
    streams.out.write(text.substr(written, complaint.at - written));
    written = complaint.at;
    complain(streams, complaint.text);
  }
  streams.out.write(text.substr(written));
}

}  // namespace quorbel::cli
