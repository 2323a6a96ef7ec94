#pragma once

#include <span>

#include "calculators/frame/command.h"

namespace quorbel {

// Calculations of the command line only, for a ham's workbench: each has no screen and
// no menu key, and is described in its own file beside its plain arithmetic.
Calculation trim_calculation();
Calculation swr_calculation();
Calculation power_level_calculation();
Calculation velocity_factor_calculation();
Calculation coil_turns_calculation();
Calculation resonance_calculation();
Calculation reactance_calculation();

// All of them, in the order `list` shows them.
std::span<const Calculation> measurement_commands();

}  // namespace quorbel
