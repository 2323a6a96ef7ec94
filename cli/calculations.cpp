#include "cli/calculations.h"

#include <algorithm>
#include <string>

#include "numbers/wide.h"

namespace quorbel::cli {

namespace {

// Metres a foot, kilometres a mile, held in the wide format as near to the decimal as it goes.
Wide conversion_factor(Length length) {
  return length == Length::feet ? Wide::from_int(3048) / Wide::from_int(10000)
                                : Wide::from_int(1609344) / Wide::from_int(1000000);
}

// A converted length is smaller than a foot or at most 1.61 times a stored Single's
// miles, which the horizon's square root keeps far from the top of the range.
constexpr FaultSite kConversionSite{};

}  // namespace

std::vector<const Calculation*> all_calculations() {
  std::vector<const Calculation*> all;
  for (const Calculator& calculator : calculators()) {
    for (const Calculation& calculation : calculator.commands()) all.push_back(&calculation);
  }
  return all;
}

bool has_lengths(const Calculation& calculation) {
  return std::any_of(calculation.results.begin(), calculation.results.end(),
                     [](const ResultDescription& result) { return result.length != Length::none; });
}

void convert_to_metres(const Calculation& calculation, Results& results) {
  static const Wide kPerFoot = conversion_factor(Length::feet);
  static const Wide kPerMile = conversion_factor(Length::miles);
  const auto values = results.values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Length length = calculation.results[i].length;
    if (length == Length::none) continue;
    const Wide& factor = length == Length::feet ? kPerFoot : kPerMile;
    values[i].number = store(wide(values[i].number) * factor, kConversionSite);
  }
}

std::string argument_names(const Calculation& calculation) {
  std::string names;
  for (const EntryDescription& entry : calculation.entries) {
    if (!names.empty()) names += ' ';
    names += entry.name;
  }
  return names;
}

}  // namespace quorbel::cli
