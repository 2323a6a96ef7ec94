#pragma once

#include <span>
#include <string>
#include <string_view>

#include "calculators/frame/command.h"
#include "numbers/single.h"

namespace quorbel {

// Notes on entries that probably are not what was meant, or that a formula does not
// suit: the command line says them on standard error and answers as it is asked. An
// empty text where there is nothing to say.

// A frequency of 1000 or more typed without a unit (a plain number, read in MHz): kHz
// out of habit, most likely.
std::string frequency_unit_note(std::string_view typed, Single megahertz);

// The same as a calculation's note, for those whose first entry is the frequency.
bool note_on_frequency(std::span<const std::string_view> typed, std::span<const Entry> entries,
                       std::string* text);

// A coil shorter than 0.4 x its diameter, where Wheeler's formula reads low: by how
// much, against Nagaoka's coefficient.
std::string coil_shape_note(Single diameter, Single length);
// Whether it has one, without working out its figure.
bool coil_is_short(Single diameter, Single length);

}  // namespace quorbel
