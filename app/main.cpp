#include <string>

#include "cli/command_line.h"
#include "terminal/terminal_session.h"

#ifndef QUORBEL_VERSION
#define QUORBEL_VERSION "unknown"
#endif

namespace {

const std::string kVersion = std::string("quorbel ") + QUORBEL_VERSION +
                             "\nCopyright (c) 2026 The QUORBEL developers\n"
                             "Licence: MIT (free to use, change and share; no warranty)\n";

}  // namespace

int main(int argc, char** argv) {
  // Without arguments the screens run; with any, the command line answers them (the
  // program's own options included) and the terminal is not touched.
  if (argc < 2) return quorbel::run_on_standard_streams();
  const std::string usage = quorbel::cli::program_usage();
  return quorbel::cli::run_command_line({argv, static_cast<std::size_t>(argc)},
                                        {.usage = usage, .version = kVersion});
}
