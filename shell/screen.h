#pragma once

#include <cstdint>

namespace quorbel {

// One state of the screen loop.
enum class Screen : std::uint16_t {
  startup_notice = 1,
  main_menu,
  antenna_design,
  transmission_line,
  ohms_law,
  ohms_law_current,
  ohms_law_voltage,
  ohms_law_resistance,
  power_formulas,
  power_voltage_current,
  power_voltage_resistance,
  power_current_resistance,
  efficiency,
  radio_horizon,
  ohms_to_colors,
  colors_to_ohms,
  air_coil,
};

// The segment of an error report's location: which screen was running.
constexpr std::uint16_t segment_of(Screen screen) { return static_cast<std::uint16_t>(screen); }

}  // namespace quorbel
