#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cli/answerer.h"
#include "cli/calculations.h"
#include "cli/table.h"
#include "console/stream_backend.h"

namespace quorbel::cli {

namespace {

struct OptionRow {
  std::string_view name;
  bool Options::*flag;
  std::string_view help;
};

constexpr std::array kOptions{
    OptionRow{"--json", &Options::json, "one JSON object a set of entries (JSON Lines)"},
    OptionRow{"--metres", &Options::metres,
              "lengths in metres (antenna, coax) and the horizon in kilometres"},
    OptionRow{"--help", &Options::help, "after a calculation: its entries"},
    OptionRow{"-h", &Options::help, ""},
};

// "--" and a name, or -h; a minus sign in front of digits (-5) makes an entry.
bool is_option(std::string_view arg) {
  return arg.starts_with("--") || arg == "-h";
}

// Sets the option's flag; false when `arg` is no option of ours.
bool take_option(std::string_view arg, Options& options) {
  for (const OptionRow& row : kOptions) {
    if (row.name == arg) {
      options.*row.flag = true;
      return true;
    }
  }
  return false;
}

constexpr std::string_view kTable = "-";  // the entries come from standard input
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kList = "list";

int list_calculations(const Streams& streams) {
  std::string text;
  for (const Calculation& calculation : calculations()) {
    text.append(calculation.name).append("\t").append(argument_names(calculation));
    text.append("\t").append(calculation.result_unit).append("\t").append(calculation.summary);
    text += '\n';
  }
  streams.out.write(text);
  return kAnswered;
}

int show_usage(const Calculation& calculation, const Streams& streams) {
  std::string text = "usage: quorbel ";
  text.append(calculation.name).append(" ").append(argument_names(calculation));
  text.append(" [--json] [--metres]\n       quorbel ").append(calculation.name);
  text.append(" - [--json] [--metres]   (one set of entries a line from standard input)\n");
  text.append(calculation.summary).append("\n");
  streams.out.write(text);
  return kAnswered;
}

int run_calculation(const Calculation& calculation, std::span<const std::string_view> args,
                    Options options, const Streams& streams) {
  std::vector<std::string_view> entries;
  bool options_ended = false;
  for (const std::string_view arg : args) {
    if (options_ended || !is_option(arg)) {
      entries.push_back(arg);
    } else if (arg == kEndOfOptions) {
      options_ended = true;
    } else if (!take_option(arg, options)) {
      complain(streams, "unknown option '" + std::string(arg) + "' (see quorbel --help)");
      return kRefused;
    }
  }
  if (options.help) return show_usage(calculation, streams);
  const bool table = std::find(entries.begin(), entries.end(), kTable) != entries.end();
  if (table && entries.size() != 1) {
    complain(streams, "'-' reads every entry from standard input and stands alone");
    return kRefused;
  }
  if (table) return answer_table(calculation, options, streams);
  Answers answers;
  Answerer(calculation, options, false).answer(entries, 0, answers);
  emit(answers, streams);
  return answers.worst;
}

}  // namespace

std::optional<int> run_command_line(std::span<const std::string_view> args,
                                    const Streams& streams) {
  Options options;
  std::size_t first = 0;
  while (first < args.size() && is_option(args[first]) && take_option(args[first], options)) {
    ++first;
  }
  if (first == args.size() || args[first].starts_with("-") || options.help) return std::nullopt;
  const std::string_view name = args[first];
  const auto rest = args.subspan(first + 1);
  if (name == kList) {
    if (rest.empty()) return list_calculations(streams);
    complain(streams, "list takes no entries");
    return kRefused;
  }
  const Calculation* calculation = find_calculation(name);
  if (calculation == nullptr) {
    complain(streams, "unknown calculation '" + std::string(name) + "' (quorbel list shows them)");
    return kRefused;
  }
  return run_calculation(*calculation, rest, options, streams);
}

std::optional<int> run_command_line(std::span<char* const> argv) {
  if (argv.size() < 2) return std::nullopt;
  const std::vector<std::string_view> args(argv.begin() + 1, argv.end());
  FdSource in(0);
  FdSink out(1);
  FdSink err(2);
  const Streams streams{in, out, err};
  try {
    const std::optional<int> status = run_command_line(args, streams);
    out.flush();
    return status;
  } catch (const InputFailed& failure) {
    complain(streams, std::string("standard input: ") + std::strerror(failure.error));
  } catch (const OutputFailed& failure) {
    complain(streams, std::string("standard output: ") + std::strerror(failure.error));
  }
  return kArithmeticFault;
}

std::string command_line_help() {
  std::string text =
      "\nCalculations from the shell, with the screens' entries, arithmetic and display:\n"
      "  quorbel CALCULATION ENTRY... [--json] [--metres]\n"
      "  quorbel CALCULATION - [--json] [--metres]  (one set of entries a line from standard "
      "input)\n\n";
  auto line = [&text](std::string_view left, std::string_view right) {
    constexpr std::size_t kColumn = 32;
    text.append("  ").append(left);
    text.append(left.size() < kColumn ? kColumn - left.size() : 1, ' ');
    text.append(right).append("\n");
  };
  for (const Calculation& calculation : calculations()) {
    line(std::string(calculation.name) + " " + argument_names(calculation), calculation.summary);
  }
  line(kList, "the calculations, their entries and units, one a line");
  text += '\n';
  for (const OptionRow& row : kOptions) {
    if (!row.help.empty()) line(row.name, row.help);
  }
  return text;
}

}  // namespace quorbel::cli
