#pragma once

#include "console/console.h"
#include "numbers/single.h"

namespace quorbel {

// The line above the lengths of the antenna and the transmission-line screens: the
// frequency as entered, not rounded.
void print_design_frequency(Console& console, Single frequency);

}  // namespace quorbel
