#pragma once

#include <cstdint>
#include <span>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kEfficiencySegment = 0x000D;

// The output over the input power, and that ratio in per cent, each stored as a Single.
struct Efficiency {
  Single ratio = 0;
  Single percentage = 0;
};

// Returns both; a zero input or a result beyond a Single raises ArithmeticFault.
Efficiency efficiency_of(Single output_power, Single input_power);

// The efficiency in per cent from an output and an input power.
Screen efficiency(Context& context);

// Its calculations on the command line.
std::span<const Calculation> efficiency_commands();

}  // namespace quorbel
