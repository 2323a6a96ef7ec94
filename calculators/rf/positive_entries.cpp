/*
 * Walks the entries in order and reports the first failure by its zero-based position; the negated
 * comparison catches NaN too.
 */
#include "calculators/rf/positive_entries.h"

namespace quorbel {

std::optional<Refusal> refuse_unless_positive(std::initializer_list<Single> entries) {
  std::size_t i = 0;
  for (const Single entry : entries) {
    if (!(entry > 0)) return Refusal{i, "must be greater than 0"};
    ++i;
  }
  return std::nullopt;
}

}  // namespace quorbel
