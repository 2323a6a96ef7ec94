#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numbers/single.h"

namespace quorbel {

// Entries of quantities that the screens do not take: inductance, capacitance,
// power levels. The number is read by the screens' entry parser after a prefix has moved
// its point, so 1.72uH reads exactly as 1.72 does.

// A unit of such an entry and the power of ten of the unit the value is held in: an
// inductance is held in microhenrys (the coil's unit), a capacitance in picofarads.
struct HeldUnit {
  std::string_view letters;    // "H", "F", "W", "V"; any case
  int held_power;              // -6 for microhenrys
  std::string_view held_name;  // "uH"
};

inline constexpr HeldUnit kHenrys{"H", -6, "uH"};
inline constexpr HeldUnit kFarads{"F", -12, "pF"};
inline constexpr HeldUnit kWatts{"W", 0, "W"};
inline constexpr HeldUnit kVolts{"V", 0, "V"};

// One entry read: its value in the held unit and the unit it was typed in ("nF"), or why
// it was refused.
struct PrefixedReading {
  std::optional<Single> value;
  std::string read_in;
  std::string refusal;
};

// The text when it ends in `unit` with one of p, n, u (or the micro sign), m, k, M, G
// before it, or nothing: read in the held unit. Empty when it does not end in the unit.
std::optional<PrefixedReading> read_prefixed(std::string_view text, const HeldUnit& unit);

// True when `text` ends in `letters`, in any case, after any blanks.
bool ends_in_unit(std::string_view text, std::string_view letters);

// What an entry of an inductance, a capacitance or a frequency is.
enum class Component { inductance, capacitance, frequency };

struct ComponentReading {
  Component kind = Component::frequency;
  PrefixedReading reading;  // in uH, pF or MHz
};

// An inductance (H), a capacitance (F) or a frequency (Hz, as the frequency entries take
// it), told apart by the unit; a plain number has none, and is refused.
ComponentReading read_component(std::string_view text);

}  // namespace quorbel
