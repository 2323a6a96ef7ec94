#pragma once

namespace quorbel {

// Runs the program on the process's own standard input and output: the terminal,
// or redirected streams, whichever each of them is. Returns the exit status.
int run_on_standard_streams();

}  // namespace quorbel
