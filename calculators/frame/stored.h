#pragma once

#include <cstdint>

#include "numbers/single.h"
#include "numbers/wide.h"

namespace quorbel {

// A formula of one operation on two Singles, stored once as a Single; a fault is raised
// at `site` (a zero divisor, a result beyond a Single).
Single stored_quotient(Single dividend, Single divisor, FaultSite site);
Single stored_product(Single a, Single b, FaultSite site);

// The fault sites of one screen's formulas: the screen's fixed segment, and the formula's
// number as the offset (`site(2)`).
struct FormulaSites {
  std::uint16_t segment;
  // The sites of the calculator's screen at `place` in its row of screens (0 is the one
  // its key opens): each screen's segment follows the one before.
  constexpr FormulaSites of_screen(std::uint16_t place) const {
    return {static_cast<std::uint16_t>(segment + place)};
  }
  constexpr FaultSite operator()(std::uint16_t formula) const { return {segment, formula}; }
};

}  // namespace quorbel
