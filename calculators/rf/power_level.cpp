#include "calculators/rf/power_level.h"

#include <algorithm>
#include <cmath>

#include "calculators/rf/prefixed_entry.h"
#include "numbers/number_entry.h"
#include "numbers/significant.h"

namespace quorbel {

namespace {

constexpr double kMilliwattsInDbw = 30;

PowerLevelReading level_in(const PrefixedReading& reading, LevelUnit unit) {
  if (!reading.value) return {std::nullopt, reading.refusal};
  return {PowerLevelEntry{unit, *reading.value, reading.read_in}, {}};
}

template <typename Level>
PowerLevelReading level_in_decibels(std::string_view text, const Level& level) {
  std::string_view number = text.substr(0, text.find_last_not_of(" \t") + 1);
  number.remove_suffix(level.name.size());
  const EntryResult<Single> entry = parse_number_entry(number);
  if (!entry.value || number.find_first_not_of(" \t") == std::string_view::npos)
    return {std::nullopt, "not a number"};
  return {PowerLevelEntry{level.unit, *entry.value, std::string(level.name)}, {}};
}

// 10 log10(p) + offset, and the power back from a level: the C library's log10 and pow are
// within an ulp or so of the exact value, far below the two decimals shown.
double decibels(double watts) {
  return 10 * std::log10(watts);
}
double watts_of(double dbw) {
  return std::pow(10.0, dbw / 10);
}

// Halves upward, as every shown figure.
double nearest_whole(double value) {
  return std::floor(value + 0.5);
}

}  // namespace

PowerLevelReading read_power_level(std::string_view text) {
  struct DecibelUnit {
    std::string_view name;
    LevelUnit unit;
  };
  // dBm and dBW take no prefix: the m of dBm is no milli.
  for (const DecibelUnit level : {DecibelUnit{"dBm", LevelUnit::dbm}, {"dBW", LevelUnit::dbw}}) {
    if (ends_in_unit(text, level.name)) return level_in_decibels(text, level);
  }
  if (auto volts = read_prefixed(text, kVolts)) return level_in(*volts, LevelUnit::volts);
  if (auto watts = read_prefixed(text, kWatts)) return level_in(*watts, LevelUnit::watts);
  // A plain number, or a prefix alone (500m), is watts.
  PowerLevelReading plain =
      level_in(*read_prefixed(std::string(text) + "W", kWatts), LevelUnit::watts);
  if (!plain.entry) {
    plain.refusal =
        "takes W or V with a prefix (50pW, 50uV), dBm or dBW, or a plain number of watts";
  }
  return plain;
}

std::optional<Refusal> refuse_power_level(const PowerLevelEntry& entry) {
  const bool in_decibels = entry.unit == LevelUnit::dbm || entry.unit == LevelUnit::dbw;
  if (!in_decibels) {
    if (entry.value > 0) return std::nullopt;
    return Refusal{0, "must be greater than 0"};
  }
  // About -3230 to +3065 dBW: beyond, the power or its voltage across the load has no double.
  const PowerLevel level = power_level(entry, false);
  if (level.watts > 0 && std::isfinite(level.watts) && std::isfinite(level.volts))
    return std::nullopt;
  return Refusal{0, "is a level whose power no number here holds"};
}

PowerLevel power_level(const PowerLevelEntry& entry, bool vhf) {
  PowerLevel level;
  const double value = entry.value;
  switch (entry.unit) {
    case LevelUnit::watts:
      level.watts = value;
      level.dbw = decibels(value);
      break;
    case LevelUnit::volts:
      level.watts = value * value / kLoadOhms;
      level.dbw = decibels(level.watts);
      break;
    case LevelUnit::dbm:
      level.dbw = value - kMilliwattsInDbw;
      level.watts = watts_of(level.dbw);
      break;
    case LevelUnit::dbw:
      level.dbw = value;
      level.watts = watts_of(level.dbw);
      break;
  }
  level.dbm = entry.unit == LevelUnit::dbm ? value : level.dbw + kMilliwattsInDbw;
  level.volts = entry.unit == LevelUnit::volts ? value : std::sqrt(level.watts * kLoadOhms);
  level.s_meter = s_meter_reading(level.dbm, vhf ? kVhfS9Dbm : kHfS9Dbm);
  return level;
}

std::string s_meter_reading(double dbm, double s9_dbm) {
  const double over = dbm - s9_dbm;
  const double decibels_over = nearest_whole(over);
  // Whole numbers, written from the double: a level far above S9 has no integer type.
  std::string reading = "S";
  if (decibels_over >= 1)
    return reading.append("9+").append(format_decimals(decibels_over, 0)) + " dB";
  const double units = std::max(0.0, 9 + nearest_whole(over / kDbPerSUnit));
  return reading.append(format_decimals(units, 0));
}

}  // namespace quorbel
