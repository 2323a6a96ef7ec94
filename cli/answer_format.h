#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/calculations.h"
#include "numbers/single.h"

namespace quorbel::cli {

// A number as the screen shows it, without the sign position's blank: "139.02", ".68",
// "-.25", "1.234568E+07".
std::string shown_text(Single value);

// The shown text with a 0 in front of a bare point ("0.68", "-0.25"): the value field of
// the text output, and a valid JSON number for every text the screen can show.
void append_value(std::string& out, std::string_view shown);

// One line a result, label TAB value TAB unit, each number through round2.
void append_text_answer(std::string& out, const Results& results);

// One JSON object on one line: the calculator, its inputs and its results.
void append_json_answer(std::string& out, const Calculation& calculation,
                        std::span<const Entry> entries, const Results& results);

}  // namespace quorbel::cli
