/*
 * Checks the resistor colour code in both directions: ohms_to_band_code turns a decimal text into
 * colours or a refusal, and band_code_to_ohms turns colours back into ohms, tolerance and range.
 * Tables of literal rows pin down known answers and refusal texts, while two sweeps build values
 * with decimal_text and feed the results back through the code. The helpers joined and words
 * convert between a list of colour views and one spaced text, so that rows stay readable.
 * SCOPED_TRACE names the failing row, since a whole table shares the same EXPECT lines.
 */
#include "calculators/resistor/band_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/resistor/exact_decimal.h"
#include "numbers/entry_units.h"

namespace quorbel {
namespace {

// An empty list gives an empty text, so a refused code prints as nothing in the failure messages
// that stream it.
std::string joined(std::span<const std::string_view> colors) {
  std::string text;
  for (const std::string_view color : colors) text.append(text.empty() ? "" : " ").append(color);
  return text;
}

// The views point into `text`, so the caller must keep that string alive as long as the list; the
// tests pass strings held by their row tables.
std::vector<std::string_view> words(const std::string& text) {
  std::vector<std::string_view> list;
  std::string_view rest = text;
  while (!rest.empty()) {
    // Without a further space find gives npos, and min turns that into the rest of the text. For
    // "RED GOLD" the first pass takes 3 characters and drops 4, the second takes 4 and drops 4,
    // because the second min stops remove_prefix from going past the end.
    const std::size_t end = std::min(rest.find(' '), rest.size());
    list.push_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return list;
}

// The last field serves two tests: the expected colours where a value is coded, and a fragment of
// the expected reason where the request is refused.
struct CodeRow {
  std::string_view ohms;
  BandRequest request;
  std::string_view colors;
};

TEST(BandCodes, KnownResistorsGetTheirBands) {
  // The first digit band is BLACK only where the multiplier can go no lower: "1" becomes 10 x 0.1
  // (BROWN BLACK GOLD), but "0.005" would need 50 x 0.0001, so it stays 05 x 0.001 (BLACK GREEN
  // PINK). The rows also reach the top of the range, 999 x 10^9, and "4.70" shows that a trailing
  // zero does not count as a digit.
  const std::vector<CodeRow> rows = {
      {"4700", {4, "", ""}, "YELLOW VIOLET RED GOLD"},
      {"4700", {4, "5", ""}, "YELLOW VIOLET RED GOLD"},
      {"4.7", {4, "", ""}, "YELLOW VIOLET GOLD GOLD"},
      {"0.47", {4, "", ""}, "YELLOW VIOLET SILVER GOLD"},
      {"0.047", {4, "", ""}, "YELLOW VIOLET PINK GOLD"},
      {"1", {4, "", ""}, "BROWN BLACK GOLD GOLD"},
      {"0.1", {4, "10", ""}, "BROWN BLACK SILVER SILVER"},
      {"47", {3, "", ""}, "YELLOW VIOLET BLACK"},
      {"4700", {3, "20", ""}, "YELLOW VIOLET RED"},
      {"22000", {4, "2", ""}, "RED RED ORANGE RED"},
      {"1000000", {4, "", ""}, "BROWN BLACK GREEN GOLD"},
      {"470000000", {4, "", ""}, "YELLOW VIOLET VIOLET GOLD"},
      {"82000000000", {4, "", ""}, "GRAY RED WHITE GOLD"},
      {"4700", {5, "", ""}, "YELLOW VIOLET BLACK BROWN BROWN"},
      {"10", {5, "0.5", ""}, "BROWN BLACK BLACK GOLD GREEN"},
      {"249", {5, "1", ""}, "RED YELLOW WHITE BLACK BROWN"},
      {"3.01", {5, "0.1", ""}, "ORANGE BLACK BROWN SILVER VIOLET"},
      {"0.1", {5, "0.25", ""}, "BROWN BLACK BLACK PINK BLUE"},
      {"0.005", {4, "", ""}, "BLACK GREEN PINK GOLD"},
      {"999000000000", {5, "0.05", ""}, "WHITE WHITE WHITE WHITE ORANGE"},
      {"4700", {6, "", ""}, "YELLOW VIOLET BLACK BROWN BROWN BROWN"},
      {"2200", {6, "0.02", "50"}, "RED RED BLACK BROWN YELLOW RED"},
      {"1000", {6, "0.01", "1"}, "BROWN BLACK BLACK BROWN GRAY GRAY"},
      {"4.70", {4, "", ""}, "YELLOW VIOLET GOLD GOLD"},
  };
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(std::string(row.ohms) + " in " + std::to_string(row.request.bands) + " bands");
    const BandCode code = ohms_to_band_code(row.ohms, row.request);
    EXPECT_EQ(code.reason, "");
    EXPECT_EQ(joined(code.colors), row.colors);
  }
}

// The way the command line takes them: the entry's unit first, then the bands of its text.
TEST(BandCodes, ResistorNotationReachesTheBandsThroughTheEntrysUnits) {
  const std::vector<std::pair<std::string_view, std::string_view>> rows = {
      {"4k7", "YELLOW VIOLET RED GOLD"},     {"4R7", "YELLOW VIOLET GOLD GOLD"},
      {"R47", "YELLOW VIOLET SILVER GOLD"},  {"2M2", "RED RED GREEN GOLD"},
      {"4.7kohm", "YELLOW VIOLET RED GOLD"}, {"47R", "YELLOW VIOLET BLACK GOLD"},
      {"4700", "YELLOW VIOLET RED GOLD"},    {"1.5e3", "BROWN GREEN RED GOLD"},
  };
  for (const auto& [typed, colors] : rows) {
    SCOPED_TRACE(std::string(typed));
    // The unit reader rewrites the notation as plain decimal text. That step is needed because
    // ohms_to_band_code refuses "4k7" itself, as the refusal test below shows.
    const UnitReading reading = read_units(typed, Quantity::resistance_ohm, false);
    EXPECT_EQ(joined(ohms_to_band_code(reading.text, {4, "", ""}).colors), colors);
  }
  const UnitReading misfit = read_units("4k701", Quantity::resistance_ohm, false);
  const BandCode code = ohms_to_band_code(misfit.text, {4, "", ""});
  EXPECT_EQ(code.below, "4700");
  EXPECT_EQ(code.above, "4800");
}

// An empty below or above means that no value fits on that side.
struct MisfitRow {
  std::string_view ohms;
  int bands;
  std::string_view below;
  std::string_view above;
};

TEST(BandCodes, AValueWithTooManyDigitsNamesTheNearestThatFit) {
  // The neighbours are the next values the digit bands can hold, not rounded ones: 4701 lies
  // between 47 x 10^2 and 48 x 10^2. A step up may carry into the next power, as 9950 goes from 99
  // x 10^2 to 10 x 10^3. At the ends one side is empty: nothing lies below 0.001, and nothing
  // above 99 x 10^9 with two digits or 999 x 10^9 with three.
  const std::vector<MisfitRow> rows = {
      {"4701", 4, "4700", "4800"},
      {"4750", 4, "4700", "4800"},
      {"4.75", 4, "4.7", "4.8"},
      {"9950", 4, "9900", "10000"},
      {"1234", 5, "1230", "1240"},
      {"1234", 3, "1200", "1300"},
      {"0.0047", 4, "0.004", "0.005"},
      {"0.00047", 4, "", "0.001"},
      {"100000000000", 4, "99000000000", ""},
      {"999500000000", 5, "999000000000", ""},
  };
  for (const MisfitRow& row : rows) {
    SCOPED_TRACE(std::string(row.ohms) + " in " + std::to_string(row.bands) + " bands");
    const BandCode code = ohms_to_band_code(row.ohms, {row.bands, "", ""});
    EXPECT_TRUE(code.colors.empty()) << joined(code.colors);
    EXPECT_EQ(code.below, row.below);
    EXPECT_EQ(code.above, row.above);
    for (const std::string_view fits : {row.below, row.above}) {
      // An empty neighbour has to be skipped: find would locate an empty text in any reason, and
      // there is no value to code again.
      if (fits.empty()) continue;
      EXPECT_NE(code.reason.find(fits), std::string::npos) << code.reason;
      EXPECT_EQ(ohms_to_band_code(fits, {row.bands, "", ""}).reason, "") << fits;
    }
  }
}

TEST(BandCodes, RequestsTheBandsCannotCarryAreRefused) {
  // 20 % is refused with four bands though three bands accept it: it is what a resistor without a
  // tolerance band stands for, and no colour carries it.
  const std::vector<CodeRow> rows = {
      {"4700", {4, "3", ""}, "no tolerance band for 3 %"},
      {"4700", {4, "20", ""}, "no tolerance band for 20 %"},
      {"4700", {3, "5", ""}, "3 bands have no tolerance band"},
      {"4700", {4, "", "100"}, "only 6 bands"},
      {"4700", {6, "", "30"}, "no temperature-coefficient band for 30 ppm/K"},
      {"4700", {7, "", ""}, "3 to 6 bands"},
      {"4700", {2, "", ""}, "3 to 6 bands"},
      {"0", {4, "", ""}, "zero-ohm"},
      {"-47", {4, "", ""}, "not a value in ohms"},
      {"4k7", {4, "", ""}, "not a value in ohms"},
  };
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(std::string(row.ohms) + " in " + std::to_string(row.request.bands) + " bands");
    const BandCode code = ohms_to_band_code(row.ohms, row.request);
    EXPECT_TRUE(code.colors.empty()) << joined(code.colors);
    EXPECT_NE(code.reason.find(row.colors), std::string::npos) << code.reason;
  }
}

// The colours are a std::string because words() returns views into it; the row table outlives
// those views.
struct ReadingRow {
  std::string colors;
  std::string_view ohms;
  std::string_view tolerance;
  std::string_view tempco;
  std::string_view lowest;
  std::string_view highest;
};

TEST(BandCodes, BandsReadAsValueToleranceAndRange) {
  // The range is the value plus and minus its tolerance, kept exact: 5 % of 4700 is 235, giving
  // 4465 and 4935, and 0.05 % of 0.015 is 0.0000075, giving 0.0149925 and 0.0150075. Three bands
  // report 20 % although no band says so.
  const std::vector<ReadingRow> rows = {
      {"YELLOW VIOLET RED GOLD", "4700", "5", "", "4465", "4935"},
      {"yellow violet red", "4700", "20", "", "3760", "5640"},
      {"Yellow Violet Gold Gold", "4.7", "5", "", "4.465", "4.935"},
      {"ORANGE ORANGE SILVER SILVER", "0.33", "10", "", "0.297", "0.363"},
      {"BROWN BLACK BLACK GOLD BROWN", "10", "1", "", "9.9", "10.1"},
      {"RED RED BLACK BROWN BROWN RED", "2200", "1", "50", "2178", "2222"},
      {"grey red white gold", "82000000000", "5", "", "77900000000", "86100000000"},
      {"PURPLE GREEN BLACK", "75", "20", "", "60", "90"},
      {"BROWN BLACK BLACK BROWN GREY GREY", "1000", "0.01", "1", "999.9", "1000.1"},
      {"BLACK BLACK BROWN SILVER BLUE", "0.01", "0.25", "", "0.009975", "0.010025"},
      {"BROWN GREEN PINK ORANGE", "0.015", "0.05", "", "0.0149925", "0.0150075"},
  };
  for (const ReadingRow& row : rows) {
    SCOPED_TRACE(row.colors);
    const auto colors = words(row.colors);
    const BandReading reading = band_code_to_ohms(colors);
    EXPECT_EQ(reading.reason, "");
    EXPECT_EQ(reading.ohms, row.ohms);
    EXPECT_EQ(reading.tolerance, row.tolerance);
    EXPECT_EQ(reading.tempco, row.tempco);
    EXPECT_EQ(reading.lowest, row.lowest);
    EXPECT_EQ(reading.highest, row.highest);
  }
}

TEST(BandCodes, ABandOfTheWrongKindIsNamed) {
  // The index counts from 0, and a wrong number of bands is reported as band 0. What a colour may
  // stand for depends on the count: GOLD in third place is a multiplier among four bands, but a
  // refused digit among five.
  const std::vector<std::pair<std::string, std::size_t>> rows = {
      {"GOLD VIOLET RED", 0},
      {"YELLOW SILVER RED GOLD", 1},
      {"YELLOW VIOLET MAGENTA GOLD", 2},
      {"YELLOW VIOLET RED BLACK", 3},
      {"YELLOW VIOLET RED WHITE", 3},
      {"YELLOW VIOLET GOLD BLACK BROWN", 2},
      {"YELLOW VIOLET BLACK SILVER WHITE", 4},
      {"YELLOW VIOLET BLACK BROWN BROWN WHITE", 5},
      {"YELLOW VIOLET", 0},
      {"YELLOW VIOLET BLACK BROWN BROWN RED RED", 0},
  };
  for (const auto& [colors, band] : rows) {
    SCOPED_TRACE(colors);
    const auto list = words(colors);
    const BandReading reading = band_code_to_ohms(list);
    EXPECT_NE(reading.reason, "");
    EXPECT_EQ(reading.band, band) << reading.reason;
    EXPECT_EQ(reading.ohms, "");
  }
}

// Every value the digit bands can hold, at every multiplier, comes back as it went in.
TEST(BandCodes, EveryCodedValueReadsBackAsItself) {
  for (const int bands : {3, 4, 5, 6}) {
    // Two digit bands below five bands, three from five on, so the loop runs to 99 or 999. Zero is
    // left out because it has no band code.
    const int significant = bands >= 5 ? 3 : 2;
    for (std::uint64_t digits = 1; digits < power_of_ten(significant); ++digits) {
      for (int power = -3; power <= 9; ++power) {
        const std::string ohms = decimal_text({digits, power});
        SCOPED_TRACE(ohms + " in " + std::to_string(bands) + " bands");
        const BandCode code = ohms_to_band_code(ohms, {bands, "", ""});
        // A fatal check, so that a refused value ends the test with its reason instead of being
        // read back from an empty list.
        ASSERT_EQ(code.colors.size(), static_cast<std::size_t>(bands)) << code.reason;
        // The ohms are compared, not digits and power, because one value has several such pairs: 1
        // x 10^1 and 10 x 10^0 are both 10 ohms and get the same colours.
        EXPECT_EQ(band_code_to_ohms(code.colors).ohms, ohms);
      }
    }
  }
}

TEST(BandCodes, EachCountHasItsBandsAndDefaults) {
  struct LayoutRow {
    int count;
    std::vector<std::string_view> labels;
    std::string_view tolerance;
    std::string_view tempco;
  };
  const LayoutRow rows[] = {
      {3, {"first band", "second band", "multiplier band"}, "20", ""},
      {4, {"first band", "second band", "multiplier band", "tolerance band"}, "5", ""},
      {5,
       {"first band", "second band", "third band", "multiplier band", "tolerance band"},
       "1",
       ""},
      {6,
       {"first band", "second band", "third band", "multiplier band", "tolerance band",
        "temperature coefficient band"},
       "1",
       "100"},
  };
  for (const LayoutRow& row : rows) {
    SCOPED_TRACE(row.count);
    const BandLayout* layout = band_layout(row.count);
    // Must be fatal, since the lines below dereference the pointer.
    ASSERT_NE(layout, nullptr);
    std::vector<std::string_view> labels;
    for (const Band band : layout->bands) labels.push_back(band_label(band));
    EXPECT_EQ(labels, row.labels);
    EXPECT_EQ(layout->tolerance, row.tolerance);
    EXPECT_EQ(layout->tempco, row.tempco);
  }
  for (const int count : {0, 1, 2, 7, -3}) EXPECT_EQ(band_layout(count), nullptr) << count;
}

TEST(BandCodes, TheCountFollowsWhatIsAskedFor) {
  // An explicit count stands. With a count of 0, a temperature coefficient implies 6 bands, a
  // tolerance alone 4, and neither of them 3.
  EXPECT_EQ(bands_of({}), 3);
  EXPECT_EQ(bands_of({.bands = 0, .tolerance = "5", .tempco = ""}), 4);
  EXPECT_EQ(bands_of({.bands = 0, .tolerance = "", .tempco = "50"}), 6);
  EXPECT_EQ(bands_of({.bands = 5, .tolerance = "", .tempco = ""}), 5);
  // The tolerance nobody asked for comes from the six-band layout: 1 %, hence BROWN before the RED
  // of 50 ppm/K.
  EXPECT_EQ(joined(ohms_to_band_code("2200", {0, "", "50"}).colors),
            "RED RED BLACK BROWN BROWN RED");
  EXPECT_EQ(joined(ohms_to_band_code("2200", {0, "2", ""}).colors), "RED RED RED RED");
}

// What the refusal tells to do: a count of bands that holds the value, or why none does.
TEST(BandCodes, AMisfitNamesTheCountThatHoldsItOrWhyNoneDoes) {
  struct Row {
    std::string_view ohms;
    int bands;
    std::string_view reason;
  };
  // Whole sentences are compared. A larger count is suggested only where a third digit helps: 4750
  // is 475 x 10^1, while 4701 has four digits and fits no count. 0.0475 has just three digits, yet
  // it would need a multiplier of 0.0001, so the reason names the finest step instead.
  const Row rows[] = {
      {"4750", 3,
       "4750 needs more significant digits than the 2 digit bands hold; 5 bands hold it "
       "(--bands 5); 4700 fits below; 4800 fits above"},
      {"4750", 4,
       "4750 needs more significant digits than the 2 digit bands hold; 5 bands hold it "
       "(--bands 5); 4700 fits below; 4800 fits above"},
      {"0.475", 4,
       "0.475 needs more significant digits than the 2 digit bands hold; 5 bands hold it "
       "(--bands 5); 0.47 fits below; 0.48 fits above"},
      {"4701", 4,
       "4701 needs more significant digits than the 2 digit bands hold; 4700 fits below; 4800 "
       "fits above"},
      {"47010", 6,
       "47010 needs more significant digits than the 3 digit bands hold; 47000 fits below; "
       "47100 fits above"},
      {"0.0047", 3,
       "0.0047 has digits below 0.001, the finest step of a band code (PINK x0.001); 0.004 "
       "fits below; 0.005 fits above"},
      {"0.0475", 5,
       "0.0475 has digits below 0.001, the finest step of a band code (PINK x0.001); 0.047 "
       "fits below; 0.048 fits above"},
      {"0.0000047", 4,
       "0.0000047 is less than 0.001, the smallest value a band code holds; 0.001 fits above"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.ohms) + " in " + std::to_string(row.bands) + " bands");
    const BandCode code = ohms_to_band_code(row.ohms, {row.bands, "", ""});
    EXPECT_TRUE(code.colors.empty()) << joined(code.colors);
    EXPECT_EQ(code.reason, row.reason);
  }
}

// Each count named as holding a value does hold it, and no fewer bands do.
TEST(BandCodes, TheCountNamedIsTheFewestThatHoldsTheValue) {
  for (const int bands : {3, 4, 5, 6}) {
    // The step of 7 thins out the digits to keep the sweep short, and the powers run past both
    // ends of the multiplier band so that values out of range are met too.
    for (std::uint64_t digits = 1; digits < 10000; digits += 7) {
      for (int power = -5; power <= 10; ++power) {
        const std::string ohms = decimal_text({digits, power});
        const BandCode code = ohms_to_band_code(ohms, {bands, "", ""});
        const std::size_t at = code.reason.find(" bands hold it (--bands ");
        // No count is named when the value was coded or when no count holds it.
        if (at == std::string::npos) continue;
        SCOPED_TRACE(ohms + " in " + std::to_string(bands) + " bands");
        // The searched text starts with the space after the count, so the character before it is
        // the count itself: "5 bands hold it" yields '5' - '0' = 5. One character is enough
        // because counts end at 6.
        const int named = code.reason[at - 1] - '0';
        EXPECT_GT(named, bands);
        EXPECT_EQ(ohms_to_band_code(ohms, {named, "", ""}).reason, "");
        EXPECT_NE(ohms_to_band_code(ohms, {named - 1, "", ""}).reason, "");
      }
    }
  }
}

TEST(BandCodes, APercentSignAfterTheToleranceIsTheSameToleranceAndSaidOnce) {
  EXPECT_EQ(joined(ohms_to_band_code("4700", {4, "10%", ""}).colors), "YELLOW VIOLET RED SILVER");
  EXPECT_EQ(joined(ohms_to_band_code("4700", {5, "0.5 %", ""}).colors),
            "YELLOW VIOLET BLACK BROWN GREEN");
  EXPECT_EQ(ohms_to_band_code("4700", {3, "20%", ""}).reason, "");
  // The reason writes its own percent sign, so the typed one must be dropped first, or the text
  // would read "3 % %".
  const BandCode code = ohms_to_band_code("4700", {4, "3%", ""});
  EXPECT_TRUE(code.reason.starts_with("no tolerance band for 3 %; the bands are 1 (BROWN)"))
      << code.reason;
  EXPECT_EQ(code.reason.find("% %"), std::string::npos) << code.reason;
}

// Every tolerance and temperature coefficient of the code finds its band, however the
// number is written.
TEST(BandCodes, EachToleranceAndTempcoHasItsBandInAnySpelling) {
  // Tolerances are matched as numbers, not as text: "25e-2" finds the 0.25 of BLUE and "0.050" the
  // 0.05 of ORANGE.
  const std::pair<std::string_view, std::string_view> tolerances[] = {
      {"1", "BROWN"},   {"2.0", "RED"},    {"0.050", "ORANGE"}, {".02", "YELLOW"},
      {"0.5", "GREEN"}, {"25e-2", "BLUE"}, {"0.1", "VIOLET"},   {"1E-2", "GRAY"},
      {"5", "GOLD"},    {"10", "SILVER"},
  };
  for (const auto& [tolerance, color] : tolerances) {
    SCOPED_TRACE(tolerance);
    const BandCode code = ohms_to_band_code("4700", {5, tolerance, ""});
    // Checked before indexing, because a refused code has no colours; the tolerance is the fifth
    // of five bands.
    ASSERT_EQ(code.colors.size(), 5u) << code.reason;
    EXPECT_EQ(code.colors[4], color);
  }
  // "2e1" is 20 and "010" is 10, not an octal 8. The coefficient exists only with six bands, where
  // it is the last.
  const std::pair<std::string_view, std::string_view> tempcos[] = {
      {"250", "BLACK"}, {"100", "BROWN"}, {"50.0", "RED"}, {"15", "ORANGE"}, {"25", "YELLOW"},
      {"2e1", "GREEN"}, {"010", "BLUE"},  {"5", "VIOLET"}, {"1", "GRAY"},
  };
  for (const auto& [tempco, color] : tempcos) {
    SCOPED_TRACE(tempco);
    const BandCode code = ohms_to_band_code("4700", {6, "", tempco});
    ASSERT_EQ(code.colors.size(), 6u) << code.reason;
    EXPECT_EQ(code.colors[5], color);
  }
}

}  // namespace
}  // namespace quorbel
