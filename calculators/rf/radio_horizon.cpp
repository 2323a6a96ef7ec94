#include "calculators/rf/radio_horizon.h"

#include <bit>
#include <cstdint>

#include "calculators/frame/frame.h"
#include "calculators/frame/stored.h"

namespace quorbel {

namespace {

constexpr FormulaSites site{kRadioHorizonSegment};

// One unit in the last place above the Single nearest to 3.99: the distances shown
// depend on it (a 301 ft antenna reaches 24.51 miles with it, 24.5 without).
const Single kHorizonFactor = std::bit_cast<Single>(0x407F5C2Au);

Single ask_height(Console& console) {
  show_title(console, 26, "RADIO HORIZON", "------------------------------");
  offer_main_menu(console);
  return console.prompt_number("THE HEIGHT OF YOUR VHF/UHF ANTENNA IN FEET");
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
  const Calculation& calculation = radio_horizon_commands().front();
  const Single height = ask_height(console);
  if (fails_guard(calculation, height)) return Screen::main_menu;
  Results distance;
  compute_numbers(calculation, {height}, distance);
  show_result(console, 2, calculation.results.front(), distance.values().front().number);
  return ask_again(context, radio_horizon);
}

}  // namespace quorbel
