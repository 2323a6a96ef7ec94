#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/calculators.h"
#include "cli/options.h"

namespace quorbel::cli {

// Every calculation of the command line, read from the calculator table in the order of
// the main menu.
std::vector<const Calculation*> all_calculations();

// True when --metres changes an entry or a result of `calculation`.
bool has_lengths(const Calculation& calculation);

// True when `result` can be given with these settings: it needs no option, or its option
// is given.
bool result_given(const ResultDescription& result, const Settings& settings);

// True when a result of `calculation` is a length in feet (what --ft-in shows).
bool has_feet_results(const Calculation& calculation);

// True when a length entry of `quantity` is read in metres or millimetres with --metres.
bool is_length_entry(Quantity quantity);

// True when `calculation` reads the option that takes a value named `long_name`.
bool takes_option(const Calculation& calculation, std::string_view long_name);

// The value given to the option named `name`; empty when none.
std::string_view typed_value(const Options& options, std::string_view name);

// The options that take a value, read and checked for `calculation`: the settings, or
// the usage mistake (without "quorbel: ").
struct SettingsReading {
  Settings settings;
  std::string mistake;
};
SettingsReading read_settings(const Calculation& calculation, const Options& options);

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
