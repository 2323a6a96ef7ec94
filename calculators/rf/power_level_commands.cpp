/*
 * Turns one typed power, dBm, dBW or voltage entry into the matching four figures and an S-meter
 * reading, as the calculation `dbm`. read_level parses the text and then checks its range; both
 * dbm, which fills the results, and work_dbm, which writes out the steps, start from it, so they
 * work from the same entry. dbm hands a refusal back, while work_dbm takes the entry as accepted,
 * so it may run only on entries that dbm has not refused. power_level_calculation ties the tables,
 * functions and texts together.
 */
#include <array>
#include <string>

#include "calculators/frame/worked_steps.h"
#include "calculators/rf/measurement_commands.h"
#include "calculators/rf/power_level.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{
    EntryDescription{.name = "POWER",
                     .label = "power",
                     .unit = "",
                     .quantity = Quantity::name,
                     .help = "power: W or V across 50 ohm with a prefix (50pW, 50uV), dBm or dBW"}};

// The rows stand in the order in which dbm adds its values: watts, dBm, dBW, volts, then the
// S-meter text. Only the position links a value to its row, so a row moved here needs the same
// move there.
constexpr std::array kResults{
    ResultDescription{"power", "W", Length::none, false, ShownAs::si},
    ResultDescription{"level", "dBm", Length::none, false, ShownAs::decibels},
    ResultDescription{"level over 1 W", "dBW", Length::none, false, ShownAs::decibels},
    ResultDescription{"voltage across 50 ohm", "V", Length::none, false, ShownAs::si},
    ResultDescription{"s-meter", "", Length::none, false},
};

constexpr std::string_view kVhf = "--vhf";

constexpr std::array kOptions{OptionDescription{.name = kVhf,
                                                .value_name = "",
                                                .kind = OptionKind::flag,
                                                .help = "the S-meter above 30 MHz: S9 at -93 dBm"}};

// One of the two is set and the other empty: the entry when it was accepted, else the refusal.
struct ReadLevel {
  std::optional<PowerLevelEntry> entry;
  std::optional<Refusal> refusal;
};

ReadLevel read_level(const Entry& typed) {
  PowerLevelReading reading = read_power_level(typed.text);
  // The 0 is the position of the entry refused; this calculation takes only one. Returning here
  // also keeps the range check from reading an entry that did not parse.
  if (!reading.entry) return {std::nullopt, Refusal{0, std::move(reading.refusal)}};
  if (auto refusal = refuse_power_level(*reading.entry)) return {std::nullopt, refusal};
  return {reading.entry, std::nullopt};
}

std::optional<Refusal> dbm(std::span<const Entry> entries, const Settings& settings,
                           Results& results) {
  const ReadLevel read = read_level(entries[0]);
  if (read.refusal) return read.refusal;
  const PowerLevel level = power_level(*read.entry, settings.given(kVhf));
  for (const double value : {level.watts, level.dbm, level.dbw, level.volts}) {
    results.add_computed(value);
  }
  results.add_text(level.s_meter);
  return std::nullopt;
}

// The steps for an entry in W or V, where the power comes first and the levels follow from it.
// 50uV gives 0.00005 x 0.00005 / 50 = 5E-11 W (50 pW), then about -103.01 dBW and -73.01 dBm.
void work_from_watts(WorkedSteps& steps, const PowerLevel& level, bool from_volts) {
  if (from_volts) {
    steps.result("power", "V x V / 50", level.watts, ShownAs::si, "W");
  } else {
    steps.result("power", "", level.watts, ShownAs::si, "W");
  }
  steps.result("level over 1 W", "10 x log10(power)", level.dbw, ShownAs::decibels, "dBW");
  steps.result("level", "level over 1 W + 30", level.dbm, ShownAs::decibels, "dBm");
}

// The steps for an entry in dB: the typed level leads without a formula, the other follows by 30
// dB, and the power comes last. -73 dBm gives -103 dBW, then 10 ^ -10.3, about 5.01E-11 W.
void work_from_decibels(WorkedSteps& steps, const PowerLevel& level, bool from_dbm) {
  if (from_dbm) {
    steps.result("level", "", level.dbm, ShownAs::decibels, "dBm");
    steps.result("level over 1 W", "level - 30", level.dbw, ShownAs::decibels, "dBW");
  } else {
    steps.result("level over 1 W", "", level.dbw, ShownAs::decibels, "dBW");
    steps.result("level", "level over 1 W + 30", level.dbm, ShownAs::decibels, "dBm");
  }
  steps.result("power", "10 ^ (level over 1 W / 10)", level.watts, ShownAs::si, "W");
}

std::string work_dbm(std::span<const Entry> entries, const Settings& settings) {
  // The entry is taken without a test, so it must be one that read_level accepts.
  const PowerLevelEntry entry = *read_level(entries[0]).entry;
  const bool vhf = settings.given(kVhf);
  const PowerLevel level = power_level(entry, vhf);
  WorkedSteps steps("dbm: a power as watts, dBm, dBW, volts across 50 ohm and S-units");
  // Indexed by the value of LevelUnit, so the order must stay that of its enumerators: watts, dbm,
  // dbw, volts.
  constexpr std::array<std::string_view, 4> kHeldIn{"W", "dBm", "dBW", "V"};
  steps.entry("entry", entry.value, kHeldIn[static_cast<std::size_t>(entry.unit)]);
  const bool decibels = entry.unit == LevelUnit::dbm || entry.unit == LevelUnit::dbw;
  if (decibels) {
    work_from_decibels(steps, level, entry.unit == LevelUnit::dbm);
  } else {
    work_from_watts(steps, level, entry.unit == LevelUnit::volts);
  }
  // A typed voltage is shown without a formula, since the power above was worked from it. For the
  // other units it comes from the power: 5E-11 W x 50 = 2.5E-9, whose root is 50 uV.
  if (entry.unit == LevelUnit::volts) {
    steps.result("voltage", "", level.volts, ShownAs::si, "V");
  } else {
    steps.result("voltage", "sqrt(power x 50)", level.volts, ShownAs::si, "V");
  }
  steps.text_result(
      "S-meter",
      vhf ? "S9 at -93 dBm above 30 MHz, 6 dB a unit" : "S9 at -73 dBm below 30 MHz, 6 dB a unit",
      level.s_meter);
  return steps.text();
}

// The 50 ohm, -73, -93 and 6 dB here are plain text, as in the help and the S-meter step; a change
// to the constants in power_level.h has to be made in each of these by hand.
constexpr std::string_view kDbmExplanation =
    "dbm: a power P in W, a level in dBm or dBW, or a voltage V across\n"
    "50 ohm, as all of them\n"
    "  dBW = 10 x log10(P)          P = 10 ^ (dBW / 10)\n"
    "  dBm = dBW + 30\n"
    "  V   = sqrt(P x 50)           P = V x V / 50\n"
    "  S-meter: S9 = -73 dBm below 30 MHz (-93 dBm above, with --vhf),\n"
    "  6 dB an S-unit, the nearest unit up to S9 (S0 at the bottom);\n"
    "  above S9 the whole decibels over it: S9+10 dB\n"
    "Other calculators: the S-units of the IARU Region 1 recommendation\n"
    "(S9 = 50 uV at 50 ohm below 30 MHz, -93 dBm above); real S-meters\n"
    "seldom keep 6 dB a unit.\n";

std::string explain_dbm() {
  return with_computed_rounding(kDbmExplanation);
}

}  // namespace

Calculation power_level_calculation() {
  return {.name = "dbm",
          .summary = "a power in W, dBm, dBW, volts and S-units",
          .kind = EntryKind::text,
          .entries = kEntries,
          .results = kResults,
          .guarded = false,
          .screen = command_line_only,
          .compute = dbm,
          .explain = explain_dbm,
          .options = kOptions,
          .work = work_dbm,
          .example = "50uV"};
}

}  // namespace quorbel
