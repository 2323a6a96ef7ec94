/*
 * Finds the third of inductance, capacitance and frequency from the other two, and the reactance
 * of one part at a frequency, as doubles in uH, pF and MHz. Each calculation has a refuse function
 * that must pass first: resonance and reactance read the values without testing them and may
 * divide by them, so they rely on its checks of kind and sign.
 */
#include "calculators/rf/resonance.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace quorbel {

namespace {

// 10^6 Hz in a MHz x 10^-12 F in a pF, and 10^6 x 10^-6 for a uH: the factors of each
// formula in the held units.
constexpr double kResonanceScale = 1'000;
// Serves L and C alike, since uH x pF x MHz^2 leaves the same 10^6 whichever is sought, and also
// the reactance of a capacitance.
constexpr double kReciprocalScale = 1'000'000;

std::optional<Refusal> refuse_unless_above_zero(const ComponentReading& entry, std::size_t i) {
  if (*entry.reading.value > 0) return std::nullopt;
  return Refusal{i, "must be greater than 0"};
}

double frequency_of(double microhenrys, double picofarads) {
  return kResonanceScale / (kTwoPi * std::sqrt(microhenrys * picofarads));
}

// L from f and C, or C from f and L: the same form.
double partner_of(double mhz, double other) {
  const double omega = kTwoPi * mhz;
  return kReciprocalScale / (omega * omega * other);
}

}  // namespace

std::optional<Refusal> refuse_resonance(const ComponentReading& first,
                                        const ComponentReading& second) {
  if (first.kind == second.kind) {
    return Refusal{1, "is of the same kind as the first entry: give two of L, C and f"};
  }
  if (auto refusal = refuse_unless_above_zero(first, 0)) return refusal;
  return refuse_unless_above_zero(second, 1);
}

Resonance resonance(const ComponentReading& first, const ComponentReading& second) {
  // The enumerators are 0, 1 and 2 and add up to 3, so taking two away leaves the third: frequency
  // (2) and capacitance (1) leave inductance (0). This needs two different kinds and the present
  // order of Component.
  const Component missing =
      static_cast<Component>(3 - static_cast<int>(first.kind) - static_cast<int>(second.kind));
  // The slot of the missing kind stays 0; the branch taken below does not read it.
  std::array<double, 3> values{};
  values.at(static_cast<std::size_t>(first.kind)) = *first.reading.value;
  values.at(static_cast<std::size_t>(second.kind)) = *second.reading.value;
  const double microhenrys = values[static_cast<std::size_t>(Component::inductance)];
  const double picofarads = values[static_cast<std::size_t>(Component::capacitance)];
  const double mhz = values[static_cast<std::size_t>(Component::frequency)];
  switch (missing) {
    case Component::frequency:
      return {missing, frequency_of(microhenrys, picofarads)};
    case Component::inductance:
      return {missing, partner_of(mhz, picofarads)};
    case Component::capacitance:
      break;
  }
  return {missing, partner_of(mhz, microhenrys)};
}

std::optional<Refusal> refuse_reactance(const ComponentReading& part, Single mhz) {
  if (part.kind == Component::frequency) {
    return Refusal{0, "is a frequency: the first entry is an inductance (H) or a capacitance (F)"};
  }
  if (auto refusal = refuse_unless_above_zero(part, 0)) return refusal;
  if (mhz > 0) return std::nullopt;
  return Refusal{1, "must be greater than 0"};
}

double reactance(const ComponentReading& part, Single mhz) {
  const double value = *part.reading.value;
  // MHz x uH cancels to ohms, so no factor is needed: 10 uH at 7.1 MHz is 6.2832 x 7.1 x 10 =
  // 446.1 ohm. A capacitance needs the 10^6: 100 pF there is 224.2 ohm.
  if (part.kind == Component::inductance) return kTwoPi * double{mhz} * value;
  return kReciprocalScale / (kTwoPi * double{mhz} * value);
}

}  // namespace quorbel
