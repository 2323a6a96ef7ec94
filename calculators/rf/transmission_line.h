#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kTransmissionLineSegment = 0x0004;

// The quarter-wave length in free space and, for each of the four velocity factors,
// the quarter-wave and half-wave lengths in feet, each stored as a Single.
struct LineLengths {
  Single free_space_quarter = 0;
  Single quarter_075 = 0;
  Single half_075 = 0;
  Single quarter_066 = 0;
  Single half_066 = 0;
  Single quarter_080 = 0;
  Single half_080 = 0;
  Single quarter_079 = 0;
  Single half_079 = 0;
};

// One cable of the screen's table: its name as the screen shows it (without the blanks
// that line up the columns), the stored lengths of its velocity factor, and the factor.
struct CableLengths {
  std::string_view name;
  Single quarter_wave = 0;
  Single half_wave = 0;
  Single velocity_factor = 0;
};
inline constexpr std::size_t kCableCount = 8;

// The names of the screen's cables, in its order.
std::array<std::string_view, kCableCount> cable_names();

// The screen's cables in its order, each with its lengths out of `line`.
std::array<CableLengths, kCableCount> cable_lengths(const LineLengths& line);

// Returns the lengths for `frequency` in MHz; a length beyond a Single raises
// ArithmeticFault at its formula.
LineLengths line_lengths(Single frequency);

// A cable of any velocity factor, computed as the screen computes its own: the stored
// free-space quarter wave 248.5 / f times the factor, stored; the half wave twice that.
struct FactorLengths {
  Single free_space_quarter = 0;
  Single quarter_wave = 0;
  Single half_wave = 0;
};
FactorLengths lengths_at_factor(Single frequency, Single velocity_factor);

// A velocity factor a cable can have: above 0 and at most 1.
bool velocity_factor_fits(Single factor);

// Quarter-wave and half-wave lengths of eight coaxial cables.
Screen transmission_line(Context& context);

// Its calculations on the command line.
std::span<const Calculation> transmission_line_commands();

}  // namespace quorbel
