#include <string>

#include "cli/command_line.h"
#include "terminal/terminal_session.h"

#ifndef QUORBEL_VERSION
#define QUORBEL_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: quorbel [-h | --help | -V | --version]\n"
    "       quorbel CALCULATION [ENTRY... | -] [--json | --csv] [--metres]\n"
    "Calculators for radio amateurs and short-wave listeners, in an 80 x 25 text screen:\n"
    "antenna lengths, coax stubs, Ohm's law, power, efficiency, radio horizon, resistor\n"
    "colour codes both ways and air-core coil inductance.\n"
    "\n"
    "Keys 1 to 9 on the main menu choose a calculator; X ends the program.\n"
    "With redirected input every byte is a key (13 is Enter); with redirected output\n"
    "the screens are written as plain text lines.\n"
    "\n"
    "Exit status: 0 normally, 1 after a run-time error report or an input/output failure,\n"
    "2 for a wrong argument.\n"
    "See quorbel(1) for the details.\n";

const std::string kVersion = std::string("quorbel ") + QUORBEL_VERSION +
                             "\nCopyright (c) 2026 The QUORBEL developers\n"
                             "Licence: MIT (free to use, change and share; no warranty)\n";

}  // namespace

int main(int argc, char** argv) {
  // Without arguments the screens run; with any, the command line answers them (the
  // program's own options included) and the terminal is not touched.
  if (argc < 2) return quorbel::run_on_standard_streams();
  return quorbel::cli::run_command_line({argv, static_cast<std::size_t>(argc)},
                                        {.usage = kUsage, .version = kVersion});
}
