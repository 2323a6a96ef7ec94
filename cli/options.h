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
  // The options that take a value, as typed; empty when not given.
  std::string_view bands;
  std::string_view tolerance;
  std::string_view tempco;
  std::string_view velocity_factor;
};

// Whom an option is for: the program itself, every calculation, the calculations with
// lengths among their entries or results (elsewhere it is accepted and does nothing), or
// the calculations that name it among their options (elsewhere it is refused).
enum class Reach { program, calculations, lengths, named };

// One option of the program: the one table that the parser and every help text read.
struct OptionRow {
  std::string_view short_name;  // "-h", or empty
  std::string_view long_name;   // "--help"
  std::string_view alias;       // another spelling, or empty
  void (*set)(Options& options);
  std::string_view help;
  Reach reach;
  // An option that takes a value (--bands 4 or --bands=4): its name in the help, and
  // where it goes; `set` is then unused.
  std::string_view value_name = {};
  std::string_view Options::*value = nullptr;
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
