#pragma once

#include <string_view>

#include "numbers/single.h"

namespace quorbel {

// The number rules every front end applies alike: the screens, the command line.

// x rounded to two decimals, halves upward: floor(x * 100 + 0.5) / 100.
Single round2(Single x);

// The guard on a calculator's first entry: true when the calculation goes on (on a
// screen, false leads back to the main menu).
bool passes_guard(Single first_entry);
bool passes_guard(std::string_view first_entry);

}  // namespace quorbel
