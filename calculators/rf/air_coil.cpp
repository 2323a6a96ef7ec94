#include "calculators/rf/air_coil.h"

#include <cstdint>

#include "calculators/frame/frame.h"
#include "calculators/frame/stored.h"

namespace quorbel {

namespace {

constexpr FormulaSites site{kAirCoilSegment};

void show_title(Console& console) {
  show_title(console, 26, "AIR COIL INDUCTANCE", "------------------------------");
  offer_main_menu(console);
}

}  // namespace

// Numerator and denominator are each one wide chain stored once: rounding the partial
// products to Single changes results (3.3, 3.1, 345 would show 7067.51, not 7067.52).
CoilInductance coil_inductance(Single diameter, Single length, Single turns) {
  const Wide d = wide(diameter);
  const Wide n = wide(turns);
  CoilInductance coil;
  coil.numerator = store(d * d * n * n, site(1));
  coil.denominator = store(Wide::from_int(18) * d + Wide::from_int(40) * wide(length), site(2));
  coil.inductance = stored_quotient(coil.numerator, coil.denominator, site(3));
  return coil;
}

// The three prompts are 35 characters each, so the entries line up.
Screen air_coil(Context& context) {
  Console& console = context.console;
  show_title(console);
  const Calculation& calculation = air_coil_commands().front();
  const Single diameter = console.prompt_number("ENTER THE COIL DIAMETER IN INCHES: ");
  if (fails_guard(calculation, diameter)) return Screen::main_menu;
  const Single length = console.prompt_number("ENTER THE COIL LENGTH IN INCHES:   ");
  const Single turns = console.prompt_number("ENTER THE NUMBER OF TURNS OF COIL: ");
  Results inductance;
  compute_numbers(calculation, {diameter, length, turns}, inductance);
  show_result(console, 1, calculation.results.front(), inductance.values().front().number);
  return ask_again(context, air_coil);
}

}  // namespace quorbel
