#include "calculators/rf/radio_horizon.h"

#include <bit>
#include <cstdint>

namespace quorbel {

namespace {

using Horizon = Workspace::Horizon;

constexpr FaultSite site(std::uint16_t formula) {
  return {segment_of(Screen::radio_horizon), formula};
}

// One unit in the last place above the Single nearest to 3.99: the distances shown
// depend on it (a 301 ft antenna reaches 24.51 miles with it, 24.5 without).
const Single kHorizonFactor = std::bit_cast<Single>(0x407F5C2Au);

// D = sqrt(K * h / 2), each step stored.
void compute_distance(Horizon& horizon) {
  horizon.product = store(wide(kHorizonFactor) * wide(horizon.height), site(1));
  horizon.half_product = store(divide(wide(horizon.product), Wide::from_int(2), site(2)), site(2));
  horizon.distance = square_root(horizon.half_product);
}

void ask_height(Context& context) {
  Console& console = context.console;
  show_title(console, 26, "RADIO HORIZON", "------------------------------");
  console.print_text(kMainMenuHint, Ending::new_line);
  console.end_line();
  console.end_line();
  context.workspace.horizon.height =
      console.prompt_number("THE HEIGHT OF YOUR VHF/UHF ANTENNA IN FEET");
}

void show_distance(Console& console, const Horizon& horizon) {
  show_header(console);
  console.end_line();
  console.end_line();
  console.print_text("MAXIMUM HORIZONTAL DISTANCE IS: ", Ending::stay);
  console.print_number(round2(horizon.distance), Ending::stay);
  console.print_text(" MILES", Ending::new_line);
}

}  // namespace

Screen radio_horizon(Context& context) {
  reset_workspace(context.workspace);
  ask_height(context);
  Horizon& horizon = context.workspace.horizon;
  if (!passes_guard(horizon.height)) return Screen::main_menu;
  compute_distance(horizon);
  show_distance(context.console, horizon);
  return ask_again(context, Screen::radio_horizon);
}

}  // namespace quorbel
