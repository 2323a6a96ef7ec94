#pragma once

#include <cstdint>
#include <span>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kRadioHorizonSegment = 0x000E;

// The steps of D = sqrt(K * h / 2), each stored as a Single; the distance is in miles.
struct HorizonDistance {
  Single product = 0;
  Single half_product = 0;
  Single distance = 0;
};

// Returns the steps for an antenna `height` in feet; a product beyond a Single raises
// ArithmeticFault.
HorizonDistance horizon_distance(Single height);

// How far a VHF/UHF antenna of a given height reaches the horizon.
Screen radio_horizon(Context& context);

// Its calculations on the command line.
std::span<const Calculation> radio_horizon_commands();

}  // namespace quorbel
