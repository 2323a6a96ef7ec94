#pragma once

// Checks shared by the tests of the calculator screens (not part of the program): the
// frame's rows and the runner of screens, nothing of the shell above them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/frame/frame.h"
#include "calculators/frame/testkit/screen_run.h"
#include "console/key_codes.h"
#include "numbers/number_format.h"
#include "numbers/single.h"
#include "numbers/wide.h"

namespace quorbel::testing {

// Rows 1 and 2 of the screens that show the program's header.
inline constexpr const char kHeaderTitle[] = "                        ARVENDO's QUORBEL";
inline constexpr const char kHeaderRule[] = "                    ______________________________";

// The screen text that screen_text() gives for these rows (row 1 first).
inline std::string screen_rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    text += row;
    text += '\n';
  }
  return text;
}

inline std::vector<std::string> joined(std::vector<std::string> first,
                                       const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline std::vector<std::string> below_header(const std::vector<std::string>& rows) {
  return joined({kHeaderTitle, kHeaderRule}, rows);
}

// The rows above a guarded first entry: the screen's title, the hint, two empty rows.
inline std::vector<std::string> entry_rows_above(const std::string& title,
                                                 const std::string& rule) {
  return {title, rule, "0 for MAIN MENU", "", ""};
}

// The rows that end a calculation: `empty_above` empty rows, the result line, then the
// try-again choice.
inline std::vector<std::string> result_rows(int empty_above, const std::string& line) {
  std::vector<std::string> result(static_cast<std::size_t>(empty_above), "");
  return joined(result, {line, "", "N - TRY AGAIN", "M - MAIN MENU"});
}

// The line of a run-time error report; `address` is segment:offset in upper-case hex.
inline std::string fault_line(const std::string& message, const std::string& address) {
  return message + " in module QUORBEL  at address " + address;
}

// A run-time error report, from the row after the screen's last output.
inline std::vector<std::string> fault_rows(const std::string& message, const std::string& address) {
  return {"", fault_line(message, address), "", "Hit any key to return to system"};
}

// A value as a result row shows it: rounded to two decimals, without the blank that
// stands for the plus sign.
inline std::string shown(Single value) {
  std::string text = format_number(round2(value));
  if (text.starts_with(' ')) text.erase(0, 1);
  return text;
}

// The fault that `formula` raises, as the report names it ("Overflow at 0003:0001"),
// or "no fault".
template <typename Formula>
std::string fault_of(Formula formula) {
  try {
    formula();
  } catch (const ArithmeticFault& fault) {
    char address[16];
    std::snprintf(address, sizeof address, "%04X:%04X", fault.site().segment, fault.site().offset);
    return std::string(fault.what()) + " at " + address;
  }
  return "no fault";
}

// The entry that gives exactly `value` (nine significant digits), Enter included.
inline std::string typed_entry(Single value) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%.9G\r", static_cast<double>(value));
  return entry;
}

inline void expect_output_ends_with(const std::string& output, const std::string& tail) {
  ASSERT_GE(output.size(), tail.size()) << output;
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
}

}  // namespace quorbel::testing
