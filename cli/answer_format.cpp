#include "cli/answer_format.h"

#include "calculators/frame/frame.h"
#include "cli/json.h"
#include "numbers/number_format.h"

namespace quorbel::cli {

namespace {

// The display form without the sign position's blank.
std::string_view without_blank(const NumberText& text) {
  std::string_view shown = text.view();
  if (shown.front() == ' ') shown.remove_prefix(1);
  return shown;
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
  return std::string(without_blank(number_text(value)));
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
      append_value(out, without_blank(number_text(round2(row.number))));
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
    if (texts) {
      append_json_item(out, argument.label, entry.text, true, argument.unit);
    } else {
      append_json_item(out, argument.label, without_blank(number_text(entry.number)), false,
                       argument.unit);
    }
  }
  out += "],\"results\":[";
  bool first = true;
  for (const Result& row : results.rows()) {
    if (!first) out += ',';
    first = false;
    if (row.is_text) {
      append_json_item(out, row.label, row.text, true, row.unit);
    } else {
      append_json_item(out, row.label, without_blank(number_text(round2(row.number))), false,
                       row.unit);
    }
  }
  out += "]}\n";
}

}  // namespace quorbel::cli
