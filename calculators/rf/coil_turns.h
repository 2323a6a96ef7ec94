#pragma once

#include <optional>

#include "calculators/frame/command.h"
#include "numbers/single.h"

namespace quorbel {

// The turns that the coil calculator's formula L = d^2 n^2 / (18 d + 40 l) needs for an
// inductance: n = sqrt(L (18 d + 40 l)) / d, d and l in inches, L in microhenrys.
struct CoilWinding {
  double form = 0;                    // 18 d + 40 l
  double turns = 0;                   // n
  Single whole_turns = 0;             // n rounded up: what can be wound
  Single whole_turns_inductance = 0;  // the coil calculator's inductance of those
};

// Zero or negative entries, and turns beyond a Single, are refused.
std::optional<Refusal> refuse_winding(Single microhenrys, Single diameter, Single length);

// The whole turns' inductance is the coil calculator's own, and raises its faults.
CoilWinding coil_winding(Single microhenrys, Single diameter, Single length);

}  // namespace quorbel
