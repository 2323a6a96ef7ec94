/*
 * Runs one shell command given as arguments: a calculation, a listing of the calculations, an
 * explanation of one, or a help or version text. The arguments are parsed once and then tested in
 * a fixed order: parse mistake, help, version, missing command, list, explain, and last a
 * calculation's name. Handlers write to the shared CliStreams and return a status; the overload
 * taking argv ties those streams to descriptors 0, 1 and 2, flushes the output and lets a failed
 * write change the status. The help texts are assembled from the tables of calculations, options
 * and menu lines, and wrapped to a fixed width.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cli/answerer.h"
#include "cli/calculations.h"
#include "cli/csv.h"
#include "cli/explain.h"
#include "cli/json.h"
#include "cli/printable.h"
#include "cli/table.h"
#include "numbers/entry_units.h"
#include "posix/fd_io.h"

namespace quorbel::cli {

namespace {

constexpr std::string_view kTable = "-";  // the entries come from standard input
constexpr std::string_view kList = "list";
constexpr std::string_view kExplain = "explain";

// Text and CSV listings have a single unit column, so only the first result's unit goes there; the
// JSON listing gives the unit of each result. No results gives an empty column.
std::string_view first_unit(const Calculation& calculation) {
  return calculation.results.empty() ? std::string_view() : calculation.results.front().unit;
}

// {"key":"text",...} of texts only.
void append_json_texts(
    std::string& text,
    std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
  // The opening brace doubles as the first separator and turns into a comma after one field, so
  // `fields` must hold at least one pair or the brace is never written.
  char separator = '{';
  for (const auto& [key, value] : fields) {
    text += separator;
    separator = ',';
    append_json_string(text, key);
    text += ':';
    append_json_string(text, value);
  }
  text += '}';
}

// One object on a line of its own, without an enclosing array, so that a reader can take the
// listing line by line.
void append_list_json(std::string& text, const Calculation& calculation) {
  text += "{\"name\":";
  append_json_string(text, calculation.name);
  text += ",\"summary\":";
  append_json_string(text, calculation.summary);
  text += ",\"entries\":[";
  for (const EntryDescription& entry : calculation.entries) {
    // The first element is known by its address, which works only while the loop variable is a
    // reference into the container and not a copy.
    if (&entry != calculation.entries.data()) text += ',';
    append_json_texts(text, {{"name", entry.name}, {"label", entry.label}, {"unit", entry.unit}});
  }
  text += "],\"results\":[";
  for (const ResultDescription& result : calculation.results) {
    if (&result != calculation.results.data()) text += ',';
    append_json_texts(text, {{"label", result.label}, {"unit", result.unit}});
  }
  // The constant is put between a comma and the closing brace, so it has to be a whole member with
  // no comma of its own.
  text.append("],").append(kJsonFormatField).append("}\n");
}

// The order of the fields must match the header that list_calculations writes: name, entries,
// unit, summary.
void append_list_csv(std::string& text, const Calculation& calculation) {
  // The loop below holds a view of this string, so it needs a name and a life as long as the loop.
  const std::string names = argument_names(calculation);
  for (const std::string_view field :
       {calculation.name, std::string_view(names), first_unit(calculation)}) {
    append_csv_field(text, field);
    text += ',';
  }
  append_csv_field(text, calculation.summary);
  text += kCsvRecordEnd;
}

// The whole listing is gathered in one string and written once. Only CSV has a header line.
int list_calculations(const Options& options, const CliStreams& streams) {
  std::string text;
  if (options.format == Format::csv) text.append("name,entries,unit,summary").append(kCsvRecordEnd);
  for (const Calculation* calculation : all_calculations()) {
    if (options.format == Format::json) {
      append_list_json(text, *calculation);
    } else if (options.format == Format::csv) {
      append_list_csv(text, *calculation);
    } else {
      // The same four columns as in CSV, in the same order, parted by tabs and without quoting.
      text.append(calculation->name).append("\t").append(argument_names(*calculation));
      text.append("\t").append(first_unit(*calculation)).append("\t");
      text.append(calculation->summary).append("\n");
    }
  }
  streams.out.write(text);
  return kAnswered;
}

// The options a calculation's usage offers: those that do something for it.
std::string offered_options(const Calculation& calculation) {
  // Each option brings its own leading blank, so the result can be joined straight onto the usage
  // line, and is empty when nothing is offered.
  std::string text;
  for (const OptionRow& row : option_table()) {
    const bool offered = row.reach == Reach::calculations ||
                         (row.reach == Reach::lengths && has_lengths(calculation)) ||
                         (row.reach == Reach::feet && has_feet_results(calculation));
    if (offered) text.append(" [").append(row.long_name).append("]");
  }
  for (const OptionDescription& option : calculation.options) {
    text.append(" [").append(option_names(option)).append("]");
  }
  return text;
}

constexpr std::size_t kWidth = 79;

// `text` in lines of at most kWidth columns, broken at blanks, each after `indent`
// blanks; the first line goes on from `column`, where the text before it ends.
void append_wrapped(std::string& out, std::string_view text, std::size_t indent,
                    std::size_t column) {
  while (!text.empty()) {
    // The test keeps the unsigned subtraction from wrapping round when the text before already
    // reaches past the width.
    const std::size_t room = kWidth > column ? kWidth - column : 0;
    std::size_t end = text.size();
    if (end > room) {
      // The search includes the position `room` itself, since a blank there is dropped and not
      // printed. With column 8 the room is 71, and a blank at index 71 gives a line of 71
      // characters that ends exactly at column 79.
      const std::size_t blank = text.rfind(' ', room);
      end = blank == std::string_view::npos || blank == 0 ? text.find(' ') : blank;
    }
    out.append(text.substr(0, end)).append("\n");
    text.remove_prefix(std::min(end + 1, text.size()));
    // Written only when more text follows, so the last line is not trailed by an indent with
    // nothing after it.
    if (!text.empty()) out.append(indent, ' ');
    column = indent;
  }
}

// The indent of a help line's continuation: deeper than an entry's two blanks, so that
// the shells' completions can join it back onto its line (they join the usage's second
// form, seven blanks in, as well: they read the usage only up to its first option).
constexpr std::size_t kContinued = 8;

// The column a tab at `column` moves to, as a terminal lays it out.
constexpr std::size_t tab_stop(std::size_t column) {
  // A column already on a stop moves to the next one: 7 gives 8, but 8 gives 16.
  return (column / 8 + 1) * 8;
}

// The units a number entry takes, and the unit of a bare number with --metres.
void append_units_taken(std::string& text, const Calculation& calculation,
                        const EntryDescription& entry) {
  // A resistance takes units even in a calculation whose kind is not number, hence the second
  // test.
  const bool numbers =
      calculation.kind == EntryKind::number || entry.quantity == Quantity::resistance_ohm;
  if (!numbers || entry.quantity == Quantity::name) return;
  text.append("; units: ").append(units_taken(entry.quantity));
  if (is_length_entry(entry.quantity)) {
    text.append("; a bare number in ")
        .append(entry.unit)
        .append(", with --metres in ")
        .append(read_units("1", entry.quantity, true).read_in);
  }
}

// One line an entry: its name, label and unit, and the names it takes (in lower case:
// they are taken in any case), which the shells' completions offer.
void append_entry_lines(std::string& text, const Calculation& calculation) {
  text += "entries:\n";
  for (const EntryDescription& entry : calculation.entries) {
    // The longer help text wins over the label where an entry has one.
    std::string about(entry.help.empty() ? entry.label : entry.help);
    if (!entry.unit.empty()) about.append(" (").append(entry.unit).append(")");
    append_units_taken(about, calculation, entry);
    if (entry.choices != nullptr) {
      about += ", one of:";
      for (const std::string_view choice : entry.choices()) {
        about += ' ';
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast to unsigned char.
        for (const char c : choice)
          about += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    text.append("  ").append(entry.name).append("\t");
    // The wrapping has to know where the tab lands. A name of 5 letters ends at column 7 and its
    // text starts at 8; one of 6 letters ends at 8 and its text starts at 16. Continuation lines
    // start at 8 in both cases.
    append_wrapped(text, about, kContinued, tab_stop(2 + entry.name.size()));
  }
}

int show_calculation_usage(const Calculation& calculation, const CliStreams& streams) {
  const std::string options = offered_options(calculation);
  const std::string name(calculation.name);
  std::string text = "usage: ";
  // The size of `text` serves as the column only because it holds nothing but \"usage: \" so far,
  // with no line end. The second form below has to give its 7 as a number.
  append_wrapped(text, "quorbel " + name + " " + argument_names(calculation) + options, kContinued,
                 text.size());
  text += "       ";
  append_wrapped(
      text,
      "quorbel " + name + " -" + options + "   (one set of entries a line from standard input)",
      kContinued, 7);
  text.append(calculation.summary).append("\n");
  append_entry_lines(text, calculation);
  streams.out.write(text);
  return kAnswered;
}

// For mistakes within a known command or in its name: the one line is enough, and the program's
// usage is not repeated.
int usage_error(const CliStreams& streams, std::string_view mistake) {
  complain(streams, mistake);
  return kRefused;
}

// A wrong argument for the program as a whole: the line that names it and the usage.
int program_usage_error(const ProgramTexts& texts, const CliStreams& streams,
                        std::string_view mistake) {
  complain(streams, mistake);
  streams.err.write(texts.usage);
  // The argv overload flushes only the output stream itself, so the usage is pushed out here,
  // before that overload asks the error stream for a failure.
  streams.err.flush();
  return kRefused;
}

int answer_calculation(const Calculation& calculation, const ParsedArguments& parsed,
                       const CliStreams& streams) {
  const std::vector<std::string_view>& entries = parsed.entries;
  // The dash is looked for at any position, so that `- 5` and `5 -` are both refused and it is not
  // taken for an entry.
  const bool table = std::find(entries.begin(), entries.end(), kTable) != entries.end();
  if (table && entries.size() != 1) {
    return usage_error(streams, "'-' reads every entry from standard input and stands alone");
  }
  // Read here only for its mistake, before any standard input is consumed; the options themselves
  // are passed on to the answering code.
  const SettingsReading settings = read_settings(calculation, parsed.options);
  if (!settings.mistake.empty()) return usage_error(streams, settings.mistake);
  if (table) return answer_table(calculation, parsed.options, streams);
  Answers answers;
  Answerer answerer(calculation, parsed.options, false);
  // begin comes before answer, and both fill the same Answers, which is then emitted and whose
  // worst status becomes the command's.
  answerer.begin(answers, entries.size());
  answerer.answer(entries, 0, answers);
  emit(answers, streams);
  return answers.worst;
}

// The options that take a value are the calculations'; `list` and `explain` take none,
// and `explain` writes no answers to format.
std::string options_refused_by(std::string_view command, const Options& options) {
  // Only the first option with a value is named, even when several were given.
  if (!options.values.empty()) {
    return std::string(options.values.front().option->name) + " is not an option of " +
           std::string(command);
  }
  if (command == kExplain && options.format != Format::text) {
    return std::string(options.format == Format::json ? "--json" : "--csv") +
           " is not an option of explain";
  }
  return {};
}

// `explain NAME ENTRY...`: the formula worked through with those entries, and the
// calculation's own options; the steps are words, in no other format.
int explain_with_entries(const Calculation& calculation, const ParsedArguments& parsed,
                         const CliStreams& streams) {
  // Checked again here because run_command_line skips options_refused_by when explain has entries.
  if (parsed.options.format != Format::text) {
    return usage_error(streams,
                       std::string(parsed.options.format == Format::json ? "--json" : "--csv") +
                           " is not an option of explain");
  }
  const SettingsReading settings = read_settings(calculation, parsed.options);
  if (!settings.mistake.empty()) return usage_error(streams, settings.mistake);
  // The first entry is the calculation's name and is left out. The subtraction relies on the
  // caller having found more than one entry.
  const std::span<const std::string_view> entries(parsed.entries.data() + 1,
                                                  parsed.entries.size() - 1);
  Answers answers;
  Answerer answerer(calculation, parsed.options, false);
  const std::optional<std::string> text = answerer.work(entries, answers);
  // The answers go out before the worked text, and also when there is no text; the status comes
  // from them either way.
  emit(answers, streams);
  if (text) streams.out.write(*text);
  return answers.worst;
}

int explain(const ParsedArguments& parsed, const CliStreams& streams) {
  const Calculation* calculation =
      parsed.entries.empty() ? nullptr : find_calculation(parsed.entries.front());
  if (calculation != nullptr && parsed.entries.size() > 1) {
    return explain_with_entries(*calculation, parsed, streams);
  }
  // No entry at all, or an unknown name followed by entries, ends in the same refusal as a single
  // name without an explanation.
  const std::optional<std::string> text =
      parsed.entries.size() == 1 ? explanation_of(parsed.entries.front()) : std::nullopt;
  if (!text) {
    return usage_error(streams, "explain takes one calculation's name (quorbel list shows them)");
  }
  streams.out.write(*text);
  return kAnswered;
}

int show_program_help(const ProgramTexts& texts, const CliStreams& streams) {
  streams.out.write(texts.usage);
  streams.out.write(command_line_help());
  return kAnswered;
}

const Calculation* named_calculation(std::string_view name) {
  // Without a command there is nothing to look up, and the null result makes a bare --help show
  // the program's help.
  return name.empty() ? nullptr : find_calculation(name);
}

// The status once the streams have had their say: a failed write is 1, or 2 for a usage
// error that could not be told.
int with_stream_failures(int status, const GuardedSink& out, const GuardedSink& err) {
  // A failed output outranks everything, even a refusal. A failed error stream turns an answered
  // command into kArithmeticFault but leaves kRefused as it is.
  if (out.failure()) return kArithmeticFault;
  if (err.failure()) return status == kRefused ? kRefused : kArithmeticFault;
  return status;
}

}  // namespace

int run_command_line(std::span<const std::string_view> args, const ProgramTexts& texts,
                     const CliStreams& streams) {
  const ParsedArguments parsed = parse_arguments(args);
  // A parse mistake comes before help and version, so a wrong argument is refused even beside
  // --help.
  if (!parsed.mistake.empty()) return program_usage_error(texts, streams, parsed.mistake);
  const Calculation* calculation = named_calculation(parsed.command);
  // Help is tested before version and wins when both are given. A command that is no calculation
  // gets the program's help, not an error.
  if (parsed.options.help) {
    return calculation != nullptr ? show_calculation_usage(*calculation, streams)
                                  : show_program_help(texts, streams);
  }
  if (parsed.options.version) {
    streams.out.write(texts.version);
    return kAnswered;
  }
  if (parsed.command.empty()) {
    return program_usage_error(texts, streams, "no calculation named");
  }
  const bool list = parsed.command == kList;
  // With entries, explain answers as the calculation does: its options are its own.
  const bool worked = parsed.command == kExplain && parsed.entries.size() > 1;
  if (list || (parsed.command == kExplain && !worked)) {
    const std::string refused = options_refused_by(parsed.command, parsed.options);
    if (!refused.empty()) return usage_error(streams, refused);
  }
  if (list) {
    if (!parsed.entries.empty()) return usage_error(streams, "list takes no entries");
    return list_calculations(parsed.options, streams);
  }
  if (parsed.command == kExplain) return explain(parsed, streams);
  // Tested only now, since list and explain are commands without being calculations and have
  // returned above.
  if (calculation == nullptr) {
    return usage_error(streams, "unknown calculation '" + printable(parsed.command) +
                                    "' (quorbel list shows them)");
  }
  return answer_calculation(*calculation, parsed, streams);
}

int run_command_line(std::span<char* const> argv, const ProgramTexts& texts) {
  // The program's name is skipped, so `argv` must hold at least one element, and it must not
  // include the closing null pointer, from which no string_view can be made. The views point into
  // argv and copy nothing.
  const std::vector<std::string_view> args(argv.begin() + 1, argv.end());
  FdSource in(0);
  FdSink out_fd(1);
  FdSink err_fd(2);
  GuardedSink out(out_fd);
  GuardedSink err(err_fd);
  const CliStreams streams{in, out, err};
  // This value stands if InputFailed leaves the call below before a status is assigned.
  int status = kArithmeticFault;
  try {
    status = run_command_line(args, texts, streams);
  } catch (const InputFailed& failure) {
    complain(streams, std::string("standard input: ") + std::strerror(failure.error));
  }
  // Flushed before the failure is asked for, so that an error in writing the last of the output is
  // counted. It also runs after a failed input, so answers already written still go out.
  out.flush();
  if (const auto error = out.failure()) {
    complain(streams, std::string("write error: ") + std::strerror(*error));
  }
  return with_stream_failures(status, out, err);
}

namespace {

// A name in the left column and what it does beside it, on the next line when the name
// is too wide for the column.
void append_help_line(std::string& text, std::string_view left, std::string_view right) {
  constexpr std::size_t kIndent = 2;
  constexpr std::size_t kColumn = 32;
  text.append(kIndent, ' ').append(left);
  // At least two blanks part the columns: a name of 28 characters still fits, as 2 + 28 + 2 is 32,
  // while one of 29 sends its description to the next line.
  if (kIndent + left.size() + 2 > kColumn)
    text.append("\n").append(kColumn, ' ');
  else
    text.append(kColumn - kIndent - left.size(), ' ');
  append_wrapped(text, right, kColumn, kColumn);
}

// The main menu's lines in two columns, the keys that choose them read from the same
// table as the menu.
void append_menu(std::string& text) {
  std::vector<const Calculator*> on_menu;
  for (const Calculator& calculator : calculators()) {
    // Qualified because the local vector of the same name hides the function.
    if (quorbel::on_menu(calculator)) on_menu.push_back(&calculator);
  }
  if (on_menu.empty()) return;
  // Goes on with the sentence that program_usage leaves open at \"Without arguments the\". The
  // keys are given as a range from the first to the last line, which is true only while the table
  // keeps them in order and without gaps.
  text.append("program runs in an 80 x 25 text screen; keys ").append(on_menu.front()->key);
  text.append(" to ").append(on_menu.back()->key);
  text.append(" on its main menu choose:\n");
  const std::size_t rows = (on_menu.size() + 1) / 2;
  for (std::size_t row = 0; row < rows; ++row) {
    const std::string_view left = on_menu[row]->menu_line;
    text.append("  ").append(left);
    if (row + rows < on_menu.size()) {
      // The right column starts after 36 characters of menu line; a longer left line still gets
      // one blank.
      text.append(left.size() < 36 ? 36 - left.size() : 1, ' ');
      text.append(on_menu[row + rows]->menu_line);
    }
    text += '\n';
  }
  text += "and X ends the program.\n";
}

}  // namespace

std::string program_usage() {
  std::string text =
      "Usage: quorbel [-h | --help | -V | --version]\n"
      "       quorbel CALCULATION [ENTRY... | -] [--json | --csv] [--metres]\n"
      "Calculators for radio amateurs and short-wave listeners. Without arguments the\n";
  append_menu(text);
  text +=
      "With redirected input every byte is a key (13 is Enter); with redirected output\n"
      "the screens are written as plain text lines.\n"
      "\n"
      "Exit status: 0 normally, 1 after a run-time error report or an input/output\n"
      "failure, 2 for a wrong argument.\n"
      "See quorbel(1) for the details.\n";
  return text;
}

// Starts with a line end because show_program_help writes it directly after the usage.
std::string command_line_help() {
  std::string text =
      "\nCalculations from the shell, with the screens' entries, arithmetic and display:\n"
      "  quorbel CALCULATION ENTRY... [OPTION...]\n"
      "  quorbel CALCULATION - [OPTION...]\n"
      "      (one set of entries a line from standard input)\n\n";
  for (const Calculation* calculation : all_calculations()) {
    append_help_line(text, std::string(calculation->name) + " " + argument_names(*calculation),
                     calculation->summary);
  }
  append_help_line(text, kList, "the calculations, their entries and units, one a line");
  append_help_line(text, std::string(kExplain) + " CALCULATION",
                   "the formula, its constants and its rounding");
  append_help_line(text, std::string(kExplain) + " CALCULATION ENTRY...",
                   "the formula worked through with them");
  text += "\nOptions, anywhere on the line (\"--\" ends them):\n";
  for (const OptionRow& row : option_table()) append_help_line(text, option_names(row), row.help);
  // The options declared by calculations follow the general ones, laid out in the same columns.
  for (const OptionDescription* option : declared_options()) {
    append_help_line(text, option_names(*option), option->help);
  }
  return text;
}

}  // namespace quorbel::cli
