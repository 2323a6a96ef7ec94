#pragma once

#include "shell/frame.h"

namespace quorbel {

// Menu key 9: the inductance of a single-layer air-core coil (Wheeler's formula).
Screen air_coil(Context& context);

}  // namespace quorbel
