#pragma once

#include "shell/frame.h"

namespace quorbel {

// Menu key 6: how far a VHF/UHF antenna of a given height reaches the horizon.
Screen radio_horizon(Context& context);

}  // namespace quorbel
