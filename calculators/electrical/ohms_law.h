#pragma once

#include <cstdint>
#include <span>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted them: the segment of the sub-menu's error addresses;
// its calculation screens below take the next three, in their order.
inline constexpr std::uint16_t kOhmsLawSegment = 0x0005;

// Each returns the unknown quantity, stored as a Single: I = V / R, V = I * R,
// R = V / I. A zero divisor or a result beyond a Single raises ArithmeticFault.
Single unknown_current(Single voltage, Single resistance);
Single unknown_voltage(Single current, Single resistance);
Single unknown_resistance(Single voltage, Single current);

// The Ohm's law sub-menu and its three calculation screens.
Screen ohms_law(Context& context);
Screen ohms_law_current(Context& context);
Screen ohms_law_voltage(Context& context);
Screen ohms_law_resistance(Context& context);

// Its calculations on the command line.
std::span<const Calculation> ohms_law_commands();

}  // namespace quorbel
