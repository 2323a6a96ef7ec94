/*
 * Splits a command line into a calculation's name, its entries and its options, and notes the
 * first mistake it meets. Options come from two places: a fixed table whose rows carry the
 * function that sets them, and the options the calculations declare, gathered once and looked up
 * first. Parsing goes on after a mistake, so a later --help is still seen, and leaves the
 * reporting to the caller. Whether a declared option suits the calculation named is not checked
 * here.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calculators/calculators.h"
#include "cli/printable.h"

namespace quorbel::cli {

namespace {

// An empty short name or alias means there is none. --json and --csv write the same field, so the
// later one would win; parse_arguments watches for that and makes it a mistake.
constexpr std::array kOptions{
    OptionRow{"-h", "--help", "", [](Options& o) { o.help = true; },
              "show this text (after a calculation: its entries) and exit", Reach::program},
    OptionRow{"-V", "--version", "", [](Options& o) { o.version = true; },
              "show the version and exit", Reach::program},
    OptionRow{"", "--json", "", [](Options& o) { o.format = Format::json; },
              "one JSON object a set of entries (JSON Lines)", Reach::calculations},
    OptionRow{"", "--csv", "", [](Options& o) { o.format = Format::csv; },
              "CSV: a header row, then one row a set of entries", Reach::calculations},
    OptionRow{"", "--metres", "--meters", [](Options& o) { o.metres = true; },
              "lengths in metres and miles in km; bare length entries in metres (inches: mm)",
              Reach::lengths},
    OptionRow{"", "--si", "", [](Options& o) { o.si = true; },
              "each result unrounded: 4 digits, SI prefix", Reach::calculations},
    OptionRow{"", "--quiet", "", [](Options& o) { o.quiet = true; }, "no notes on standard error",
              Reach::calculations},
    OptionRow{"", "--ft-in", "", [](Options& o) { o.feet_and_inches = true; },
              "feet as a tape reads them (32 ft 8 3/4 in)", Reach::feet},
};

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kFlagGiven = "given";  // a flag's value, for the settings

// "--" and a name, or "-" and a letter; a minus sign in front of digits (-5, -.5) and
// "-" alone (a table on standard input) make entries.
bool looks_like_option(std::string_view arg) {
  if (arg.starts_with("--")) return true;
  // "-73dBm" is an entry and "-h" an option. The cast is needed because isalpha is undefined for a
  // negative char, which a byte above 127 may be.
  return arg.size() >= 2 && arg[0] == '-' && std::isalpha(static_cast<unsigned char>(arg[1]));
}

// "--bands=4": the name before the sign; otherwise the whole argument.
std::string_view option_name(std::string_view arg) {
  const std::size_t sign = arg.find('=');
  return arg.starts_with("--") && sign != std::string_view::npos ? arg.substr(0, sign) : arg;
}

const OptionDescription* find_declared(std::string_view name) {
  for (const OptionDescription* option : declared_options()) {
    if (option->name == name) return option;
  }
  return nullptr;
}

std::string value_missing(const OptionDescription& option) {
  return std::string(option.name) + " takes a value (" + option_names(option) + ")";
}

// A value given again replaces the first.
void give(Options& options, const OptionDescription& option, std::string_view typed) {
  // Comparing addresses is enough to find a repeated option, because declared_options keeps a
  // single description for each name.
  for (Options::Given& given : options.values) {
    if (given.option == &option) {
      given.typed = typed;
      return;
    }
  }
  options.values.push_back({&option, typed});
}

const OptionRow* find_option(std::string_view arg) {
  for (const OptionRow& row : kOptions) {
    // The whole argument must match, so "--json=1" is not found here and ends as an unknown
    // argument. Empty names are skipped, or they would match an empty argument.
    if (arg == row.long_name || (!row.short_name.empty() && arg == row.short_name) ||
        (!row.alias.empty() && arg == row.alias)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const OptionRow> option_table() {
  return kOptions;
}

ParsedArguments parse_arguments(std::span<const std::string_view> args) {
  ParsedArguments parsed;
  bool options_ended = false;
  bool formats_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // After "--" nothing is looked up, and everything left is a name or an entry.
    const OptionDescription* valued =
        options_ended || !looks_like_option(arg) ? nullptr : find_declared(option_name(arg));
    if (valued != nullptr && valued->kind == OptionKind::flag) {
      if (option_name(arg).size() < arg.size() && parsed.mistake.empty()) {
        parsed.mistake = std::string(valued->name) + " takes no value";
      }
      give(parsed.options, *valued, kFlagGiven);
    } else if (valued != nullptr) {
      const bool joined = option_name(arg).size() < arg.size();
      const bool follows = !joined && i + 1 < args.size();
      // The next argument is taken whatever it looks like, so a value may begin with a minus sign;
      // ++i keeps the loop from reading it again. "--vf=" is joined but empty, and counts as a
      // missing value.
      const std::string_view typed = joined    ? arg.substr(option_name(arg).size() + 1)
                                     : follows ? args[++i]
                                               : "";
      if (!typed.empty()) {
        give(parsed.options, *valued, typed);
      } else if (parsed.mistake.empty()) {
        parsed.mistake = value_missing(*valued);
      }
    } else if (options_ended || !looks_like_option(arg)) {
      // Only before the name is an empty argument a mistake; later it is kept as an entry, for the
      // calculation to judge.
      if (arg.empty() && parsed.command.empty() && parsed.mistake.empty()) {
        parsed.mistake = "an empty argument where a calculation's name goes";
      } else if (parsed.command.empty()) {
        parsed.command = arg;
      } else {
        parsed.entries.push_back(arg);
      }
    } else if (arg == kEndOfOptions) {
      // Only the first "--" gets here; a second one is taken as an entry by the branch above.
      options_ended = true;
    } else if (const OptionRow* row = find_option(arg)) {
      const Format before = parsed.options.format;
      row->set(parsed.options);
      // Needs both a change of format and an earlier format option: --json --csv is refused, while
      // --json twice changes nothing and passes.
      if (parsed.options.format != before && formats_given && parsed.mistake.empty()) {
        parsed.mistake = "--json and --csv are two ways of writing the answers: choose one";
      }
      formats_given = formats_given || parsed.options.format != Format::text;
    } else if (parsed.mistake.empty()) {
      parsed.mistake = "unknown argument '" + printable(arg) + "'";
    }
  }
  // Checked after the loop, so that the order of the two options does not matter, and an earlier
  // mistake still comes first.
  if (parsed.options.feet_and_inches && parsed.options.metres && parsed.mistake.empty()) {
    parsed.mistake = "--ft-in shows feet and inches, --metres metres: choose one";
  }
  return parsed;
}

std::string option_names(const OptionRow& row) {
  std::string names;
  if (!row.short_name.empty()) names.append(row.short_name).append(", ");
  names.append(row.long_name);
  if (!row.alias.empty()) names.append(", ").append(row.alias);
  return names;
}

std::string option_names(const OptionDescription& option) {
  if (option.value_name.empty()) return std::string(option.name);
  return std::string(option.name) + " " + std::string(option.value_name);
}

std::span<const OptionDescription* const> declared_options() {
  // Built on the first call and kept. It stores addresses of the calculations' own descriptions,
  // so what commands() gives must last as long as the program uses this list.
  static const std::vector<const OptionDescription*> kDeclared = [] {
    std::vector<const OptionDescription*> declared;
    for (const Calculator& calculator : calculators()) {
      for (const Calculation& calculation : calculator.commands()) {
        for (const OptionDescription& option : calculation.options) {
          // When several calculations declare the same name, the first description stands for all
          // of them, and its kind decides whether the parser expects a value. Declarations that
          // share a name must therefore agree on it.
          const bool known = std::any_of(declared.begin(), declared.end(),
                                         [&](const auto* d) { return d->name == option.name; });
          if (!known) declared.push_back(&option);
        }
      }
    }
    return declared;
  }();
  return kDeclared;
}

}  // namespace quorbel::cli
