/*
 * Checks the arithmetic behind the measurement commands, from typed text through readings and
 * formulas to the digits shown. Small helpers turn doubles into display text, so the comparisons
 * mostly concern what a user would read rather than raw floating-point values. Fixed cases cover
 * display, entry reading and a worked example of each formula; rows of precomputed answers then
 * cover the rounding, and the last test covers the refusals. The formulas are called directly
 * here, so inputs must already be in the units they hold: feet, MHz, microhenrys, picofarads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculators/frame/shown_quantity.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/coil_turns.h"
#include "calculators/rf/exact_answers.h"
#include "calculators/rf/horizon_path.h"
#include "calculators/rf/power_level.h"
#include "calculators/rf/prefixed_entry.h"
#include "calculators/rf/resonance.h"
#include "calculators/rf/swr.h"
#include "calculators/rf/trim.h"
#include "calculators/rf/velocity_factor.h"
#include "numbers/number_entry.h"

namespace quorbel {
namespace {

using testing::Expected;

// The digits and the prefix, as the precomputed tables write them ("292.1 p").
std::string si(double value) {
  // The empty base unit leaves only the SI prefix after the space. A value that needs no prefix
  // therefore ends in a bare space, as in "446.1 ".
  return show_quantity(value, ShownAs::si, "").digits + " " +
         show_quantity(value, ShownAs::si, "").unit;
}
// Drops the unit, so only the rounding of the digits is compared.
std::string plain(double value) {
  return show_quantity(value, ShownAs::plain, "").digits;
}
std::string decibels(double value) {
  return show_quantity(value, ShownAs::decibels, "dB").digits;
}

// Away from a rounding tie, other is empty, so the second comparison fails against an empty
// string. The message therefore carries the main expected text as well.
void expect_shown(const std::string& shown, const Expected& expected, const char* what) {
  if (shown == expected.shown) return;
  EXPECT_EQ(shown, expected.other) << what << ": " << expected.shown << " expected";
}

// The result is dereferenced without a check: pass only text that the number parser accepts.
Single entry(const char* text) {
  return *parse_number_entry(text).value;
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed reading
// the caller still gets a ComponentReading, one without a value.
ComponentReading component(const char* text) {
  ComponentReading reading = read_component(text);
  EXPECT_TRUE(reading.reading.value) << text << ": " << reading.reading.refusal;
  return reading;
}

TEST(LengthDisplay, TwoDecimalsThenTheNumberDisplaysSevenDigits) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {
      {32.5384615, "32.54"},
      {0.4615384, "0.46"},
      {-0.4615384, "-0.46"},
      {0.004, "0"},
      {-0.004, "0"},
      {0.005, "0.01"},  // 0.005 is above its double
      {14, "14"},
      {100.1, "100.1"},
      {123456.78, "123456.8"},
      {1234567.49, "1234567"},
      {9999999.5, "1E+07"},
      {12345678.9, "1.234568E+07"},
      {100000000, "1E+08"},
      {99999.994, "99999.99"},
      {99999.996, "100000"},
  };
  for (const auto& c : cases) EXPECT_EQ(length_text(c.value), c.shown) << c.value;
}

// The length is rounded as a whole number of eighths before it is split. For 32.727 ft the
// remainder is 8.727 in, or 69.8 eighths, so 70 eighths give 8 3/4. At 0.99999 ft the rounding
// carries into the feet instead of showing 12 in. A negative length keeps its sign even when the
// feet are 0.
TEST(FeetAndInches, NearestEighthOfAnInch) {
  const struct {
    double feet;
    const char* shown;
  } cases[] = {
      {234.0 / 7.15, "32 ft 8 3/4 in"},  // the dipole leg at 7.15 MHz, 32.727 ft
      {0.4583333, "0 ft 5 1/2 in"},
      {1, "1 ft 0 in"},
      {0.99999, "1 ft 0 in"},
      {11.0 / 12 + 1.0 / 96, "0 ft 11 1/8 in"},
      {-0.4583333, "-0 ft 5 1/2 in"},
      {1.0 / 192, "0 ft 0 1/8 in"},  // a half eighth, upward
      {0, "0 ft 0 in"},
      {2 + 7.0 / 96, "2 ft 0 7/8 in"},
  };
  for (const auto& c : cases) EXPECT_EQ(feet_and_inches(c.feet), c.shown) << c.feet;
}

// Readings are held in uH, pF and MHz, so 2.2mH must equal a typed 2200. The comparison is exact:
// multiplying an already rounded Single by the prefix could land on a neighbouring value. Units
// match in either case, and read_in reports one spelling, so both "uh" and the two-byte micro sign
// come back as "uH".
TEST(PrefixedEntry, APrefixMovesThePointBeforeTheParserReads) {
  const struct {
    const char* text;
    Component kind;
    const char* same_as;  // the plain entry in the held unit
    const char* read_in;
  } cases[] = {
      {"1.72uH", Component::inductance, "1.72", "uH"},
      {"1.72\xC2\xB5H", Component::inductance, "1.72", "uH"},
      {"10 uh", Component::inductance, "10", "uH"},
      {"2.2mH", Component::inductance, "2200", "mH"},
      {"1H", Component::inductance, "1000000", "H"},
      {"100pF", Component::capacitance, "100", "pF"},
      {"4.7nf", Component::capacitance, "4700", "nF"},
      {"1e-10F", Component::capacitance, "1e2", "F"},
      {"7.1MHz", Component::frequency, "7.1", "MHz"},
      {"7100kHz", Component::frequency, "7.1", "kHz"},
      {"7100000hz", Component::frequency, "7.1", "Hz"},
  };
  for (const auto& c : cases) {
    const ComponentReading reading = read_component(c.text);
    // ASSERT leaves the test before the value is dereferenced below; the remaining rows are then
    // not run.
    ASSERT_TRUE(reading.reading.value) << c.text << ": " << reading.reading.refusal;
    EXPECT_EQ(reading.kind, c.kind) << c.text;
    EXPECT_EQ(*reading.reading.value, entry(c.same_as)) << c.text;
    EXPECT_EQ(reading.reading.read_in, c.read_in) << c.text;
  }
}

// A bare number is refused here because the unit is what tells inductance, capacitance and
// frequency apart. A unit alone, a length, and "&HF", which ends in the farad's letter, are
// refused too. A refusal must come with a reason to print.
TEST(PrefixedEntry, AnEntryWithoutItsUnitOrNumberIsRefused) {
  for (const char* text : {"7.1", "1.72", "10uX", "uH", " pF", "7.15ft", "", "&HF"}) {
    const ComponentReading reading = read_component(text);
    EXPECT_FALSE(reading.reading.value) << text;
    EXPECT_FALSE(reading.reading.refusal.empty()) << text;
  }
}

// The unit of the entry decides how its value is held: decibel levels stay as typed, while watts
// and volts are scaled to the base unit, so 50pW equals 50e-12. A number without W is still watts,
// and its prefix is honoured: 500m is 0.5, read in mW.
TEST(PowerLevelEntry, WattsVoltsAndDecibels) {
  const struct {
    const char* text;
    LevelUnit unit;
    const char* same_as;
    const char* read_in;
  } cases[] = {
      {"-73dBm", LevelUnit::dbm, "-73", "dBm"},  {"-73 dbm", LevelUnit::dbm, "-73", "dBm"},
      {"10dBW", LevelUnit::dbw, "10", "dBW"},    {"50pW", LevelUnit::watts, "50e-12", "pW"},
      {"100", LevelUnit::watts, "100", "W"},     {"500m", LevelUnit::watts, ".5", "mW"},
      {"1.5kW", LevelUnit::watts, "1500", "kW"}, {"50.06uV", LevelUnit::volts, ".00005006", "uV"},
      {"1V", LevelUnit::volts, "1", "V"},
  };
  for (const auto& c : cases) {
    const PowerLevelReading reading = read_power_level(c.text);
    ASSERT_TRUE(reading.entry) << c.text << ": " << reading.refusal;
    EXPECT_EQ(reading.entry->unit, c.unit) << c.text;
    EXPECT_EQ(reading.entry->value, entry(c.same_as)) << c.text;
    EXPECT_EQ(reading.entry->read_in, c.read_in) << c.text;
  }
  // Removing "dBm" from "-73mdBm" leaves "-73m", which is no number, since decibel units take no
  // prefix. "dBm" and " dBW" leave nothing but blanks.
  for (const char* text : {"7.15ft", "dBm", " dBW", "W", "", "S9", "-73mdBm"}) {
    const PowerLevelReading reading = read_power_level(text);
    EXPECT_FALSE(reading.entry) << text;
    EXPECT_FALSE(reading.refusal.empty()) << text;
  }
}

// Worked examples of a ham's workbench, read as the command line reads them.
TEST(WorkedExamples, TrimSwrLevelStubCoilResonanceAndReactance) {
  // Length goes inversely with frequency: 33 ft x 7.05 / 7.15 = 32.538 ft, a change of 0.4615 ft.
  const TrimmedElement trimmed = trim_element(entry("7.050"), entry("7.150"), entry("33"));
  EXPECT_EQ(length_text(trimmed.new_length), "32.54");
  EXPECT_EQ(length_text(trimmed.change), "0.46");

  // The reflection coefficient is sqrt(4 / 100) = 0.2, which gives an SWR of 1.2 / 0.8 = 1.5.
  // Return loss is -20 log10(0.2) = 13.98 dB, and mismatch loss is -10 log10(0.96) = 0.18 dB.
  const LineMatch match = line_match(100, 4);
  EXPECT_EQ(plain(match.swr), "1.5");
  EXPECT_EQ(decibels(match.return_loss), "13.98");
  EXPECT_EQ(decibels(match.mismatch_loss), "0.18");
  EXPECT_EQ(plain(match.reflection), "0.2");
  EXPECT_EQ(plain(match.reflected_share), "4");

  // -73 dBm is -103 dBW, or 10^-10.3 = 50.12 pW; across 50 ohms that is sqrt(50.12e-12 x 50) =
  // 50.06 uV. The false selects the HF reference for S9.
  const PowerLevel s9 = power_level(*read_power_level("-73dBm").entry, false);
  EXPECT_EQ(si(s9.watts), "50.12 p");
  EXPECT_EQ(si(s9.volts), "50.06 u");
  EXPECT_EQ(s9.s_meter, "S9");
  EXPECT_EQ(decibels(s9.dbw), "-103");

  // 3.45 m read as feet, as every length entry is
  EXPECT_EQ(plain(stub_velocity_factor(entry("11.31889763779528"), entry("14.2"))), "0.6537");

  // Wheeler's formula solved for the turns: sqrt(10 x (18 + 40)) = 24.08 for a coil one inch wide
  // and long. The whole turns round up to 25, and their inductance must be exactly what the
  // forward coil calculation gives.
  const CoilWinding winding = coil_winding(10, 1, 1);
  EXPECT_EQ(plain(winding.turns), "24.08");
  EXPECT_EQ(winding.whole_turns, 25);
  EXPECT_EQ(winding.whole_turns_inductance, coil_inductance(1, 1, 25).inductance);

  // The two kinds given decide which third one is found. Its value comes in the held unit, so it
  // is scaled to farads or hertz before si picks a prefix.
  const Resonance capacitance = resonance(component("1.72uH"), component("7.1MHz"));
  EXPECT_EQ(capacitance.found, Component::capacitance);
  EXPECT_EQ(si(capacitance.value * 1e-12), "292.1 p");
  // Shows 7.101 and not 7.1 because 292.1 pF is itself rounded from about 292.14 pF.
  const Resonance frequency = resonance(component("292.1pF"), component("1.72uH"));
  EXPECT_EQ(frequency.found, Component::frequency);
  EXPECT_EQ(si(frequency.value * 1e6), "7.101 M");

  EXPECT_EQ(si(reactance(component("10uH"), entry("7.1"))), "446.1 ");
  EXPECT_EQ(si(reactance(component("100pF"), entry("7.1"))), "224.2 ");
}

// The sum is taken from the stored distances, 7.74 + 3.46 = 11.20 miles, and shown without the
// trailing zero.
TEST(HorizonPath, TheSumOfTheTwoStoredHorizons) {
  const HorizonPath path = horizon_path(30, 6);
  EXPECT_EQ(length_text(path.miles), "11.2");
  // Exact equality is meant: both sides widen the same two Singles to double before adding.
  // Swapping the antennas below can't change the sum either.
  EXPECT_EQ(path.miles, double{horizon_distance(30).distance} + horizon_distance(6).distance);
  EXPECT_EQ(horizon_path(6, 30).miles, path.miles);
  // Alone, each is the screen's own distance: 7.74 and 3.46 miles.
  EXPECT_EQ(length_text(path.first.distance), "7.74");
  EXPECT_EQ(length_text(path.second.distance), "3.46");
}

// Whole decibels over S9 are tried first; from 1 upward they are shown as such, so -72.5, half a
// decibel over, already reads S9+1 dB. Below that the scale steps by 6 dB a unit with halves
// upward: -82 is 1.5 units down and stays S8, while -82.1 falls to S7. Readings stop at S0. VHF
// puts S9 20 dB lower.
TEST(SMeter, NearestUnitToS9ThenDecibelsOver) {
  const struct {
    double dbm;
    double s9;
    const char* reading;
  } cases[] = {
      {-73, kHfS9Dbm, "S9"},       {-73.6, kHfS9Dbm, "S9"},      {-72.5, kHfS9Dbm, "S9+1 dB"},
      {-63, kHfS9Dbm, "S9+10 dB"}, {-79, kHfS9Dbm, "S8"},        {-82, kHfS9Dbm, "S8"},
      {-82.1, kHfS9Dbm, "S7"},     {-121, kHfS9Dbm, "S1"},       {-140, kHfS9Dbm, "S0"},
      {-93, kVhfS9Dbm, "S9"},      {-73, kVhfS9Dbm, "S9+20 dB"}, {-99, kVhfS9Dbm, "S8"},
  };
  for (const auto& c : cases) EXPECT_EQ(s_meter_reading(c.dbm, c.s9), c.reading) << c.dbm;
}

// These rows pass Singles straight to the formula, so a failure points to the arithmetic or the
// display and not to the entry parser.
TEST(ExactAnswers, TrimShowsTheCorrectlyRoundedLengths) {
  for (const auto& row : testing::kExactTrims) {
    // The leading :: is needed: inside quorbel, plain testing names the project's own namespace,
    // not gtest's.
    SCOPED_TRACE(::testing::Message() << row.now << " " << row.wanted << " " << row.feet);
    const TrimmedElement trimmed = trim_element(row.now, row.wanted, row.feet);
    expect_shown(length_text(trimmed.new_length), row.new_length, "new length");
    expect_shown(length_text(trimmed.change), row.change, "change");
  }
}

// One pair of powers yields five figures, compared separately so that a failure names the one that
// is off.
TEST(ExactAnswers, SwrShowsTheCorrectlyRoundedFigures) {
  for (const auto& row : testing::kExactSwrs) {
    SCOPED_TRACE(::testing::Message() << row.forward << " " << row.reflected);
    const LineMatch match = line_match(row.forward, row.reflected);
    expect_shown(plain(match.swr), row.swr, "swr");
    expect_shown(decibels(match.return_loss), row.return_loss, "return loss");
    expect_shown(decibels(match.mismatch_loss), row.mismatch_loss, "mismatch loss");
    expect_shown(plain(match.reflection), row.reflection, "reflection");
    expect_shown(plain(match.reflected_share), row.share, "share");
  }
}

TEST(ExactAnswers, LevelsShowTheCorrectlyRoundedPowerAndVoltage) {
  // LevelRow serves both tables, and its first field changes meaning: here it is the power in
  // watts, in the loop below the level in dBm.
  for (const auto& row : testing::kExactDbmLevels) {
    SCOPED_TRACE(row.level);
    const PowerLevel level = power_level({LevelUnit::dbm, row.level, "dBm"}, false);
    expect_shown(si(level.watts), row.first, "watts");
    expect_shown(si(level.volts), row.volts, "volts");
  }
  for (const auto& row : testing::kExactWattLevels) {
    SCOPED_TRACE(row.level);
    const PowerLevel level = power_level({LevelUnit::watts, row.level, "W"}, false);
    expect_shown(decibels(level.dbm), row.first, "dBm");
    expect_shown(si(level.volts), row.volts, "volts");
  }
}

TEST(ExactAnswers, StubsShowTheCorrectlyRoundedVelocityFactor) {
  for (const auto& row : testing::kExactStubs) {
    SCOPED_TRACE(::testing::Message() << row.feet << " " << row.mhz);
    // A refused row would make its velocity factor meaningless, so the refusal is checked first.
    EXPECT_FALSE(refuse_stub(row.feet, row.mhz));
    expect_shown(plain(stub_velocity_factor(row.feet, row.mhz)), row.velocity_factor, "vf");
  }
}

TEST(ExactAnswers, WindingsShowTheCorrectlyRoundedTurns) {
  for (const auto& row : testing::kExactWindings) {
    SCOPED_TRACE(::testing::Message()
                 << row.microhenrys << " " << row.diameter << " " << row.length);
    const CoilWinding winding = coil_winding(row.microhenrys, row.diameter, row.length);
    expect_shown(plain(winding.turns), row.turns, "turns");
    // The count is the ceiling of the unrounded turns, not of the displayed text, which could
    // already have been rounded down to a whole number.
    EXPECT_EQ(winding.whole_turns, std::ceil(winding.turns));
  }
}

// Stands in for a typed entry: the value is already in the held unit of its kind, and no refusal
// or unit text is set.
ComponentReading held(Component kind, Single value) {
  return {kind, {value, {}, {}}};
}

// A row holds three separate inputs, not one resonant set. Each pair is solved for the third
// quantity, so the frequency found from l and c need not be row.mhz. The pairs also come in mixed
// order, which must not matter.
TEST(ExactAnswers, ResonanceAndReactanceShowTheCorrectlyRoundedValues) {
  for (const auto& row : testing::kExactResonances) {
    SCOPED_TRACE(::testing::Message()
                 << row.microhenrys << " " << row.picofarads << " " << row.mhz);
    const ComponentReading l = held(Component::inductance, row.microhenrys);
    const ComponentReading c = held(Component::capacitance, row.picofarads);
    const ComponentReading f = held(Component::frequency, row.mhz);
    expect_shown(si(resonance(l, c).value * 1e6), row.frequency, "f");
    expect_shown(si(resonance(f, l).value * 1e-12), row.capacitance, "C");
    expect_shown(si(resonance(c, f).value * 1e-6), row.inductance, "L");
  }
  for (const auto& row : testing::kExactReactances) {
    SCOPED_TRACE(::testing::Message()
                 << row.microhenrys << " " << row.picofarads << " " << row.mhz);
    expect_shown(si(reactance(held(Component::inductance, row.microhenrys), row.mhz)),
                 row.inductive, "X of L");
    expect_shown(si(reactance(held(Component::capacitance, row.picofarads), row.mhz)),
                 row.capacitive, "X of C");
  }
}

// The entry number is the zero-based position of the argument to blame. Each group ends with or
// includes a valid case, so a check that refused everything would fail.
TEST(Refusals, ZeroNegativeAndImpossibleEntries) {
  EXPECT_EQ(refuse_trim(0, 7, 33)->entry, 0u);
  EXPECT_EQ(refuse_trim(7, -7, 33)->entry, 1u);
  EXPECT_EQ(refuse_trim(7, 7, 0)->entry, 2u);
  EXPECT_FALSE(refuse_trim(7.05f, 7.15f, 33));

  EXPECT_EQ(refuse_line_match(0, 4)->entry, 0u);
  EXPECT_EQ(refuse_line_match(100, -4)->entry, 1u);
  // Zero reflected power has no finite return loss, and reflected power equal to the forward power
  // would divide by zero in the SWR.
  EXPECT_EQ(refuse_line_match(100, 0)->entry, 1u);
  EXPECT_EQ(refuse_line_match(100, 100)->entry, 1u);
  EXPECT_EQ(refuse_line_match(100, 150)->entry, 1u);
  EXPECT_FALSE(refuse_line_match(100, 99.9f));

  // Watts and volts must be above zero, but a decibel level may be zero or negative: 0 dBW is 1 W.
  // Decibels are refused only where the power or voltage overflows or the power vanishes; 3000 dBW
  // is 1e300 W and still fits.
  EXPECT_TRUE(refuse_power_level({LevelUnit::watts, 0, "W"}));
  EXPECT_TRUE(refuse_power_level({LevelUnit::volts, -1, "V"}));
  EXPECT_FALSE(refuse_power_level({LevelUnit::dbm, -200, "dBm"}));
  EXPECT_FALSE(refuse_power_level({LevelUnit::dbw, 0, "dBW"}));
  EXPECT_TRUE(refuse_power_level({LevelUnit::dbm, 1e30f, "dBm"}));   // no double holds it
  EXPECT_TRUE(refuse_power_level({LevelUnit::dbw, -1e30f, "dBW"}));  // nor this one
  EXPECT_FALSE(refuse_power_level({LevelUnit::dbw, 3000, "dBW"}));

  // Nothing on the line outruns free space: 20 ft against 17.3 ft would mean a velocity factor of
  // about 1.16, so the length is blamed.
  EXPECT_EQ(refuse_stub(0, 14.2f)->entry, 0u);
  EXPECT_EQ(refuse_stub(11, 0)->entry, 1u);
  EXPECT_EQ(refuse_stub(20, 14.2f)->entry, 0u);  // a free-space quarter wave is 17.3 ft

  EXPECT_EQ(refuse_winding(0, 1, 1)->entry, 0u);
  EXPECT_EQ(refuse_winding(10, -1, 1)->entry, 1u);
  EXPECT_EQ(refuse_winding(10, 1, 0)->entry, 2u);
  // The tiny diameter is squared in the divisor, putting the turns near 1e84, so the diameter is
  // blamed. The next case needs only about 7.6e15 turns, which a Single holds.
  EXPECT_EQ(refuse_winding(3e38f, 1e-45f, 1e38f)->entry, 1u);  // turns beyond a Single
  EXPECT_FALSE(refuse_winding(1e30f, 1, 1));

  // Two entries of one kind leave nothing to solve for, whatever their prefixes, and the second is
  // blamed.
  EXPECT_EQ(refuse_resonance(component("1uH"), component("2uH"))->entry, 1u);
  EXPECT_EQ(refuse_resonance(component("1MHz"), component("2kHz"))->entry, 1u);
  EXPECT_EQ(refuse_resonance(component("0uH"), component("2pF"))->entry, 0u);
  EXPECT_EQ(refuse_resonance(component("1uH"), component("-2pF"))->entry, 1u);
  EXPECT_FALSE(refuse_resonance(component("1uH"), component("2pF")));

  // Only a coil or a capacitor has a reactance, so a frequency as the component is refused even
  // though it reads correctly.
  EXPECT_EQ(refuse_reactance(component("7.1MHz"), 7.1f)->entry, 0u);
  EXPECT_EQ(refuse_reactance(component("0pF"), 7.1f)->entry, 0u);
  EXPECT_EQ(refuse_reactance(component("10uH"), 0)->entry, 1u);
  EXPECT_FALSE(refuse_reactance(component("10uH"), 7.1f));
}

}  // namespace
}  // namespace quorbel
