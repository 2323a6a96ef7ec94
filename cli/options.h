#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/frame/command.h"

namespace quorbel::cli {

enum class Format { text, json, csv };

// What the options of a command line asked for.
struct Options {
  bool help = false;
  bool version = false;
  bool metres = false;
  bool si = false;               // results before round2, four digits with an SI prefix
  bool quiet = false;            // no notes on standard error
  bool feet_and_inches = false;  // --ft-in
  Format format = Format::text;
  // The options that take a value, in the order first given, each with its last value.
  struct Given {
    const OptionDescription* option;
    std::string_view typed;
  };
  std::vector<Given> values;
};

// Whom an option is for: the program itself, every calculation, the calculations with
// lengths among their entries or results, or with lengths in feet among their results
// (elsewhere either is accepted and does nothing). The options that take a value are the
// calculations' own, declared in their descriptions; elsewhere they are refused.
enum class Reach { program, calculations, lengths, feet };

// One option of the program: the table that the parser and every help text read, beside
// the options the calculations declare.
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

// "--bands N": how a help text names an option that takes a value.
std::string option_names(const OptionDescription& option);

// Every option that a calculation declares, each once, in the order of the calculator
// table.
std::span<const OptionDescription* const> declared_options();

}  // namespace quorbel::cli
