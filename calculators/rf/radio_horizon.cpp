#include "calculators/rf/radio_horizon.h"

#include <bit>
#include <cstdint>

namespace quorbel {

namespace {

constexpr FaultSite site(std::uint16_t formula) {
  return {segment_of(Screen::radio_horizon), formula};
}

// One unit in the last place above the Single nearest to 3.99: the distances shown
// depend on it (a 301 ft antenna reaches 24.51 miles with it, 24.5 without).
const Single kHorizonFactor = std::bit_cast<Single>(0x407F5C2Au);

Single ask_height(Console& console) {
  show_title(console, 26, "RADIO HORIZON", "------------------------------");
  console.print_text(kMainMenuHint, Ending::new_line);
  console.end_line();
  console.end_line();
  return console.prompt_number("THE HEIGHT OF YOUR VHF/UHF ANTENNA IN FEET");
}

void show_distance(Console& console, const HorizonDistance& horizon) {
  show_header(console);
  console.end_line();
  console.end_line();
  console.print_text("MAXIMUM HORIZONTAL DISTANCE IS: ", Ending::stay);
  console.print_number(round2(horizon.distance), Ending::stay);
  console.print_text(" MILES", Ending::new_line);
}

}  // namespace

HorizonDistance horizon_distance(Single height) {
  HorizonDistance horizon;
  horizon.product = store(wide(kHorizonFactor) * wide(height), site(1));
  horizon.half_product = stored_quotient(horizon.product, 2, site(2));
  horizon.distance = square_root(horizon.half_product);
  return horizon;
}

Screen radio_horizon(Context& context) {
  Console& console = context.console;
  const Single height = ask_height(console);
  if (!passes_guard(height)) return Screen::main_menu;
  show_distance(console, horizon_distance(height));
  return ask_again(context, Screen::radio_horizon);
}

}  // namespace quorbel
