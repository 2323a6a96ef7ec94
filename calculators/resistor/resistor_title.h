#pragma once

#include "console/console.h"

namespace quorbel {

// The title block both colour-code screens share, ending with "0 for MAIN MENU":
// clears the screen; the cursor is left at row 4, column 1.
void show_resistor_title(Console& console);

}  // namespace quorbel
