#pragma once

#include <initializer_list>
#include <optional>

#include "calculators/frame/command.h"
#include "numbers/single.h"

namespace quorbel {

// The first of `entries` that is zero or negative (or not a number), refused; none when
// all are above zero: the measurement formulas divide by, or take roots and logarithms
// of, every such entry.
std::optional<Refusal> refuse_unless_positive(std::initializer_list<Single> entries);

}  // namespace quorbel
