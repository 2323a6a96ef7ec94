/*
 * Draws the colour-code title block, with the main-menu hint last because its line end sets the
 * caller's starting row.
 */
#include "calculators/resistor/resistor_title.h"

#include "calculators/frame/frame.h"

namespace quorbel {

void show_resistor_title(Console& console) {
  show_title(console, 25, "RESISTOR COLOR CODES", "------------------------------");
  console.print_text(kMainMenuHint, Ending::new_line);
}

}  // namespace quorbel
