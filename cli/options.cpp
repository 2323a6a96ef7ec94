#include "cli/options.h"

#include <array>
#include <cctype>

#include "cli/printable.h"

namespace quorbel::cli {

namespace {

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
              "lengths in metres, the horizon in km; bare length entries in metres (coil: mm)",
              Reach::lengths},
    OptionRow{"", "--bands", "", nullptr, "the colour code's bands, 3 to 6 (colors)", Reach::named,
              "N", &Options::bands},
    OptionRow{"", "--tolerance", "", nullptr,
              "the tolerance band in per cent (colors; 5 with 4 bands, 1 with 5 and 6)",
              Reach::named, "PERCENT", &Options::tolerance},
    OptionRow{"", "--tempco", "", nullptr,
              "the temperature coefficient in ppm/K (colors with 6 bands; 100 unless given)",
              Reach::named, "PPM", &Options::tempco},
    OptionRow{"", "--vf", "", nullptr,
              "a velocity factor above 0 and at most 1: coax for that one cable", Reach::named,
              "FACTOR", &Options::velocity_factor},
};

constexpr std::string_view kEndOfOptions = "--";

// "--" and a name, or "-" and a letter; a minus sign in front of digits (-5, -.5) and
// "-" alone (a table on standard input) make entries.
bool looks_like_option(std::string_view arg) {
  if (arg.starts_with("--")) return true;
  return arg.size() >= 2 && arg[0] == '-' && std::isalpha(static_cast<unsigned char>(arg[1]));
}

// "--bands=4": the name before the sign; otherwise the whole argument.
std::string_view option_name(std::string_view arg) {
  const std::size_t sign = arg.find('=');
  return arg.starts_with("--") && sign != std::string_view::npos ? arg.substr(0, sign) : arg;
}

const OptionRow* find_option(std::string_view arg) {
  for (const OptionRow& row : kOptions) {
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
    const OptionRow* valued =
        options_ended || !looks_like_option(arg) ? nullptr : find_option(option_name(arg));
    if (valued != nullptr && valued->value != nullptr) {
      const bool joined = option_name(arg).size() < arg.size();
      if (joined) {
        parsed.options.*valued->value = arg.substr(option_name(arg).size() + 1);
      } else if (i + 1 < args.size()) {
        parsed.options.*valued->value = args[++i];
      } else if (parsed.mistake.empty()) {
        parsed.mistake = std::string(valued->long_name) + " takes a value (" +
                         std::string(valued->long_name) + " " + std::string(valued->value_name) +
                         ")";
      }
    } else if (options_ended || !looks_like_option(arg)) {
      if (parsed.command.empty()) {
        parsed.command = arg;
      } else {
        parsed.entries.push_back(arg);
      }
    } else if (arg == kEndOfOptions) {
      options_ended = true;
    } else if (const OptionRow* row = find_option(arg)) {
      const Format before = parsed.options.format;
      row->set(parsed.options);
      if (parsed.options.format != before && formats_given && parsed.mistake.empty()) {
        parsed.mistake = "--json and --csv are two ways of writing the answers: choose one";
      }
      formats_given = formats_given || parsed.options.format != Format::text;
    } else if (parsed.mistake.empty()) {
      parsed.mistake = "unknown argument '" + printable(arg) + "'";
    }
  }
  return parsed;
}

std::string option_names(const OptionRow& row) {
  std::string names;
  if (!row.short_name.empty()) names.append(row.short_name).append(", ");
  names.append(row.long_name);
  if (!row.alias.empty()) names.append(", ").append(row.alias);
  if (!row.value_name.empty()) names.append(" ").append(row.value_name);
  return names;
}

}  // namespace quorbel::cli
