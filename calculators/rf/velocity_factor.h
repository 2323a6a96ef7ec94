#pragma once

#include <optional>

#include "calculators/frame/command.h"
#include "numbers/single.h"

namespace quorbel {

// The speed of light in metres a second, exact by the definition of the metre.
inline constexpr double kLightMetresPerSecond = 299'792'458;

// The velocity factor of a line whose quarter-wave stub `feet` long resonates at `mhz`:
// VF = 4 x f x length / c. Above 1 the stub was no quarter wave of this line (a half-wave
// stub, or the wrong dip), and is refused.
std::optional<Refusal> refuse_stub(Single feet, Single mhz);
double stub_velocity_factor(Single feet, Single mhz);

}  // namespace quorbel
