#pragma once

#include <optional>

#include "calculators/frame/command.h"
#include "numbers/single.h"

namespace quorbel {

// A line's match from the forward and reflected power a wattmeter reads.
struct LineMatch {
  double power_ratio = 0;      // REFL / FWD
  double reflection = 0;       // rho = sqrt(REFL / FWD)
  double return_loss = 0;      // -10 log10(REFL / FWD) dB
  double mismatch_loss = 0;    // -10 log10(1 - rho^2) dB, 1 - rho^2 = (FWD - REFL) / FWD
  double reflected_share = 0;  // 100 x REFL / FWD per cent
  double swr = 0;              // (1 + rho) / (1 - rho)
};

// Zero or negative powers, and a reflected power of at least the forward power (all of it
// comes back: no SWR), are refused.
std::optional<Refusal> refuse_line_match(Single forward, Single reflected);
LineMatch line_match(Single forward, Single reflected);

}  // namespace quorbel
