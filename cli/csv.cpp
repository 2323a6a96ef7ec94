/*
 * Builds one CSV field from two separate decisions: the start of the text settles whether an
 * apostrophe goes in front, and the characters anywhere in it settle whether it is quoted. The
 * apostrophe goes inside the quotes, so a CSV reader hands it on as part of the cell.
 */
#include "cli/csv.h"

#include <cctype>

namespace quorbel::cli {

namespace {

bool is_digit(char c) {
  // std::isdigit is undefined for negative values other than EOF, which a plain char can hold.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits with at most one point, and an exponent: -5, -0.68, -1.234568E+07.
bool is_plain_number(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  bool digits = false;
  bool point = false;
  // A second point ends the loop, so -1.2.3 stops short of the end and fails the last check.
  for (; i < text.size() && (is_digit(text[i]) || (text[i] == '.' && !point)); ++i) {
    point = point || text[i] == '.';
    digits = digits || is_digit(text[i]);
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    while (i < text.size() && is_digit(text[i])) ++i;
  }
  return i == text.size();
}

// A cell that a spreadsheet would take for a formula (=HYPERLINK(...), +1, @SUM, -2+3)
// or trim into one.
bool starts_like_a_formula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r':
      return true;
    case '-':
      return !is_plain_number(text);
    default:
      return false;
  }
}

}  // namespace

void append_csv_field(std::string& out, std::string_view text) {
  const bool guarded = starts_like_a_formula(text);
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    if (guarded) out += '\'';
    out += text;
    return;
  }
  out += '"';
  if (guarded) out += '\'';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace quorbel::cli
