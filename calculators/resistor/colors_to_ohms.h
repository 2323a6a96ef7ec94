#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"

namespace quorbel {

// Fixed, as users may have noted it: the segment of this screen's error addresses.
inline constexpr std::uint16_t kColorsToOhmsSegment = 0x0010;

// The value of three bands as the screen shows it: the two digits and the zeros text
// of the multiplier, or the message shown instead.
struct ResistorValue {
  std::string digit1;
  std::string digit2;
  std::string zeros;
  std::string message;  // empty when the value is shown
  std::string ohms() const { return digit1 + digit2 + zeros; }
};

// Returns the value of the three colours as typed (upper-case names, compared exactly).
ResistorValue bands_to_ohms(std::string_view color1, std::string_view color2,
                            std::string_view color3);

// Three colour bands, typed as upper-case names, to the resistance in ohms.
Screen colors_to_ohms(Context& context);

// Its calculations on the command line.
std::span<const Calculation> colors_to_ohms_commands();

// An entry as the screen names it in a message: at most 20 characters followed by
// "...", with control characters and double quotes shown as "?".
std::string entry_as_shown(std::string_view entry);

}  // namespace quorbel
