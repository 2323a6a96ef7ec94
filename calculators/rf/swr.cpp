#include "calculators/rf/swr.h"

#include <cmath>

#include "calculators/rf/positive_entries.h"

namespace quorbel {

std::optional<Refusal> refuse_line_match(Single forward, Single reflected) {
  if (auto refusal = refuse_unless_positive({forward, reflected})) return refusal;
  if (reflected >= forward) {
    return Refusal{1, "must be less than the forward power: all of it would come back"};
  }
  return std::nullopt;
}

// Every step is one correctly rounded operation of binary64 but the logarithms, which the
// C library rounds to within an ulp or so: far below the two decimals shown.
LineMatch line_match(Single forward, Single reflected) {
  const double fwd = forward;
  const double refl = reflected;
  LineMatch match;
  match.power_ratio = refl / fwd;
  match.reflection = std::sqrt(match.power_ratio);
  match.return_loss = -10 * std::log10(match.power_ratio);
  match.mismatch_loss = -10 * std::log10((fwd - refl) / fwd);
  match.reflected_share = 100 * refl / fwd;
  match.swr = (1 + match.reflection) / (1 - match.reflection);
  return match;
}

}  // namespace quorbel
