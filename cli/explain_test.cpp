/*
 * Checks that the explanation texts agree with the calculators they describe. To learn a factor, a
 * test runs the calculator at an input such as 1, where the factor comes out bare, and constant()
 * or ratio() spells it the way the text should. expect_names() then looks for those spellings in
 * the text. Two tests walk the whole table of calculations instead, so a calculation added there
 * is checked without being named here.
 */
#include "cli/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "calculators/electrical/efficiency.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/antenna_design.h"
#include "calculators/rf/radio_horizon.h"
#include "calculators/rf/transmission_line.h"
#include "cli/calculations.h"
#include "numbers/number_entry.h"
#include "numbers/number_format.h"
#include "numbers/wide.h"

namespace quorbel::cli {
namespace {

// A constant as the texts write it: 994, 248.5, 0.75.
std::string constant(Single value) {
  // The first character is dropped whatever it is, and a bare point gains its zero: .75 becomes
  // 0.75.
  std::string text = format_number(value).substr(1);
  if (text.starts_with('.')) text.insert(0, 1, '0');
  return text;
}

// The factor the code applied to get `result` from `base`, stored as a Single.
std::string ratio(Single result, Single base) {
  // The quotient is formed from wide values and becomes a Single only at the end, as constant()
  // takes one; `base` must not be zero.
  return constant(store(wide(result) / wide(base), {}));
}

// A missing text fails the test but comes back as an empty string, so the caller can go on
// searching without touching an empty optional.
std::string text_of(std::string_view calculation) {
  const auto text = explanation_of(calculation);
  EXPECT_TRUE(text.has_value()) << calculation;
  return text.value_or("");
}

// Each part is searched for from the start of the text, so their order is not checked, and one
// missing part does not hide the next.
void expect_names(std::string_view calculation, const std::vector<std::string>& parts) {
  const std::string text = text_of(calculation);
  for (const std::string& part : parts) {
    EXPECT_NE(text.find(part), std::string::npos) << calculation << " does not name " << part;
  }
}

TEST(Explain, EveryCalculationOfTheCommandLineHasItsText) {
  for (const Calculation* calculation : all_calculations()) {
    const std::string_view name = calculation->name;
    const std::string text = text_of(name);
    EXPECT_TRUE(text.starts_with(std::string(name) + ": ")) << text;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
      // `end` is the newline itself, so the length is in bytes without it, and exactly 90 passes.
      EXPECT_LE(end - start, 90u) << name << ": " << text.substr(start, end - start);
    }
  }
  EXPECT_EQ(explanation_of("antena"), std::nullopt);
  EXPECT_EQ(explanation_of(""), std::nullopt);
}

TEST(Explain, TheAntennaTextNamesTheConstantsTheCodeUses) {
  // At f = 1 a length of the form constant / f is the constant itself.
  const AntennaLengths at1 = antenna_lengths(1);
  expect_names("antenna",
               {"full wave   = " + constant(at1.full_wave) + " / f",
                "3/4 wave    = " + ratio(at1.three_quarter_wave, at1.full_wave) + " x full wave",
                "1/2 wave    = " + ratio(at1.half_wave, at1.full_wave) + " x full wave",
                "1/4 wave    = " + ratio(at1.quarter_wave, at1.full_wave) + " x full wave",
                "1/10 wave   = " + ratio(at1.tenth_wave, at1.full_wave) + " x full wave",
                "dipole leg  = " + constant(at1.dipole_leg) + " / f",
                "radial      = " + constant(at1.radial) + " / f", "468 / f", "feet", "MHz"});
}

TEST(Explain, TheCoaxTextNamesTheFreeSpaceQuarterWaveAndEveryCablesFactor) {
  const LineLengths at1 = line_lengths(1);
  std::vector<std::string> parts = {"Q = " + constant(at1.free_space_quarter) + " / f",
                                    "2 x quarter wave", "feet", "MHz"};
  // The screen's factors as users know them, checked against the code's.
  const std::vector<std::pair<std::string, std::string>> cables = {
      {"RG8", "0.66"},  {"RG8A", "0.66"},      {"RG8 FOAM", "0.8"},    {"RG8X", "0.75"},
      {"RG58", "0.66"}, {"RG58 FOAM", "0.79"}, {"RG58 A/B/C", "0.66"}, {"RG213", "0.66"}};
  const auto lengths = cable_lengths(at1);
  ASSERT_EQ(lengths.size(), cables.size());
  for (std::size_t i = 0; i < cables.size(); ++i) {
    const auto& [name, factor] = cables[i];
    EXPECT_EQ(lengths[i].name, name);
    EXPECT_EQ(lengths[i].velocity_factor, *parse_number_entry(factor).value) << name;
    // The name is padded to 12 columns: RG8 gets 9 spaces, RG58 A/B/C gets 2. The closing newline
    // keeps 0.8 from matching the start of a longer factor such as 0.82.
    parts.push_back("  " + name + std::string(12 - name.size(), ' ') + factor + "\n");
  }
  expect_names("coax", parts);
}

TEST(Explain, TheHorizonTextNamesTheFactorAsHeld) {
  const HorizonDistance at1 = horizon_distance(1);
  char bits[16];
  // At h = 1 the product is the factor itself. Its bits are compared because neighbouring Singles
  // can share a short decimal spelling.
  std::snprintf(bits, sizeof bits, "0x%08X", std::bit_cast<std::uint32_t>(at1.product));
  expect_names("horizon", {bits, "3.99", "S = P / " + ratio(at1.product, at1.half_product),
                           "sqrt(1.995 x h)", "sqrt(2h)", "miles", "feet"});
}

TEST(Explain, TheCoilAndEfficiencyTextsNameTheirConstants) {
  // A length of 0 leaves only the diameter's term in the denominator, and a diameter of 0 only the
  // length's.
  const Single eighteen = coil_inductance(1, 0, 1).denominator;
  const Single forty = coil_inductance(0, 1, 1).denominator;
  expect_names(
      "coil", {"L = d x d x n x n / (" + constant(eighteen) + " x d + " + constant(forty) + " x l)",
               "inches", "microhenrys"});
  const Efficiency half = efficiency_of(1, 2);
  expect_names("efficiency",
               {constant(store(wide(half.percentage) / wide(half.ratio), {})) + " x ratio",
                "output / input", "per cent"});
}

// Of the results its entries give alone: one that an option adds says so apart.
bool computed_in_binary64(const Calculation& calculation) {
  return std::any_of(calculation.results.begin(), calculation.results.end(),
                     [](const ResultDescription& r) {
                       return r.only_with.empty() && r.shown_as != ShownAs::stored;
                     });
}

TEST(Explain, NumericResultsSayHowTheyAreRoundedAndShown) {
  for (const Calculation* calculation : all_calculations()) {
    const std::string_view name = calculation->name;
    const std::string text = text_of(name);
    const bool numeric = name != "colors" && name != "ohms" && name != "eseries";
    const bool computed = computed_in_binary64(*calculation);
    SCOPED_TRACE(std::string(name));
    for (const char* part :
         {"floor(x x 100 + 0.5) / 100", "seven significant digits", "rounded to two"}) {
      if (computed) continue;
      EXPECT_EQ(text.find(part) != std::string::npos, numeric) << part;
    }
    // These phrases must be present exactly when `computed` holds and absent otherwise. The one
    // with a newline in it also pins where the text wraps.
    for (const char* part : {"IEEE binary64", "exact binary value, halves upward",
                             "four\nsignificant digits", "decibels to two decimals"}) {
      EXPECT_EQ(text.find(part) != std::string::npos, computed) << part;
    }
  }
  expect_names("colors", {"GOLD x0.1", "x0.01", "PINK x0.001", "IEC 60062"});
  expect_names("eseries", {"IEC 60063", "halfway upward"});
}

}  // namespace
}  // namespace quorbel::cli
