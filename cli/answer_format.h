#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "calculators/frame/command.h"

namespace quorbel::cli {

// The shown text with a 0 in front of a bare point ("0.68", "-0.25"): the value field of
// the text output, and a valid JSON number for every text the screen can show.
void append_value(std::string& out, std::string_view shown);

// A stored number as the text form shows it, through round2: "0", "0.02", "139.02".
std::string shown_value(Single stored);

// True for a result held as a stored Single (not a text, an exact decimal or a binary64).
inline bool is_stored_number(const ResultValue& value) {
  return !value.absent && !value.is_text && !value.is_computed;
}

// One line a result, label TAB value TAB unit, each number through round2; with `si` each
// stored number before it, with four significant digits and an SI prefix on its unit.
// With `feet_and_inches`, a length in feet is shown instead as a tape reads it, from its
// value before rounding: "32 ft 8 3/4 in", and no unit.
void append_text_answer(std::string& out, const Calculation& calculation, const Results& results,
                        bool metres, bool si, bool feet_and_inches = false);

// One JSON object on one line: the calculator, its inputs and its results. With
// `feet_and_inches`, a length in feet also carries "ft_in".
void append_json_answer(std::string& out, const Calculation& calculation,
                        std::span<const Entry> entries, const Results& results, bool metres,
                        bool feet_and_inches = false);

// A table line that gave no answer, in its place: {"line":N,"error":"..."}.
void append_json_error(std::string& out, std::size_t line_number, std::string_view reason);

// The CSV header: the entries' names, the results' labels with their units, "error".
// `count` is the number of entries of the one set answered, 0 for a table of sets.
// A result that needs an option has its column only when the option is given.
void append_csv_header(std::string& out, const Calculation& calculation, bool metres,
                       std::size_t count, bool feet_and_inches = false,
                       const Settings& settings = {});

// One CSV row: the entries as typed, then the results, then an empty error; or, for a
// set that gave no answer, empty results and the reason. With `si` a stored number has
// four significant digits, in the header's unit.
void append_csv_answer(std::string& out, const Calculation& calculation,
                       std::span<const std::string_view> fields, const Results& results, bool si,
                       bool feet_and_inches = false, const Settings& settings = {});
void append_csv_error(std::string& out, const Calculation& calculation,
                      std::span<const std::string_view> fields, std::string_view reason,
                      const Settings& settings = {});

}  // namespace quorbel::cli
