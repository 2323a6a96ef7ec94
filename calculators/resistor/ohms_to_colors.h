#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kOhmsToColorsSegment = 0x000F;

// What a typed resistance gives: its three bands, or the reason why there are none.
enum class BandsOutcome { bands, below_ten_ohms, not_digits, too_large };

// The colours of the two digit bands and of the multiplier band, when found.
struct ColorBands {
  BandsOutcome outcome = BandsOutcome::bands;
  std::string first;
  std::string second;
  std::string multiplier;
};

// Returns the bands of a resistance typed as digits: the first two characters give the
// digit bands, the number of characters the multiplier band.
ColorBands ohms_to_bands(std::string_view entry);

// The line shown instead of the bands; empty for BandsOutcome::bands.
std::string_view message_of(BandsOutcome outcome);

// A resistance typed as digits to its three colour bands.
Screen ohms_to_colors(Context& context);

// Its calculations on the command line.
std::span<const Calculation> ohms_to_colors_commands();

}  // namespace quorbel
