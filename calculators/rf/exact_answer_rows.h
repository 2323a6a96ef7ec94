#pragma once

namespace quorbel::testing {

// A shown text and, where the exact value lies within a hair of a rounding tie, the
// other neighbour (else empty): either is right there.
struct Expected {
  const char* shown;
  const char* other;
};

struct TrimRow {
  float now, wanted, feet;
  Expected new_length, change;
};
struct SwrRow {
  float forward, reflected;
  Expected swr, return_loss, mismatch_loss, reflection, share;
};
struct LevelRow {
  float level;
  Expected first, volts;
};
struct StubRow {
  float feet, mhz;
  Expected velocity_factor;
};
struct WindingRow {
  float microhenrys, diameter, length;
  Expected turns;
};
struct ResonanceRow {
  float microhenrys, picofarads, mhz;
  Expected frequency, capacitance, inductance;
};
struct ReactanceRow {
  float microhenrys, picofarads, mhz;
  Expected inductive, capacitive;
};

}  // namespace quorbel::testing
