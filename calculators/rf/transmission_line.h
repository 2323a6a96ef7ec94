#pragma once

#include "numbers/single.h"
#include "shell/frame.h"

namespace quorbel {

// The quarter-wave length in free space and, for each of the four velocity factors,
// the quarter-wave and half-wave lengths in feet, each stored as a Single.
struct LineLengths {
  Single free_space_quarter = 0;
  Single quarter_075 = 0;
  Single half_075 = 0;
  Single quarter_066 = 0;
  Single half_066 = 0;
  Single quarter_080 = 0;
  Single half_080 = 0;
  Single quarter_079 = 0;
  Single half_079 = 0;
};

// Returns the lengths for `frequency` in MHz; a length beyond a Single raises
// ArithmeticFault at its formula.
LineLengths line_lengths(Single frequency);

// Menu key 2: quarter-wave and half-wave lengths of eight coaxial cables.
Screen transmission_line(Context& context);

}  // namespace quorbel
