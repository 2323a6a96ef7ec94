#include "calculators/rf/nagaoka.h"

#include <cmath>
#include <numbers>

namespace quorbel {

namespace {

struct EllipticIntegrals {
  double first;   // K(k)
  double second;  // E(k)
};

// K(k) = pi / (2 AGM(1, k')), E(k) = K(k) (1 - sum 2^(n-1) c_n^2) with c_0 = k: the
// arithmetic-geometric mean doubles its correct digits each step.
EllipticIntegrals complete_elliptic_integrals(double k, double k_complement) {
  double a = 1;
  double b = k_complement;
  double weight = 0.5;
  double sum = weight * k * k;
  for (int step = 0; step < 64; ++step) {
    const double c = (a - b) / 2;
    const double mean = (a + b) / 2;
    b = std::sqrt(a * b);
    a = mean;
    weight *= 2;
    sum += weight * c * c;
    if (c <= a * 1e-17) break;
  }
  const double first = std::numbers::pi / (2 * a);
  return {first, first * (1 - sum)};
}

}  // namespace

double nagaoka_coefficient(double shape) {
  const double hypotenuse = std::hypot(shape, 1.0);
  const double k = shape / hypotenuse;  // 2a / sqrt(4a^2 + l^2)
  const double k_complement = 1 / hypotenuse;
  const EllipticIntegrals integrals = complete_elliptic_integrals(k, k_complement);
  const double k2 = k * k;
  const double complement2 = k_complement * k_complement;
  return 4 / (3 * std::numbers::pi * k_complement) *
         (complement2 / k2 * (integrals.first - integrals.second) + integrals.second - k);
}

double wheeler_reads_low_percent(double slenderness) {
  // The exact inductance in microhenrys for d and l in inches is
  // mu0 pi (d/2)^2 n^2 K / l with mu0 = 4 pi 1e-7 H/m and 0.0254 m an inch.
  constexpr double kMicrohenrysPerInch =
      4 * std::numbers::pi * std::numbers::pi * 1e-7 * 0.0254 * 1e6;
  const double diameter = 1;
  const double length = slenderness;
  const double wheeler = diameter * diameter / (18 * diameter + 40 * length);
  const double exact = kMicrohenrysPerInch * diameter * diameter *
                       nagaoka_coefficient(diameter / length) / (4 * length);
  return 100 * (1 - wheeler / exact);
}

}  // namespace quorbel
