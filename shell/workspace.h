#pragma once

#include <string>

#include "numbers/single.h"

namespace quorbel {

// The working values of the screens: every number 0 and every text empty after
// reset_workspace. Grouped by the calculators that use them.
struct Workspace {
  std::string key;  // the last key polled by a menu or the try-again choice

  struct Antenna {
    Single frequency = 0;
    Single full_wave = 0;
    Single three_quarter_wave = 0;
    Single half_wave = 0;
    Single quarter_wave = 0;
    Single tenth_wave = 0;
    Single dipole_leg = 0;
    Single radial = 0;
  } antenna;

  struct TransmissionLine {
    Single frequency = 0;
    Single free_space_quarter = 0;
    Single quarter_075 = 0;
    Single half_075 = 0;
    Single quarter_066 = 0;
    Single half_066 = 0;
    Single quarter_080 = 0;
    Single half_080 = 0;
    Single quarter_079 = 0;
    Single half_079 = 0;
  } line;

  struct Horizon {
    Single height = 0;
    Single product = 0;
    Single half_product = 0;
    Single distance = 0;
  } horizon;

  struct Coil {
    Single diameter = 0;
    Single length = 0;
    Single turns = 0;
    Single numerator = 0;
    Single denominator = 0;
    Single inductance = 0;
  } coil;

  struct Electrical {
    Single voltage = 0;
    Single current = 0;
    Single resistance = 0;
    Single power = 0;
    Single output_power = 0;
    Single input_power = 0;
    Single ratio = 0;
    Single percentage = 0;
  } electrical;

  struct Resistor {
    std::string entry;
    std::string first_character;
    std::string second_character;
    std::string band1;
    std::string band2;
    std::string multiplier;
    Single count = 0;
    Single exponent = 0;
    std::string color1;
    std::string color2;
    std::string color3;
    std::string digit1;
    std::string digit2;
    std::string zeros;
  } resistor;
};

}  // namespace quorbel
