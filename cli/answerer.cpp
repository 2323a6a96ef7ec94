/*
 * Turns sets of typed entries into answer bytes and complaints, for one calculation and one choice
 * of options. Each set is read into entries_ and computed into results_, from which the answer and
 * its notes are then written, so one Answerer handles one set at a time. A set that fails on the
 * way gets a complaint and, in CSV and in JSON tables, a row in its place. A single set's notes
 * come right after its answer; a table only counts them and keeps the first for end, which
 * therefore has to follow the last answer.
 */
#include "cli/answerer.h"

#include <algorithm>
#include <utility>

#include "calculators/frame/guard.h"
#include "cli/answer_format.h"
#include "cli/calculations.h"
#include "cli/printable.h"
#include "cli/unrounded.h"
#include "numbers/entry_units.h"
#include "numbers/number_entry.h"
#include "numbers/wide.h"

namespace quorbel::cli {

namespace {

// The results that rounding hides: the first of them, and how many.
struct HiddenResults {
  // Means nothing while count is 0.
  std::size_t first = 0;
  std::size_t count = 0;
};

// Absent results, texts, exact decimals and binary64 values are passed over before rounding_hides
// is asked. With hidden values at 1 and 3 it gives first 1 and count 2.
HiddenResults hidden_results(const Results& results) {
  HiddenResults hidden;
  const auto values = results.values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!is_stored_number(values[i]) || !rounding_hides(values[i].number)) continue;
    // The test sees the count before it is raised, so first is set once and keeps the lowest
    // index.
    if (hidden.count++ == 0) hidden.first = i;
  }
  return hidden;
}

// "current: 0 A is 1.064 mA".
std::string hidden_result_text(const Calculation& calculation, const Results& results,
                               std::size_t i, bool metres) {
  // One index serves both the descriptions and the values, so a calculation has to fill its
  // results in the order it describes them.
  const ResultDescription& result = calculation.results[i];
  const Single stored = results.values()[i].number;
  const std::string_view unit = shown_unit(result, metres);
  std::string text(result.label);
  text.append(": ").append(shown_value(stored));
  if (!unit.empty()) text.append(" ").append(unit);
  return text.append(" is ").append(si_words(stored, unit));
}

// A line end at the very end adds no empty line: "a\nb\n" gives "a" and "b", while "a\n\nb" keeps
// the empty line between them. Tabs become spaces, as the lines go into running text.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    std::replace(line.begin(), line.end(), '\t', ' ');
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

constexpr std::string_view kNotOneText = "not one entry (a comma, or text after a closing quote)";

}  // namespace

void Answers::clear() {
  text.clear();
  complaints.clear();
  worst = kAnswered;
}

// The place is the length of the text so far, so a complaint has to be made before the failed
// set's row is appended. The larger status wins: after a refusal (2), an arithmetic fault (1)
// leaves worst at 2.
void Answers::complain(std::string complaint, int status) {
  complaints.push_back({text.size(), std::move(complaint)});
  worst = std::max(worst, status);
}

void Answers::note(std::string complaint) {
  complaints.push_back({text.size(), std::move(complaint)});
}

std::string line_prefix(std::size_t line_number) {
  return line_number == 0 ? std::string() : "line " + std::to_string(line_number) + ": ";
}

// Keeps a reference to the calculation, which must outlive this object. Only the settings are
// taken from read_settings; a mistake it finds is not reported here, so the caller has to ask for
// it beforehand. The entries have a slot for the largest set, and a shorter set uses the first of
// them.
Answerer::Answerer(const Calculation& calculation, Options options, bool table)
    : calculation_(calculation),
      options_(options),
      table_(table),
      settings_(read_settings(calculation, options).settings),
      entries_(calculation.entries.size()) {}

// A fewest_entries of 0 means that no entry may be left out. With five entries and a fewest of 3,
// counts 3 to 5 pass; with a fewest of 0, only 5 does.
bool Answerer::takes_count(std::size_t count) const {
  const std::size_t fewest =
      calculation_.fewest_entries != 0 ? calculation_.fewest_entries : entries_.size();
  return count >= fewest && count <= entries_.size();
}

// A count that will be refused is passed on as 0, so the header is then the one for a table of
// sets.
void Answerer::begin(Answers& out, std::size_t count) const {
  if (options_.format != Format::csv) return;
  append_csv_header(out.text, calculation_, options_.metres, takes_count(count) ? count : 0,
                    options_.feet_and_inches, settings_);
}

// The notes follow write_answer because each records the end of the text as its place. With --si
// nothing is said of hidden results, since the answer already shows them.
void Answerer::answer(std::span<const std::string_view> fields, std::size_t line_number,
                      Answers& out) {
  if (!compute(fields, line_number, out)) return;
  write_answer(fields, out);
  if (options_.quiet) return;
  note_entries(fields, line_number, out);
  if (!options_.si) note_hidden_results(line_number, out);
}

bool Answerer::compute(std::span<const std::string_view> fields, std::size_t line_number,
                       Answers& out) {
  // Has to come before the loop: the fields index entries_, and one field too many would run past
  // its end.
  if (!takes_count(fields.size())) {
    refuse_count(fields, line_number, out);
    return false;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (const auto reason = read_entry(i, fields[i])) {
      refuse(i, fields, *reason, line_number, out);
      return false;
    }
  }
  results_.clear();
  try {
    const std::span<const Entry> entries(entries_.data(), fields.size());
    if (const auto refusal = calculation_.compute(entries, settings_, results_)) {
      refuse(refusal->entry, fields, refusal->reason, line_number, out);
      return false;
    }
    // Overwrites the results in place, so it must run just once a set. All that follows, the
    // search for hidden results too, sees the metres.
    if (options_.metres) convert_to_metres(calculation_, results_);
  } catch (const ArithmeticFault& fault) {
    fail(fields, fault.what(), kArithmeticFault, line_number, out);
    return false;
  }
  return true;
}

// "coil: the formula reads low here: ...", once an answer, and for a table once at its end.
void Answerer::note_entries(std::span<const std::string_view> fields, std::size_t line_number,
                            Answers& out) {
  if (calculation_.note == nullptr) return;
  // A table says its first note in words and counts the others, so only that one is
  // worded: the figure of a coil's note costs more than its answer.
  const bool worded = !table_ || noted_lines_ == 0;
  std::string note;
  if (!calculation_.note(fields, {entries_.data(), fields.size()}, worded ? &note : nullptr))
    return;
  if (worded) note = std::string(calculation_.name) + ": " + printable(note);
  if (!table_) return out.note(std::move(note));
  // The count is still 0 here only for the first noted line, which is also the only one worded, so
  // the kept text is never empty of its note.
  if (noted_lines_++ == 0) first_noted_ = line_prefix(line_number) + note;
}

// One note an answer, or for a table one at its end.
void Answerer::note_hidden_results(std::size_t line_number, Answers& out) {
  const HiddenResults hidden = hidden_results(results_);
  if (hidden.count == 0) return;
  // Later lines are counted and left at once; only the first goes on to have its text built.
  if (table_ && hidden_lines_++ > 0) return;
  std::string text = hidden_result_text(calculation_, results_, hidden.first, options_.metres);
  if (table_) {
    first_hidden_ = line_prefix(line_number) + text;
    return;
  }
  // With three hidden results the note ends ", as are 2 other results; --si shows them"; with one
  // it goes straight to "; --si shows it".
  text += " before rounding to two decimals";
  if (const std::size_t others = hidden.count - 1; others > 0) {
    text.append(", as ").append(others == 1 ? "is " : "are ").append(std::to_string(others));
    text.append(others == 1 ? " other result" : " other results");
  }
  out.note(text.append("; --si shows ").append(hidden.count > 1 ? "them" : "it"));
}

// Outside a table both counts stay 0 and nothing is added.
void Answerer::end(Answers& out) const {
  if (noted_lines_ > 0) {
    std::string text = std::to_string(noted_lines_);
    text.append(noted_lines_ == 1 ? " line has a note (" : " lines have a note (");
    out.note(text.append(first_noted_).append(")"));
  }
  if (hidden_lines_ == 0) return;
  std::string text = std::to_string(hidden_lines_);
  text.append(hidden_lines_ == 1 ? " line shows" : " lines show");
  text.append(" results that rounding to two decimals hides (").append(first_hidden_);
  out.note(text.append("); --si shows them"));
}

// Goes through compute as an answer does, so a bad entry is refused in the same words. The steps
// themselves come from the entries and settings; the results are used just for the lengths in
// metres.
std::optional<std::string> Answerer::work(std::span<const std::string_view> fields, Answers& out) {
  if (!compute(fields, 0, out)) return std::nullopt;
  std::string text = calculation_.work({entries_.data(), fields.size()}, settings_);
  if (options_.metres && has_lengths(calculation_)) text += shown_in_metres();
  return text;
}

// The worked steps are in the formula's units; --metres shows the lengths converted.
std::string Answerer::shown_in_metres() const {
  // compute has already converted results_, so the true passed below only picks the units.
  std::string text = "With --metres the lengths are shown converted:\n";
  std::string shown;
  append_text_answer(shown, calculation_, results_, true, false);
  for (const std::string& line : split_lines(shown)) text.append("  ").append(line).append("\n");
  return text;
}

void Answerer::refuse_line(std::string_view reason, std::size_t line_number, Answers& out) const {
  fail({}, std::string(reason), kRefused, line_number, out);
}

// The entry's unit, the screens' entry parser and first-entry guard; the reason when
// refused.
std::optional<std::string> Answerer::read_entry(std::size_t i, std::string_view field) {
  // The slot still holds the previous set's entry, so read_in is set or cleared on each successful
  // path. After a refusal the slot may be half old, which is harmless because compute stops there.
  Entry& entry = entries_[i];
  const bool guarded = i == 0 && calculation_.guarded;
  if (calculation_.kind == EntryKind::number) {
    UnitEntry read = parse_unit_entry(field, calculation_.entries[i].quantity, options_.metres);
    if (!read.refusal.empty()) return std::move(read.refusal);
    if (!read.number.value) return std::string(entry_refusal_reason(read.number.message));
    entry.number = *read.number.value;
    entry.read_in = std::move(read.read_in);
    if (guarded && !passes_guard(entry.number)) return "must be greater than 0";
  } else {
    const std::optional<std::string_view> read = text_of_entry(field);
    if (!read) return std::string(kNotOneText);
    entry.text.assign(*read);
    entry.read_in.clear();
    const Quantity quantity = calculation_.entries[i].quantity;
    // Only JSON prints the unit: other forms leave the reading to the calculation alone.
    if (quantity != Quantity::name && options_.format == Format::json) {
      entry.read_in = read_units(entry.text, quantity, options_.metres).read_in;
    }
    if (guarded && !passes_guard(entry.text)) return "must not be 0";
  }
  return std::nullopt;
}

// The index must lie within `fields` as well as the calculation's entries. The text reads "colors
// OHMS '4750': " and then the reason.
void Answerer::refuse(std::size_t entry, std::span<const std::string_view> fields,
                      std::string_view reason, std::size_t line_number, Answers& out) const {
  std::string text(calculation_.name);
  text.append(" ").append(calculation_.entries[entry].name);
  text.append(" '").append(printable(fields[entry])).append("': ").append(reason);
  fail(fields, std::move(text), kRefused, line_number, out);
}

void Answerer::refuse_count(std::span<const std::string_view> fields, std::size_t line_number,
                            Answers& out) const {
  const std::size_t wanted = entries_.size();
  std::string text(calculation_.name);
  text.append(" takes ");
  if (calculation_.fewest_entries != 0) {
    text.append(std::to_string(calculation_.fewest_entries)).append(" to ");
  }
  text.append(std::to_string(wanted));
  text.append(wanted == 1 ? " entry (" : " entries (").append(argument_names(calculation_));
  text.append("), not ").append(std::to_string(fields.size()));
  fail(fields, std::move(text), kRefused, line_number, out);
}

// The complaint on standard error, and in CSV and JSON tables the failed set's place
// among the answers, so that every line keeps its row.
void Answerer::fail(std::span<const std::string_view> fields, std::string reason, int status,
                    std::size_t line_number, Answers& out) const {
  // Comes before the row is appended, so that the complaint's place is in front of it; the reason
  // is used again below without the line prefix.
  out.complain(line_prefix(line_number) + reason, status);
  if (options_.format == Format::csv) {
    append_csv_error(out.text, calculation_, fields, reason, settings_);
  } else if (options_.format == Format::json && table_) {
    append_json_error(out.text, line_number, reason);
  }
}

void Answerer::write_answer(std::span<const std::string_view> fields, Answers& out) const {
  switch (options_.format) {
    case Format::json:
      return append_json_answer(out.text, calculation_, {entries_.data(), fields.size()}, results_,
                                options_.metres, options_.feet_and_inches);
    case Format::csv:
      return append_csv_answer(out.text, calculation_, fields, results_, options_.si,
                               options_.feet_and_inches, settings_);
    case Format::text:
      break;
  }
  append_text_answer(out.text, calculation_, results_, options_.metres, options_.si,
                     options_.feet_and_inches);
  // In a table a blank line closes each set's lines, the last set's too.
  if (table_) out.text += '\n';
}

}  // namespace quorbel::cli
