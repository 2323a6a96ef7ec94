#pragma once

#include <cstdint>
#include <span>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kAirCoilSegment = 0x0011;

// Wheeler's L = d^2 n^2 / (18 d + 40 l): numerator, denominator and the inductance in
// microhenrys, each stored as a Single.
struct CoilInductance {
  Single numerator = 0;
  Single denominator = 0;
  Single inductance = 0;
};

// Returns the steps for a coil's `diameter` and `length` in inches and its `turns`;
// a zero denominator or a step beyond a Single raises ArithmeticFault.
CoilInductance coil_inductance(Single diameter, Single length, Single turns);

// The inductance of a single-layer air-core coil (Wheeler's formula).
Screen air_coil(Context& context);

// Its calculations on the command line.
std::span<const Calculation> air_coil_commands();

}  // namespace quorbel
