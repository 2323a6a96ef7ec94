#pragma once

#include "calculators/frame/frame.h"

namespace quorbel {

// The main menu: one line and one key for each calculator of the table, and X to end.
Screen main_menu(Context& context);

}  // namespace quorbel
