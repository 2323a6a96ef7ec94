#pragma once

#include "calculators/rf/radio_horizon.h"

namespace quorbel {

// The greatest distance between two antennas over the radio horizon: each one's horizon
// by the screen's formula, stored as the screen stores it, then their sum.
struct HorizonPath {
  HorizonDistance first;
  HorizonDistance second;
  double miles = 0;  // exact: a sum of two Singles
};

HorizonPath horizon_path(Single first_feet, Single second_feet);

}  // namespace quorbel
