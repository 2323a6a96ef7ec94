/*
 * Answers from the calculation table: the entry's own explanation, or nothing when no name
 * matches.
 */
#include "cli/explain.h"

#include "calculators/calculators.h"

namespace quorbel::cli {

std::optional<std::string> explanation_of(std::string_view calculation) {
  const Calculation* found = find_calculation(calculation);
  if (found == nullptr) return std::nullopt;
  return found->explain();
}

}  // namespace quorbel::cli
