#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calculators/calculators.h"

namespace quorbel::cli {

// Every calculation of the command line, read from the calculator table in the order of
// the main menu.
std::vector<const Calculation*> all_calculations();

// True when --metres changes a result of `calculation`.
bool has_lengths(const Calculation& calculation);

// A result's unit as shown, in metres and kilometres with --metres. Inline: it is asked
// for every result line of a table.
inline std::string_view shown_unit(const ResultDescription& result, bool metres) {
  if (!metres || result.length == Length::none) return result.unit;
  return result.length == Length::feet ? "m" : "km";
}

// Lengths from feet to metres and miles to kilometres, each from the stored value,
// multiplied in the wide format and stored again; round2 then works on the new value.
void convert_to_metres(const Calculation& calculation, Results& results);

// The entry names of a calculation, as its usage shows them: "DIAMETER LENGTH TURNS".
std::string argument_names(const Calculation& calculation);

}  // namespace quorbel::cli
