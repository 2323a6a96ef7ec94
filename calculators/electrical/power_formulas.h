#pragma once

#include "shell/frame.h"

namespace quorbel {

// The power sub-menu and its three calculation screens.
Screen power_formulas(Context& context);
Screen power_voltage_current(Context& context);
Screen power_voltage_resistance(Context& context);
Screen power_current_resistance(Context& context);

}  // namespace quorbel
