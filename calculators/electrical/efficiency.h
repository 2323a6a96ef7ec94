#pragma once

#include "shell/frame.h"

namespace quorbel {

// The efficiency in per cent from an output and an input power.
Screen efficiency(Context& context);

}  // namespace quorbel
