/*
 * Runs the antenna screen, from the frequency prompt to the offer of another go, and holds the
 * arithmetic behind it. The screen takes its Calculation from antenna_design_commands and lets
 * compute_numbers fill the results, which show_lengths then prints row by row. antenna_lengths
 * does no printing, so it can be called without a console. The title is drawn before the lengths
 * are computed, which leaves an overflow report below it.
 */
#include "calculators/rf/antenna_design.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calculators/frame/frame.h"
#include "calculators/frame/stored.h"
#include "calculators/rf/design_frequency.h"

namespace quorbel {

namespace {

// The number given to site becomes the last part of the address in a fault report: site(1) reads
// 0003:0001. Renumbering the formulas changes what users see.
constexpr FormulaSites site{kAntennaSegment};

// 994, not 984: the full wave in feet is 994 / f here, and the transmission line
// screen's 248.5 is a quarter of it.
constexpr Single kFullWaveFeetMhz = 994;
constexpr Single kDipoleFeetMhz = 234;
constexpr Single kRadialFeetMhz = 240;

Single ask_frequency(Console& console) {
  show_header(console);
  offer_main_menu(console);
  return console.prompt_number("ENTER THE FREQUENCY");
}

void show_title(Console& console) {
  show_title(console, 20, "     ANTENNA DESIGN MATH", "_____________________________");
  empty_lines(console, 3);
}

// The rows of the calculation's description, in its order.
void show_lengths(Console& console, Single frequency, const Calculation& calculation,
                  const Results& lengths) {
  print_design_frequency(console, frequency);
  for (std::size_t i = 0; i < calculation.results.size(); ++i) {
    console.print_text(Console::blanks(15), Ending::stay);
    // Label and number are paired by index alone, so the compute function must add its numbers in
    // the order of the descriptions.
    print_result(console, calculation.results[i], lengths.values()[i].number);
  }
}

}  // namespace

// One stored operation per length; the fractions use the stored full wave.
AntennaLengths antenna_lengths(Single frequency) {
  AntennaLengths lengths;
  // 994 is the largest of the three numerators, so a positive frequency too small for the other
  // quotients already overflows here.
  lengths.full_wave = stored_quotient(kFullWaveFeetMhz, frequency, site(1));
  lengths.three_quarter_wave = stored_product(lengths.full_wave, 0.75f, site(2));
  lengths.half_wave = stored_product(lengths.full_wave, 0.5f, site(3));
  lengths.quarter_wave = stored_product(lengths.full_wave, 0.25f, site(4));
  lengths.tenth_wave = stored_product(lengths.full_wave, 0.1f, site(5));
  lengths.dipole_leg = stored_quotient(kDipoleFeetMhz, frequency, site(6));
  lengths.radial = stored_quotient(kRadialFeetMhz, frequency, site(7));
  return lengths;
}

Screen antenna_design(Context& context) {
  Console& console = context.console;
  const Calculation& calculation = antenna_design_commands().front();
  const Single frequency = ask_frequency(console);
  // A frequency that the guard turns down leaves for the main menu before the title is drawn or a
  // length computed.
  if (fails_guard(calculation, frequency)) return Screen::main_menu;
  show_title(console);
  Results lengths;
  compute_numbers(calculation, {frequency}, lengths);
  show_lengths(console, frequency, calculation, lengths);
  return ask_again(context, antenna_design);
}

}  // namespace quorbel
