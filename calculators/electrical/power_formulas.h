#pragma once

#include <cstdint>
#include <span>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted them: the segment of the sub-menu's error addresses;
// its calculation screens below take the next three, in their order.
inline constexpr std::uint16_t kPowerSegment = 0x0009;

// Each returns the power in watts, stored as a Single: V * I, V^2 / R, I^2 * R, the
// square kept in the wide format. A zero resistance or a power beyond a Single raises
// ArithmeticFault.
Single power_from_voltage_current(Single voltage, Single current);
Single power_from_voltage_resistance(Single voltage, Single resistance);
Single power_from_current_resistance(Single current, Single resistance);

// The power sub-menu and its three calculation screens.
Screen power_formulas(Context& context);
Screen power_voltage_current(Context& context);
Screen power_voltage_resistance(Context& context);
Screen power_current_resistance(Context& context);

// Its calculations on the command line.
std::span<const Calculation> power_formulas_commands();

}  // namespace quorbel
