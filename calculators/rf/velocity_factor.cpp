#include "calculators/rf/velocity_factor.h"

#include "calculators/rf/positive_entries.h"

namespace quorbel {

namespace {

// 4 x 10^6 Hz a MHz x 0.3048 m a foot = 1,219,200 m/ft per MHz, an integer: with f x length
// exact in a double (two Singles), only the product and the quotient round.
constexpr double kQuarterWavePerFootMhz = 4.0 * 1e6 * 3048 / 10000;

}  // namespace

std::optional<Refusal> refuse_stub(Single feet, Single mhz) {
  if (auto refusal = refuse_unless_positive({feet, mhz})) return refusal;
  if (stub_velocity_factor(feet, mhz) > 1) {
    return Refusal{0,
                   "is longer than a quarter wave in free space: the velocity factor would be "
                   "above 1 (a half-wave stub?)"};
  }
  return std::nullopt;
}

double stub_velocity_factor(Single feet, Single mhz) {
  return double{feet} * double{mhz} * kQuarterWavePerFootMhz / kLightMetresPerSecond;
}

}  // namespace quorbel
