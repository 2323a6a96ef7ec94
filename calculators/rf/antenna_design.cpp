#include "calculators/rf/antenna_design.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbel {

namespace {

using Antenna = Workspace::Antenna;

constexpr FaultSite site(std::uint16_t formula) {
  return {segment_of(Screen::antenna_design), formula};
}

// 994, not 984: the full wave in feet is 994 / f here, and the transmission line
// screen's 248.5 is a quarter of it.
constexpr Single kFullWaveFeetMhz = 994;
constexpr Single kDipoleFeetMhz = 234;
constexpr Single kRadialFeetMhz = 240;

Single feet_over(Single constant, Single frequency, FaultSite at) {
  return store(divide(wide(constant), wide(frequency), at), at);
}

Single times(Single value, Single factor, FaultSite at) {
  return store(wide(value) * wide(factor), at);
}

// One stored operation per length; the fractions use the stored full wave.
void compute_lengths(Antenna& antenna) {
  const Single f = antenna.frequency;
  antenna.full_wave = feet_over(kFullWaveFeetMhz, f, site(1));
  antenna.three_quarter_wave = times(antenna.full_wave, 0.75f, site(2));
  antenna.half_wave = times(antenna.full_wave, 0.5f, site(3));
  antenna.quarter_wave = times(antenna.full_wave, 0.25f, site(4));
  antenna.tenth_wave = times(antenna.full_wave, 0.1f, site(5));
  antenna.dipole_leg = feet_over(kDipoleFeetMhz, f, site(6));
  antenna.radial = feet_over(kRadialFeetMhz, f, site(7));
}

struct ResultRow {
  std::string_view label;  // 21 characters, so that every number starts in column 37
  Single Antenna::*length;
};

constexpr std::array kResultRows{
    ResultRow{"FULL WAVE LENGTH IS: ", &Antenna::full_wave},
    ResultRow{"3/4 WAVE LENGTH IS:  ", &Antenna::three_quarter_wave},
    ResultRow{"1/2 WAVE LENGTH IS:  ", &Antenna::half_wave},
    ResultRow{"1/4 WAVE LENGTH IS:  ", &Antenna::quarter_wave},
    ResultRow{"1/10 WAVE LENGTH IS: ", &Antenna::tenth_wave},
    ResultRow{"DIPOLE LEGS ARE:     ", &Antenna::dipole_leg},
    ResultRow{"RADIALS ARE:         ", &Antenna::radial},
};

constexpr bool labels_are_21_wide() {
  for (const ResultRow& row : kResultRows) {
    if (row.label.size() != 21) return false;
  }
  return true;
}
static_assert(labels_are_21_wide());

void ask_frequency(Context& context) {
  Console& console = context.console;
  show_header(console);
  console.print_text(kMainMenuHint, Ending::new_line);
  console.end_line();
  console.end_line();
  context.workspace.antenna.frequency = console.prompt_number("ENTER THE FREQUENCY");
}

void show_title(Console& console) {
  show_title(console, 20, "     ANTENNA DESIGN MATH", "_____________________________");
  empty_lines(console, 3);
}

void show_lengths(Console& console, const Antenna& antenna) {
  console.print_text("DESIGN FREQ: ", Ending::stay);
  console.print_number(antenna.frequency, Ending::stay);  // as entered, not rounded
  console.print_text(" MHZ --- DIMENSIONS IN FEET", Ending::new_line);
  for (const ResultRow& row : kResultRows) {
    console.print_text(Console::blanks(15), Ending::stay);
    console.print_text(row.label, Ending::stay);
    console.print_number(round2(antenna.*row.length), Ending::new_line);
  }
}

}  // namespace

Screen antenna_design(Context& context) {
  reset_workspace(context.workspace);
  ask_frequency(context);
  Antenna& antenna = context.workspace.antenna;
  if (!passes_guard(antenna.frequency)) return Screen::main_menu;
  show_title(context.console);
  compute_lengths(antenna);
  show_lengths(context.console, antenna);
  return ask_again(context, Screen::antenna_design);
}

}  // namespace quorbel
