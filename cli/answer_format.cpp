#include "cli/answer_format.h"

#include <array>
#include <cstring>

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

// The value field: a 0 in front of a bare point. Into a std::string or a RowText.
template <typename Out>
void put_value(Out& out, std::string_view shown) {
  if (shown.front() == '-') {
    out += '-';
    shown.remove_prefix(1);
  }
  if (shown.front() == '.') out += '0';
  out += shown;
}

// A result line put together in place and appended at once: one append a line
// instead of six.
class RowText {
 public:
  static constexpr std::size_t kCapacity = 128;
  // Room for the label, the unit, the longest number with a 0 put in front, two tabs
  // and the line end.
  static bool holds(const Result& row) {
    return row.label.size() + row.unit.size() + NumberText::kLongest + 4 <= kCapacity;
  }
  RowText& operator+=(char c) {
    chars_[size_++] = c;
    return *this;
  }
  RowText& operator+=(std::string_view text) {
    if (text.empty()) return *this;  // an empty view may have no bytes to copy from
    std::memcpy(chars_.data() + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  std::string_view view() const { return {chars_.data(), size_}; }

 private:
  std::array<char, kCapacity> chars_;
  std::size_t size_ = 0;
};

// label TAB value TAB unit LF
template <typename Out>
void put_row(Out& out, const Result& row) {
  out += row.label;
  out += '\t';
  if (row.is_text) {
    out += row.text;
  } else {
    put_value(out, without_blank(number_text(round2(row.number))));
  }
  out += '\t';
  out += row.unit;
  out += '\n';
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
  put_value(out, shown);
}

void append_text_answer(std::string& out, const Results& results) {
  for (const Result& row : results.rows()) {
    if (row.is_text || !RowText::holds(row)) {
      put_row(out, row);
      continue;
    }
    RowText text;
    put_row(text, row);
    out += text.view();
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
