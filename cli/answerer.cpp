#include "cli/answerer.h"

#include <algorithm>

#include "calculators/frame/frame.h"
#include "cli/answer_format.h"
#include "numbers/number_entry.h"
#include "numbers/wide.h"

namespace quorbel::cli {

namespace {

std::string_view reason_of(EntryMessage message) {
  switch (message) {
    case EntryMessage::overflow:
      return "overflow";
    case EntryMessage::type_mismatch:
      return "type mismatch";
    case EntryMessage::none:
      break;
  }
  return "not a number";
}

// An argument as a complaint names it: control characters would break the one line.
std::string printable(std::string_view field) {
  std::string text(field);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

constexpr std::string_view kNotOneText = "not one entry (a comma, or text after a closing quote)";

}  // namespace

void Answers::clear() {
  text.clear();
  complaints.clear();
  worst = kAnswered;
}

void Answers::complain(std::string complaint, int status) {
  complaints.push_back({text.size(), std::move(complaint)});
  worst = std::max(worst, status);
}

std::string line_prefix(std::size_t line_number) {
  return line_number == 0 ? std::string() : "line " + std::to_string(line_number) + ": ";
}

std::string argument_names(const Calculation& calculation) {
  std::string names;
  for (const Argument& argument : calculation.arguments) {
    if (!names.empty()) names += ' ';
    names += argument.name;
  }
  return names;
}

Answerer::Answerer(const Calculation& calculation, Options options, bool table)
    : calculation_(calculation),
      options_(options),
      table_(table),
      entries_(calculation.arguments.size()) {}

void Answerer::answer(std::span<const std::string_view> fields, std::size_t line_number,
                      Answers& out) {
  if (fields.size() != entries_.size()) return refuse_count(fields.size(), line_number, out);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (const auto reason = read_entry(i, fields[i])) {
      return refuse(i, fields[i], *reason, line_number, out);
    }
  }
  results_.clear();
  try {
    if (const auto refusal = calculation_.compute(entries_, results_)) {
      return refuse(refusal->entry, fields[refusal->entry], refusal->reason, line_number, out);
    }
    if (options_.metres) convert_to_metres(results_);
  } catch (const ArithmeticFault& fault) {
    return out.complain(line_prefix(line_number) + fault.what(), kArithmeticFault);
  }
  write_answer(out);
}

// The screens' entry parser and first-entry guard; the reason when refused.
std::optional<std::string_view> Answerer::read_entry(std::size_t i, std::string_view field) {
  Entry& entry = entries_[i];
  const bool guarded = i == 0 && calculation_.guarded;
  if (calculation_.kind == EntryKind::number) {
    const EntryResult<Single> read = parse_number_entry(field);
    if (!read.value) return reason_of(read.message);
    entry.number = *read.value;
    if (guarded && !passes_guard(entry.number)) return "must be greater than 0";
  } else {
    EntryResult<std::string> read = parse_text_entry(field);
    if (!read.value) return kNotOneText;
    entry.text = std::move(*read.value);
    if (guarded && !passes_guard(entry.text)) return "must not be 0";
  }
  return std::nullopt;
}

void Answerer::refuse(std::size_t entry, std::string_view field, std::string_view reason,
                      std::size_t line_number, Answers& out) const {
  std::string text = line_prefix(line_number);
  text.append(calculation_.name).append(" ").append(calculation_.arguments[entry].name);
  text.append(" '").append(printable(field)).append("': ").append(reason);
  out.complain(std::move(text), kRefused);
}

void Answerer::refuse_count(std::size_t given, std::size_t line_number, Answers& out) const {
  const std::size_t wanted = entries_.size();
  std::string text = line_prefix(line_number);
  text.append(calculation_.name).append(" takes ").append(std::to_string(wanted));
  text.append(wanted == 1 ? " entry (" : " entries (").append(argument_names(calculation_));
  text.append("), not ").append(std::to_string(given));
  out.complain(std::move(text), kRefused);
}

void Answerer::write_answer(Answers& out) const {
  if (options_.json) {
    append_json_answer(out.text, calculation_, entries_, results_);
    return;
  }
  append_text_answer(out.text, results_);
  if (table_) out.text += '\n';
}

}  // namespace quorbel::cli
