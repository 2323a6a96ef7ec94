#pragma once

#include "shell/frame.h"

namespace quorbel {

// A resistance typed as digits to its three colour bands: the first two characters give
// the digit bands, the number of characters the multiplier band.
Screen ohms_to_colors(Context& context);

}  // namespace quorbel
