#pragma once

#include "shell/frame.h"

namespace quorbel {

// Menu key 2: quarter-wave and half-wave lengths of eight coaxial cables.
Screen transmission_line(Context& context);

}  // namespace quorbel
