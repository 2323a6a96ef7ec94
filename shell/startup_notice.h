#pragma once

#include "calculators/frame/frame.h"

namespace quorbel {

// The first screen of every run: the notice, until any key; then the main menu.
Screen startup_notice(Context& context);

}  // namespace quorbel
