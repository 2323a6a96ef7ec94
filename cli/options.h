#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::cli {

enum class Format { text, json, csv };

// What the options of a command line asked for.
struct Options {
  bool help = false;
  bool version = false;
  bool metres = false;
  Format format = Format::text;
};

// Whom an option is for: the program itself, every calculation, or the calculations
// with lengths among their results (elsewhere it is accepted and does nothing).
enum class Reach { program, calculations, lengths };

// One option of the program: the one table that the parser and every help text read.
struct OptionRow {
  std::string_view short_name;  // "-h", or empty
  std::string_view long_name;   // "--help"
  std::string_view alias;       // another spelling, or empty
  void (*set)(Options& options);
  std::string_view help;
  Reach reach;
};

std::span<const OptionRow> option_table();

// The arguments after the program's name: the options (anywhere, up to "--"), the word
// that names what to do (a calculation, or list), and the entries after it.
struct ParsedArguments {
  Options options;
  std::string_view command;  // empty when no word names one
  std::vector<std::string_view> entries;
  std::string mistake;  // a usage error, without "quorbel: "; empty when none
};

ParsedArguments parse_arguments(std::span<const std::string_view> args);

// "--metres, --meters" or "-h, --help": how a help text names an option.
std::string option_names(const OptionRow& row);

}  // namespace quorbel::cli
