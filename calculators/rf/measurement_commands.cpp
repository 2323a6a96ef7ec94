/*
 * Builds the seven descriptions on the first call and keeps them in a static array, so the
 * returned span stays valid afterwards.
 */
#include "calculators/rf/measurement_commands.h"

#include <array>

namespace quorbel {

std::span<const Calculation> measurement_commands() {
  static const std::array kCommands{
      trim_calculation(),        swr_calculation(),
      power_level_calculation(), velocity_factor_calculation(),
      coil_turns_calculation(),  resonance_calculation(),
      reactance_calculation(),
  };
  return kCommands;
}

}  // namespace quorbel
