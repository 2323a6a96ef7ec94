#include "cli/explain.h"

#include <vector>

#include "calculators/calculators.h"

namespace quorbel::cli {

std::optional<std::string> explanation_of(std::string_view calculation) {
  const Calculation* found = find_calculation(calculation);
  if (found == nullptr || found->explain == nullptr) return std::nullopt;
  return found->explain();
}

std::span<const std::string_view> explained_calculations() {
  static const std::vector<std::string_view> kNames = [] {
    std::vector<std::string_view> names;
    for (const Calculator& calculator : calculators()) {
      for (const Calculation& calculation : calculator.commands()) {
        if (calculation.explain != nullptr) names.push_back(calculation.name);
      }
    }
    return names;
  }();
  return kNames;
}

}  // namespace quorbel::cli
