/*
 * Picks one of three ways to run: a calculation named in the arguments, an information option, or
 * the interactive screens. The command line gets the first look, and its status, if it returns
 * one, becomes the exit status; the screens start only when nothing earlier has answered.
 */
#include <cstdio>
#include <cstring>

#include "cli/command_line.h"
#include "shell/terminal_session.h"

#ifndef QUORBEL_VERSION
// Used when the build defines no version; a definition must be a string, since it is printed with
// %s.
#define QUORBEL_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: quorbel\n"
    "Calculators for radio amateurs and short-wave listeners, in an 80 x 25 text screen:\n"
    "antenna lengths, coax stubs, Ohm's law, power, efficiency, radio horizon, resistor\n"
    "colour codes both ways and air-core coil inductance.\n"
    "\n"
    "Keys 1 to 9 on the main menu choose a calculator; X ends the program.\n"
    "With redirected input every byte is a key (13 is Enter); with redirected output\n"
    "the screens are written as plain text lines.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 normally, 1 after a run-time error report or an input/output failure.\n"
    "See quorbel(1) for the details.\n";

}  // namespace

int main(int argc, char** argv) {
  // A calculation named on the command line is answered there, without the screens.
  if (const auto status = quorbel::cli::run_command_line({argv, static_cast<std::size_t>(argc)})) {
    return *status;
  }
  // Other arguments are ignored: the program takes none.
  for (int i = 1; i < argc; ++i) {
    // The first match in argument order wins: "--version --help" prints only the version.
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      std::fputs(quorbel::cli::command_line_help().c_str(), stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf(
          "quorbel %s\nCopyright (c) 2026 The QUORBEL developers\n"
          "Licence: MIT (free to use, change and share; no warranty)\n",
          QUORBEL_VERSION);
      return 0;
    }
  }
  // Also reached with unknown arguments, which the loop passes over.
  return quorbel::run_on_standard_streams();
}
