#include "calculators/rf/air_coil.h"

#include <cstdint>

namespace quorbel {

namespace {

using Coil = Workspace::Coil;

constexpr FaultSite site(std::uint16_t formula) {
  return {segment_of(Screen::air_coil), formula};
}

// L = d^2 n^2 / (18 d + 40 l). Numerator and denominator are each one wide chain
// stored once: rounding the partial products to Single changes results (3.3, 3.1,
// 345 would show 7067.51 instead of 7067.52).
void compute_inductance(Coil& coil) {
  const Wide d = wide(coil.diameter);
  const Wide n = wide(coil.turns);
  coil.numerator = store(d * d * n * n, site(1));
  coil.denominator =
      store(Wide::from_int(18) * d + Wide::from_int(40) * wide(coil.length), site(2));
  coil.inductance = store(divide(wide(coil.numerator), wide(coil.denominator), site(3)), site(3));
}

void show_title(Console& console) {
  show_title(console, 26, "AIR COIL INDUCTANCE", "------------------------------");
  console.print_text(kMainMenuHint, Ending::new_line);
  console.end_line();
  console.end_line();
}

// The three prompts are 35 characters each, so the entries line up.
void ask_length_and_turns(Console& console, Coil& coil) {
  coil.length = console.prompt_number("ENTER THE COIL LENGTH IN INCHES:   ");
  coil.turns = console.prompt_number("ENTER THE NUMBER OF TURNS OF COIL: ");
}

void show_inductance(Console& console, const Coil& coil) {
  show_header(console);
  console.end_line();
  console.print_text("THE INDUCTANCE IS: ", Ending::stay);
  console.print_number(round2(coil.inductance), Ending::stay);
  console.print_text(" MICRO HENRYS", Ending::new_line);
}

}  // namespace

Screen air_coil(Context& context) {
  reset_workspace(context.workspace);
  Console& console = context.console;
  Coil& coil = context.workspace.coil;
  show_title(console);
  coil.diameter = console.prompt_number("ENTER THE COIL DIAMETER IN INCHES: ");
  if (!passes_guard(coil.diameter)) return Screen::main_menu;  // only the diameter is guarded
  ask_length_and_turns(console, coil);
  compute_inductance(coil);
  show_inductance(console, coil);
  return ask_again(context, Screen::air_coil);
}

}  // namespace quorbel
