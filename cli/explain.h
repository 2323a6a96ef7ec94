#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorbel::cli {

// What `explain CALCULATION` shows: the formula with the constants as the program holds
// them, the units, how results are stored, rounded and shown, and where the common rules
// of thumb of other calculators differ.
std::optional<std::string> explanation_of(std::string_view calculation);

}  // namespace quorbel::cli
