#include <cstdio>
#include <string_view>

#include "cli/command_line.h"
#include "terminal/terminal_session.h"

#ifndef QUORBEL_VERSION
#define QUORBEL_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: quorbel [-h | --help | -V | --version]\n"
    "       quorbel CALCULATION [ENTRY... | -] [--json] [--metres]\n"
    "Calculators for radio amateurs and short-wave listeners, in an 80 x 25 text screen:\n"
    "antenna lengths, coax stubs, Ohm's law, power, efficiency, radio horizon, resistor\n"
    "colour codes both ways and air-core coil inductance.\n"
    "\n"
    "Keys 1 to 9 on the main menu choose a calculator; X ends the program.\n"
    "With redirected input every byte is a key (13 is Enter); with redirected output\n"
    "the screens are written as plain text lines.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Exit status: 0 normally, 1 after a run-time error report or an input/output failure,\n"
    "2 for a wrong argument.\n"
    "See quorbel(1) for the details.\n";

constexpr int kUsageError = 2;

int show_usage() {
  std::fputs(kUsage, stdout);
  std::fputs(quorbel::cli::command_line_help().c_str(), stdout);
  return 0;
}

int show_version() {
  std::printf(
      "quorbel %s\nCopyright (c) 2026 The QUORBEL developers\n"
      "Licence: MIT (free to use, change and share; no warranty)\n",
      QUORBEL_VERSION);
  return 0;
}

struct Option {
  std::string_view short_name;
  std::string_view long_name;
  int (*run)();
};

constexpr Option kOptions[] = {
    {"-h", "--help", show_usage},
    {"-V", "--version", show_version},
};

const Option* find_option(std::string_view argument) {
  for (const Option& option : kOptions) {
    if (argument == option.short_name || argument == option.long_name) return &option;
  }
  return nullptr;
}

int usage_error(std::string_view argument) {
  std::fprintf(stderr, "quorbel: unknown argument '%.*s'\n", static_cast<int>(argument.size()),
               argument.data());
  std::fputs(kUsage, stderr);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  // The first argument decides; the terminal is not touched unless there is none.
  if (argc > 1) {
    const std::string_view argument = argv[1];
    if (const Option* option = find_option(argument)) return option->run();
    // A calculation named on the command line is answered there, without the screens.
    if (const auto status =
            quorbel::cli::run_command_line({argv, static_cast<std::size_t>(argc)})) {
      return *status;
    }
    return usage_error(argument);
  }
  return quorbel::run_on_standard_streams();
}
