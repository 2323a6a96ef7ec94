#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calculators/frame/command.h"
#include "numbers/single.h"

namespace quorbel {

// A power level as a receiver's or a transmitter's figure is given: watts, dBm, dBW, or
// the voltage across 50 ohms.
enum class LevelUnit { watts, dbm, dbw, volts };

struct PowerLevelEntry {
  LevelUnit unit = LevelUnit::watts;
  Single value = 0;  // in W, dBm, dBW or V
  std::string read_in;
};

// W with a prefix (50pW), dBm, dBW (any case), V with a prefix (50uV); a plain number is
// watts. The refusal when the entry is none of these.
struct PowerLevelReading {
  std::optional<PowerLevelEntry> entry;
  std::string refusal;
};
PowerLevelReading read_power_level(std::string_view text);

inline constexpr double kLoadOhms = 50;
inline constexpr double kHfS9Dbm = -73;   // below 30 MHz
inline constexpr double kVhfS9Dbm = -93;  // above
inline constexpr double kDbPerSUnit = 6;

struct PowerLevel {
  double watts = 0;
  double dbm = 0;
  double dbw = 0;
  double volts = 0;     // across 50 ohms
  std::string s_meter;  // "S9", "S7", "S9+10 dB"
};

// Watts and volts must be above zero; a level in dB must give a power a double holds.
std::optional<Refusal> refuse_power_level(const PowerLevelEntry& entry);
PowerLevel power_level(const PowerLevelEntry& entry, bool vhf);

// The S-meter reading of a level, with S9 at `s9_dbm` and 6 dB a unit: the nearest unit
// up to S9 (S0 at the bottom), above S9 the whole decibels over it ("S9+10 dB").
std::string s_meter_reading(double dbm, double s9_dbm);

}  // namespace quorbel
