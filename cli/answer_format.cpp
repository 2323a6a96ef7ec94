#include "cli/answer_format.h"

#include <array>
#include <cctype>
#include <cstring>

#include "calculators/frame/shown_quantity.h"
#include "cli/calculations.h"
#include "cli/csv.h"
#include "cli/json.h"
#include "cli/printable.h"
#include "cli/unrounded.h"
#include "numbers/cents.h"
#include "numbers/number_format.h"
#include "numbers/significant.h"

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

// A result's value in its text form, the 0 in front of a bare point included.
template <typename Out>
void put_result_value(Out& out, const ResultValue& value, const ResultDescription& result) {
  if (value.absent) return;
  if (value.is_computed) {
    out += show_quantity(value.computed, result.shown_as, result.unit).digits;
  } else if (value.is_text) {
    out += value.text();
  } else {
    put_value(out, without_blank(number_text(round2(value.number))));
  }
}

// Labels, units and colours are a few bytes each: copied in two fixed-size moves that
// overlap (no call to memcpy), from the text's own bytes only.
template <std::size_t kLongMoves = 8>
[[gnu::always_inline]] inline void copy_short(char* to, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (kLongMoves == 16 && size > 16 && size <= 32) {
    std::memcpy(to, from, kLongMoves);
    std::memcpy(to + size - kLongMoves, from + size - kLongMoves, kLongMoves);
  } else if (size >= 8 && size <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 16) {
    std::memcpy(to, from, size);
  } else {
    for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
  }
}

// The rows of one answer put together in place and appended at once: a long table
// appends once an answer instead of six times a row.
class RowText {
 public:
  static constexpr std::size_t kCapacity = 1024;
  bool has_room(std::size_t size) const { return size_ + size <= kCapacity; }
  RowText& operator+=(char c) {
    chars_[size_++] = c;
    return *this;
  }
  RowText& operator+=(std::string_view text) {
    copy_short(chars_.data() + size_, text);
    size_ += text.size();
    return *this;
  }
  // label TAB text TAB unit LF, where has_room said it fits. Labels run to 32 bytes.
  void put_text_row(std::string_view label, std::string_view text, std::string_view unit) {
    char* at = chars_.data() + size_;
    copy_short<16>(at, label);
    at += label.size();
    *at++ = '\t';
    copy_short(at, text);
    at += text.size();
    *at++ = '\t';
    copy_short(at, unit);
    at += unit.size();
    *at++ = '\n';
    size_ = static_cast<std::size_t>(at - chars_.data());
  }
  void move_into(std::string& out) {
    out.append(chars_.data(), size_);
    size_ = 0;
  }

 private:
  std::array<char, kCapacity> chars_;
  std::size_t size_ = 0;
};

// The most a row's value field takes: a text as it is, a number with a 0 put in front.
std::size_t value_room(const ResultValue& value) {
  return value.is_text ? value.text().size() : NumberText::kLongest + 1;
}

// label TAB value TAB unit LF
template <typename Out>
void put_row(Out& out, const ResultDescription& result, const ResultValue& value,
             std::string_view unit) {
  out += result.label;
  out += '\t';
  put_result_value(out, value, result);
  out += '\t';
  out += unit;
  out += '\n';
}

// A length in feet for a tape, from the value before any rounding for display.
bool on_tape(const ResultDescription& result, const ResultValue& value, bool feet_and_inches) {
  return feet_and_inches && result.length == Length::feet && !value.absent && !value.is_text;
}
std::string tape_text(const ResultValue& value) {
  return feet_and_inches(value.is_computed ? value.computed : double{value.number});
}

// A computed result, shown with the prefix its digits take (292.1 pF).
void put_computed_row(std::string& out, const ResultDescription& result, const ResultValue& value,
                      std::string_view unit) {
  const ShownQuantity shown = show_quantity(value.computed, result.shown_as, unit);
  out.append(result.label).append("\t").append(shown.digits).append("\t");
  out.append(shown.unit).append("\n");
}

// `value` is a JSON string when `is_text`, otherwise a number; `shown` the display's text;
// `unrounded`, when not empty, the number before round2.
void append_json_item(std::string& out, std::string_view label, std::string_view value,
                      bool is_text, std::string_view unit, std::string_view shown,
                      std::string_view unrounded = {}) {
  out += "{\"label\":";
  append_json_string(out, label);
  out += ",\"value\":";
  if (is_text) {
    append_json_string(out, value);
  } else {
    append_value(out, value);
  }
  out += ",\"unit\":";
  append_json_string(out, unit);
  out += ",\"shown\":";
  append_json_string(out, shown);
  if (!unrounded.empty()) out.append(",\"unrounded\":").append(unrounded);
  out += '}';
}

void append_json_item(std::string& out, std::string_view label, std::string_view shown,
                      bool is_text, std::string_view unit) {
  append_json_item(out, label, shown, is_text, unit, shown);
}

// An entry with the unit it was typed in: "read_in" after its other fields.
void append_json_input(std::string& out, const EntryDescription& entry, std::string_view label,
                       const Entry& typed, bool texts) {
  if (texts) {
    append_json_item(out, label, typed.text, true, entry.unit);
  } else {
    append_json_item(out, label, without_blank(number_text(typed.number)), false, entry.unit);
  }
  if (typed.read_in.empty()) return;
  out.pop_back();
  out += ",\"read_in\":";
  append_json_string(out, typed.read_in);
  out += '}';
}

// The shown digits as the value, in the unit with its prefix, and the double before
// rounding in that unit.
void append_json_computed(std::string& out, const ResultDescription& result,
                          const ResultValue& value, std::string_view unit) {
  const ShownQuantity shown = show_quantity(value.computed, result.shown_as, unit);
  append_json_item(out, result.label, shown.digits, false, shown.unit, shown.digits,
                   unrounded_text(value.computed, shown.power));
}

void append_json_result(std::string& out, const ResultDescription& result, const ResultValue& value,
                        std::string_view unit) {
  if (value.is_computed) {
    append_json_computed(out, result, value, unit);
  } else if (value.is_decimal && !value.text().empty()) {
    const std::string_view shown = value.shown.empty() ? value.text() : value.shown;
    append_json_item(out, result.label, value.text(), false, unit, shown, value.text());
  } else if (value.is_text) {
    append_json_item(out, result.label, value.text(), true, unit);
  } else {
    const NumberText text = number_text(round2(value.number));
    const std::string_view shown = without_blank(text);
    append_json_item(out, result.label, shown, false, unit, shown, shortest_digits(value.number));
  }
}

// An entry's column: its name in lower case ("mhz"), or its label for `count` entries
// where two entries share a name (the colour bands).
std::string csv_entry_column(const Calculation& calculation, std::size_t i, std::size_t count) {
  const EntryDescription& entry = calculation.entries[i];
  std::size_t same_name = 0;
  for (const EntryDescription& other : calculation.entries) same_name += other.name == entry.name;
  if (same_name > 1) return std::string(label_of_entry(calculation, i, count));
  std::string column(entry.name);
  for (char& c : column) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return column;
}

// The entries as typed, one column each; what is typed beyond the entries' count goes
// into the last of them, so that the row keeps its width.
void put_csv_fields(std::string& out, const Calculation& calculation,
                    std::span<const std::string_view> fields) {
  const std::size_t columns = calculation.entries.size();
  for (std::size_t i = 0; i < columns; ++i) {
    if (i > 0) out += ',';
    std::string typed;
    for (std::size_t j = i; j < fields.size() && (j == i || i + 1 == columns); ++j) {
      if (j > i) typed += ' ';
      typed.append(fields[j]);
    }
    append_csv_field(out, printable(typed));
  }
}

// A cell is a number in the header's unit: a computed result with a prefix is written
// without it, to the same four significant digits.
void put_csv_value(std::string& out, const ResultValue& value, const ResultDescription& result) {
  if (value.is_computed && result.shown_as == ShownAs::si) {
    out += show_quantity(value.computed, ShownAs::plain, result.unit).digits;
  } else {
    put_result_value(out, value, result);
  }
}

}  // namespace

std::string shown_value(Single stored) {
  std::string text;
  put_value(text, without_blank(number_text(round2(stored))));
  return text;
}

void append_value(std::string& out, std::string_view shown) {
  put_value(out, shown);
}

void append_text_answer(std::string& out, const Calculation& calculation, const Results& results,
                        bool metres, bool si, bool feet_and_inches) {
  RowText rows;
  const auto values = results.values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ResultDescription& result = calculation.results[i];
    const ResultValue& value = values[i];
    if (value.absent) continue;
    const std::string_view unit = shown_unit(result, metres);
    if (value.is_text) {  // a colour code's table is mostly texts
      const std::string_view text = value.text();
      const std::size_t room = result.label.size() + text.size() + unit.size() + 3;
      if (!rows.has_room(room)) rows.move_into(out);
      if (rows.has_room(room)) {
        rows.put_text_row(result.label, text, unit);
        continue;
      }
    }
    const bool plain = value.is_text || (!on_tape(result, value, feet_and_inches) &&
                                         !value.is_computed && !(si && is_stored_number(value)));
    if (plain) {
      const std::size_t room = result.label.size() + value_room(value) + unit.size() + 3;
      if (!rows.has_room(room)) rows.move_into(out);
      if (rows.has_room(room)) {
        put_row(rows, result, value, unit);
      } else {
        put_row(out, result, value, unit);
      }
      continue;
    }
    rows.move_into(out);
    if (on_tape(result, value, feet_and_inches)) {
      out.append(result.label).append("\t").append(tape_text(value)).append("\t\n");
    } else if (value.is_computed) {
      put_computed_row(out, result, value, unit);
    } else {
      const SiText text = si_text(value.number, unit);
      out.append(result.label).append("\t").append(text.digits).append("\t");
      out.append(text.unit).append("\n");
    }
  }
  rows.move_into(out);
}

void append_json_answer(std::string& out, const Calculation& calculation,
                        std::span<const Entry> entries, const Results& results, bool metres,
                        bool feet_and_inches) {
  const bool texts = calculation.kind == EntryKind::text;
  out += "{\"calculator\":";
  append_json_string(out, calculation.name);
  out += ",\"inputs\":[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ',';
    append_json_input(out, calculation.entries[i], label_of_entry(calculation, i, entries.size()),
                      entries[i], texts);
  }
  out += "],\"results\":[";
  const auto values = results.values();
  bool first = true;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].absent) continue;
    if (!first) out += ',';
    first = false;
    const ResultDescription& result = calculation.results[i];
    append_json_result(out, result, values[i], shown_unit(result, metres));
    if (on_tape(result, values[i], feet_and_inches)) {
      out.pop_back();
      out += ",\"ft_in\":";
      append_json_string(out, tape_text(values[i]));
      out += '}';
    }
  }
  out += "],";
  out += kJsonFormatField;
  out += "}\n";
}

void append_json_error(std::string& out, std::size_t line_number, std::string_view reason) {
  out += "{\"line\":";
  out += std::to_string(line_number);
  out += ",\"error\":";
  append_json_string(out, reason);
  out += ',';
  out += kJsonFormatField;
  out += "}\n";
}

void append_csv_header(std::string& out, const Calculation& calculation, bool metres,
                       std::size_t count, bool feet_and_inches, const Settings& settings) {
  for (std::size_t i = 0; i < calculation.entries.size(); ++i) {
    append_csv_field(out, csv_entry_column(calculation, i, count));
    out += ',';
  }
  for (const ResultDescription& result : calculation.results) {
    if (!result_given(result, settings)) continue;
    std::string column(result.label);
    const bool tape = feet_and_inches && result.length == Length::feet;
    const std::string_view unit = tape ? "ft-in" : shown_unit(result, metres);
    if (!unit.empty()) column.append(" (").append(unit).append(")");
    append_csv_field(out, column);
    out += ',';
  }
  out += "error";
  out += kCsvRecordEnd;
}

void append_csv_answer(std::string& out, const Calculation& calculation,
                       std::span<const std::string_view> fields, const Results& results, bool si,
                       bool feet_and_inches, const Settings& settings) {
  put_csv_fields(out, calculation, fields);
  std::string value;
  const auto values = results.values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!result_given(calculation.results[i], settings)) continue;
    value.clear();
    if (on_tape(calculation.results[i], values[i], feet_and_inches)) {
      value = tape_text(values[i]);
    } else if (si && is_stored_number(values[i])) {
      // The header keeps its unit, so the cell has no prefix: a number to a spreadsheet.
      value = format_significant(values[i].number, kSiDigits);
    } else {
      put_csv_value(value, values[i], calculation.results[i]);
    }
    out += ',';
    append_csv_field(out, value);
  }
  out += ',';
  out += kCsvRecordEnd;
}

void append_csv_error(std::string& out, const Calculation& calculation,
                      std::span<const std::string_view> fields, std::string_view reason,
                      const Settings& settings) {
  put_csv_fields(out, calculation, fields);
  for (const ResultDescription& result : calculation.results) {
    if (result_given(result, settings)) out += ',';
  }
  out += ',';
  append_csv_field(out, reason);
  out += kCsvRecordEnd;
}

}  // namespace quorbel::cli
