#include "calculators/resistor/resistor_title.h"

#include "shell/frame.h"

namespace quorbel {

void show_resistor_title(Console& console) {
  console.clear_screen();
  console.print_text(Console::blanks(25), Ending::stay);
  console.print_text("RESISTOR COLOR CODES", Ending::new_line);
  console.print_text(Console::blanks(20), Ending::stay);
  console.print_text("------------------------------", Ending::new_line);
  console.print_text(kMainMenuHint, Ending::new_line);
}

}  // namespace quorbel
