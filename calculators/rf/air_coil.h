#pragma once

#include "numbers/single.h"
#include "shell/frame.h"

namespace quorbel {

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

// Menu key 9: the inductance of a single-layer air-core coil (Wheeler's formula).
Screen air_coil(Context& context);

}  // namespace quorbel
