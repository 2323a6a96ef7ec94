#pragma once

#include "numbers/single.h"

namespace quorbel {

// x rounded to two decimals, halves upward: floor(x * 100 + 0.5) / 100, each step in the
// wide format, the result rounded to a Single. Short integer arithmetic where it gives
// the same bits, the wide format's operations elsewhere.
Single round_to_cents(Single x);

// The two-decimal rounding every shown result goes through, on the screens and on the
// command line alike.
Single round2(Single x);

// The same through the wide format's operations alone, for every x: what the short way
// is checked against.
Single round_to_cents_in_wide(Single x);

}  // namespace quorbel
