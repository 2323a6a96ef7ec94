#pragma once

#include <optional>

#include "calculators/frame/command.h"
#include "calculators/rf/prefixed_entry.h"
#include "numbers/single.h"

namespace quorbel {

// An inductance in microhenrys, a capacitance in picofarads, a frequency in megahertz:
// in these units f = 1 / (2 pi sqrt(L C)) reads f = 10^3 / (2 pi sqrt(L C)), and every
// constant but pi is exact.

// The one of L, C and f that two others give, in uH, pF or MHz.
struct Resonance {
  Component found = Component::frequency;
  double value = 0;
};

// Both readings hold a value; they must be of two kinds, and above zero.
std::optional<Refusal> refuse_resonance(const ComponentReading& first,
                                        const ComponentReading& second);
Resonance resonance(const ComponentReading& first, const ComponentReading& second);

// The reactance in ohms of an inductance or a capacitance at `mhz`: 2 pi f L, or
// 1 / (2 pi f C). The first entry must be an inductance or a capacitance.
std::optional<Refusal> refuse_reactance(const ComponentReading& part, Single mhz);
double reactance(const ComponentReading& part, Single mhz);

// 2 pi as a double: the nearest double to pi, times 2 (exact). Pi itself cannot be held;
// the double is within 1.3e-16 of it.
inline constexpr double kTwoPi = 2 * 3.141592653589793238462643383279502884;

}  // namespace quorbel
