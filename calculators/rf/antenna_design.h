#pragma once

#include <cstdint>
#include <span>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kAntennaSegment = 0x0003;

// The element lengths in feet for one design frequency, each stored as a Single and
// not yet rounded for display.
struct AntennaLengths {
  Single full_wave = 0;
  Single three_quarter_wave = 0;
  Single half_wave = 0;
  Single quarter_wave = 0;
  Single tenth_wave = 0;
  Single dipole_leg = 0;
  Single radial = 0;
};

// Returns the lengths for `frequency` in MHz; a fault (a frequency near zero) is raised
// as ArithmeticFault at the formula that overflows.
AntennaLengths antenna_lengths(Single frequency);

// The element lengths in feet of an antenna for one design frequency.
Screen antenna_design(Context& context);

// Its calculations on the command line.
std::span<const Calculation> antenna_design_commands();

}  // namespace quorbel
