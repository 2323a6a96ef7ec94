#include "calculators/rf/coil_turns.h"

#include <cmath>
#include <limits>

#include "calculators/rf/air_coil.h"
#include "calculators/rf/positive_entries.h"

namespace quorbel {

std::optional<Refusal> refuse_winding(Single microhenrys, Single diameter, Single length) {
  if (auto refusal = refuse_unless_positive({microhenrys, diameter, length})) return refusal;
  // The whole turns are a Single, as the coil calculation's turns are.
  const double turns =
      std::sqrt(double{microhenrys} * (18 * double{diameter} + 40 * double{length})) /
      double{diameter};
  if (std::ceil(turns) <= std::numeric_limits<Single>::max()) return std::nullopt;
  return Refusal{1, "is too small for the turns to be counted"};
}

// 18 d and 40 l are exact in a double; their sum, the product, the root and the quotient
// round once each.
CoilWinding coil_winding(Single microhenrys, Single diameter, Single length) {
  CoilWinding winding;
  winding.form = 18 * double{diameter} + 40 * double{length};
  winding.turns = std::sqrt(double{microhenrys} * winding.form) / double{diameter};
  winding.whole_turns = static_cast<Single>(std::ceil(winding.turns));
  winding.whole_turns_inductance =
      coil_inductance(diameter, length, winding.whole_turns).inductance;
  return winding;
}

}  // namespace quorbel
