#pragma once

#include <cstdint>

#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kTransmissionLineSegment = 0x0004;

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

// Quarter-wave and half-wave lengths of eight coaxial cables.
Screen transmission_line(Context& context);

}  // namespace quorbel
