#pragma once

#include "shell/frame.h"

namespace quorbel {

Screen startup_notice(Context& context);

}  // namespace quorbel
