#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/streams.h"

namespace quorbel::cli {

// What the program says of itself in --help and --version.
struct ProgramTexts {
  std::string_view usage;    // the opening lines of --help, before the calculations
  std::string_view version;  // the whole --version text
};

// `args` are the arguments after the program's name, at least one. Answers them: the
// program's options, `list`, or a calculation; returns the exit status.
int run_command_line(std::span<const std::string_view> args, const ProgramTexts& texts,
                     const CliStreams& streams);

// The same on the process's standard streams, with their failures turned into the exit
// status; `argv` as main receives it, with at least one argument.
int run_command_line(std::span<char* const> argv, const ProgramTexts& texts);

// The opening lines of --help, which a usage error shows too: the program's usage and
// its main menu, from the calculator table.
std::string program_usage();

// The options and calculations, as --help lists them after the program's usage.
std::string command_line_help();

}  // namespace quorbel::cli
