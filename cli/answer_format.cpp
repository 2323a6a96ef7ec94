#include "cli/answer_format.h"

#include "calculators/frame/frame.h"
#include "cli/json.h"
#include "numbers/number_format.h"

namespace quorbel::cli {

namespace {

// What a result line shows: its text, or its stored number after round2.
std::string shown_result(const Result& row) {
  return row.is_text ? row.text : shown_text(round2(row.number));
}

void append_json_item(std::string& out, std::string_view label, std::string_view shown,
                      bool is_text, std::string_view unit) {
  out += "{\"label\":";
  append_json_string(out, label);
  out += ",\"value\":";
  if (is_text) {
    append_json_string(out, shown);
  } else {
    append_value(out, shown);
  }
  out += ",\"unit\":";
  append_json_string(out, unit);
  out += ",\"shown\":";
  append_json_string(out, shown);
  out += '}';
}

}  // namespace

std::string shown_text(Single value) {
  std::string text = format_number(value);
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

void append_value(std::string& out, std::string_view shown) {
  if (shown.front() == '-') {
    out += '-';
    shown.remove_prefix(1);
  }
  if (shown.front() == '.') out += '0';
  out += shown;
}

void append_text_answer(std::string& out, const Results& results) {
  for (const Result& row : results.rows()) {
    out += row.label;
    out += '\t';
    if (row.is_text) {
      out += row.text;
    } else {
      append_value(out, shown_result(row));
    }
    out += '\t';
    out += row.unit;
    out += '\n';
  }
}

void append_json_answer(std::string& out, const Calculation& calculation,
                        std::span<const Entry> entries, const Results& results) {
  const bool texts = calculation.kind == EntryKind::text;
  out += "{\"calculator\":";
  append_json_string(out, calculation.name);
  out += ",\"inputs\":[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ',';
    const Argument& argument = calculation.arguments[i];
    const Entry& entry = entries[i];
    append_json_item(out, argument.label, texts ? entry.text : shown_text(entry.number), texts,
                     argument.unit);
  }
  out += "],\"results\":[";
  bool first = true;
  for (const Result& row : results.rows()) {
    if (!first) out += ',';
    first = false;
    append_json_item(out, row.label, shown_result(row), row.is_text, row.unit);
  }
  out += "]}\n";
}

}  // namespace quorbel::cli
