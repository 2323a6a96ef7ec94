#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/streams.h"

namespace quorbel::cli {

// `args` are the arguments after the program's name. Returns the exit status, or
// nothing when they name no calculation (no arguments, or only options such as --help
// and --version that the program itself answers).
std::optional<int> run_command_line(std::span<const std::string_view> args, const Streams& streams);

// The same on the process's standard streams; `argv` as main receives it.
std::optional<int> run_command_line(std::span<char* const> argv);

// The calculations and options, for the program's --help text.
std::string command_line_help();

}  // namespace quorbel::cli
