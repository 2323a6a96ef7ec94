#pragma once

#include "shell/frame.h"

namespace quorbel {

Screen main_menu(Context& context);

}  // namespace quorbel
