#pragma once

#include "shell/frame.h"

namespace quorbel {

// Menu key 1: the element lengths in feet of an antenna for one design frequency.
Screen antenna_design(Context& context);

}  // namespace quorbel
