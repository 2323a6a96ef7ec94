/*
 * Looks up both antennas' horizons and adds the stored Singles as doubles, so the sum isn't
 * rounded back to a Single.
 */
#include "calculators/rf/horizon_path.h"

namespace quorbel {

HorizonPath horizon_path(Single first_feet, Single second_feet) {
  HorizonPath path{horizon_distance(first_feet), horizon_distance(second_feet), 0};
  path.miles = double{path.first.distance} + double{path.second.distance};
  return path;
}

}  // namespace quorbel
