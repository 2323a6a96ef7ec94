#pragma once

// The real program run as a child process, with its standard streams set up as a shell
// would: from a file or a pipe, or broken in the ways a shell allows. Every test that
// runs the binary on redirected streams goes through here; those that need a terminal
// run it in tmux (tmux_session.h) or on a pseudo-terminal of their own.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::testing {

enum class Input { data, pipe, dev_null, directory, closed, write_only };
enum class Output { pipe, dev_full, closed, read_only };

struct ChildStreams {
  std::vector<std::string> args;  // passed to the program after its name
  Input input = Input::pipe;
  std::string data;                     // for Input::data (from a file) and Input::pipe
  std::size_t cut = std::string::npos;  // Input::pipe: the writer pauses after this many bytes
  bool nonblocking = false;             // Input::pipe: left non-blocking, as some parents do
  Output output = Output::pipe;
  std::size_t read_limit = std::string::npos;  // the reader closes the pipe after this much
  std::chrono::milliseconds deadline{20000};   // a run still going by then has hung
};

struct ProcessResult {
  int status = -1;  // exit status, 128 + signal, or -1 when it had to be killed
  std::string output;
  std::string errors;  // standard error
  std::chrono::milliseconds took{};
};

// Runs `program` (a path, or a name looked up in PATH as a shell does).
ProcessResult run_child(const std::string& program, const ChildStreams& streams);

#ifdef QUORBEL_BINARY
inline ProcessResult run_quorbel(const ChildStreams& streams) {
  return run_child(QUORBEL_BINARY, streams);
}
// The program with `input` from a pipe and its output into one (both redirected).
inline ProcessResult run_quorbel(std::string_view input) {
  ChildStreams streams;
  streams.data = input;
  return run_quorbel(streams);
}
#endif

}  // namespace quorbel::testing
