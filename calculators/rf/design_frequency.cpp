/*
 * Prints the frequency line in three pieces, of which only the last ends the line.
 */
#include "calculators/rf/design_frequency.h"

namespace quorbel {

void print_design_frequency(Console& console, Single frequency) {
  console.print_text("DESIGN FREQ: ", Ending::stay);
  console.print_number(frequency, Ending::stay);
  console.print_text(" MHZ --- DIMENSIONS IN FEET", Ending::new_line);
}

}  // namespace quorbel
