/*
 * Writes out the working of the antenna, coax, horizon and coil calculators as text. Each function
 * first gets its values from the calculator's own design function, then lists them in a
 * WorkedSteps in the order they depend on one another. The formulas are only captions: nothing is
 * recalculated from them, so a change to a formula or constant in a design function needs the same
 * change in the text here.
 */
#include "calculators/rf/worked_rf.h"

#include <algorithm>
#include <vector>

#include "calculators/frame/worked_steps.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/antenna_design.h"
#include "calculators/rf/horizon_path.h"
#include "calculators/rf/radio_horizon.h"
#include "calculators/rf/transmission_line.h"

namespace quorbel {

std::string work_antenna(std::span<const Entry> entries, const Settings&) {
  const AntennaLengths lengths = antenna_lengths(entries[0].number);
  WorkedSteps steps("antenna: element lengths in feet, each stored as a Single");
  steps.entry("f", entries[0].number, "MHz");
  steps.stored_result("full wave", "994 / f", lengths.full_wave, "ft");
  steps.stored_result("3/4 wave", "0.75 x full wave", lengths.three_quarter_wave, "ft");
  steps.stored_result("1/2 wave", "0.5 x full wave", lengths.half_wave, "ft");
  steps.stored_result("1/4 wave", "0.25 x full wave", lengths.quarter_wave, "ft");
  steps.stored_result("1/10 wave", "0.100000001 x full wave", lengths.tenth_wave, "ft");
  steps.stored_result("dipole leg", "234 / f", lengths.dipole_leg, "ft");
  steps.stored_result("radial", "240 / f", lengths.radial, "ft");
  return steps.text();
}

// The screen's cables share four velocity factors; each is worked once, in the screen's
// order of cables.
std::string work_coax(std::span<const Entry> entries, const Settings& settings) {
  const Single frequency = entries[0].number;
  WorkedSteps steps("coax: quarter-wave and half-wave lengths in feet of coaxial cable");
  steps.entry("f", frequency, "MHz");
  // A given factor replaces the table of cables: at 14.2 MHz and 0.66, Q is 17.5 ft, the quarter
  // wave 11.55 ft and the half wave 23.1 ft, and the function returns before the loop.
  if (const std::optional<Single> factor = settings.number("--vf")) {
    const FactorLengths lengths = lengths_at_factor(frequency, *factor);
    steps.entry("VF", *factor, "");
    steps.stored("Q", "248.5 / f", lengths.free_space_quarter, "ft");
    steps.stored_result("quarter wave", "VF x Q", lengths.quarter_wave, "ft");
    steps.stored_result("half wave", "2 x quarter wave", lengths.half_wave, "ft");
    return steps.text();
  }
  const LineLengths line = line_lengths(frequency);
  // Q depends on the frequency alone, so it is shown once, ahead of the factors that multiply it.
  steps.stored("Q", "248.5 / f", line.free_space_quarter, "ft");
  std::vector<Single> worked;
  for (const CableLengths& cable : cable_lengths(line)) {
    // Cables with equal factors have the same two lengths, so the first one met stands for the
    // others.
    if (std::find(worked.begin(), worked.end(), cable.velocity_factor) != worked.end()) continue;
    worked.push_back(cable.velocity_factor);
    const std::string factor = held_digits(cable.velocity_factor);
    steps.stored_result("quarter wave at " + factor, factor + " x Q", cable.quarter_wave, "ft");
    steps.stored_result("half wave at " + factor, "2 x quarter wave", cable.half_wave, "ft");
  }
  return steps.text();
}

// For h = 100, P is about 399, S 199.5 and D 14.12 miles. With --to 50 the second antenna adds D2
// = 9.99, and the path is about 24.11 miles.
std::string work_horizon(std::span<const Entry> entries, const Settings& settings) {
  const HorizonDistance horizon = horizon_distance(entries[0].number);
  WorkedSteps steps("horizon: the radio horizon in miles of an antenna h feet high");
  steps.entry("h", entries[0].number, "ft");
  steps.stored("P", "3.99000025 x h", horizon.product);
  steps.stored("S", "P / 2", horizon.half_product);
  steps.stored_result("D", "sqrt(S)", horizon.distance, "mi");
  if (const std::optional<Single> other = settings.number("--to")) {
    // Only the second antenna and the sum are read from path; the first antenna's steps are
    // already written from horizon.
    const HorizonPath path = horizon_path(entries[0].number, *other);
    steps.entry("h2", *other, "ft");
    steps.stored("P2", "3.99000025 x h2", path.second.product);
    steps.stored("S2", "P2 / 2", path.second.half_product);
    steps.stored("D2", "sqrt(S2)", path.second.distance, "mi");
    steps.result("distance between the antennas", "D + D2", path.miles, ShownAs::length, "mi");
  }
  return steps.text();
}

// With d = 1, l = 1 and n = 10 the numerator is 100 and the denominator 18 + 40 = 58, so L is
// about 1.72 uH. Both are shown before the division, since they are held in a wider format than a
// Single.
std::string work_coil(std::span<const Entry> entries, const Settings&) {
  const CoilInductance coil =
      coil_inductance(entries[0].number, entries[1].number, entries[2].number);
  WorkedSteps steps("coil: Wheeler's L = d x d x n x n / (18 x d + 40 x l), inches");
  steps.entry("d", entries[0].number, "in");
  steps.entry("l", entries[1].number, "in");
  steps.entry("n", entries[2].number, "");
  steps.stored("numerator", "d x d x n x n, in the wide format", coil.numerator);
  steps.stored("denominator", "18 x d + 40 x l, in the wide format", coil.denominator);
  steps.stored_result("L", "numerator / denominator", coil.inductance, "uH");
  return steps.text();
}

}  // namespace quorbel
