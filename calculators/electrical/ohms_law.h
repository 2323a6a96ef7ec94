#pragma once

#include "shell/frame.h"

namespace quorbel {

// The Ohm's law sub-menu and its three calculation screens.
Screen ohms_law(Context& context);
Screen ohms_law_current(Context& context);
Screen ohms_law_voltage(Context& context);
Screen ohms_law_resistance(Context& context);

}  // namespace quorbel
