/*
 * Checks how entries with a unit or prefix become the one Single the calculation takes. Tables of
 * typed spellings fix the values, unit names and refusal texts, and longer runs compare two routes
 * to the same result. Those routes are the quick reading against the long way, a prefixed entry
 * against its plain twin, and a converted length against an exact nearest-value test. The number
 * parser is the reference for plain numbers, so agreement is judged on the bits of the Single and
 * not within a tolerance. The random runs use fixed seeds and the large comparisons cap their
 * reports, so a failure names the text that caused it.
 */
#include "numbers/entry_units.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "numbers/number_entry.h"
#include "numbers/wide.h"

namespace quorbel {
namespace {

// `text` in double quotes, built by appending: g++ 12 at -O3 takes "\"" + a temporary
// string for an overlapping copy (a false -Wrestrict, an error under -Werror).
std::string in_quotes(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// Comparing bits tells 0 from -0, which compare equal as floating-point numbers, and leaves no
// room for a last-digit difference.
std::uint32_t bits_of(Single value) {
  return std::bit_cast<std::uint32_t>(value);
}

// The bits stand beside the decimal text because std::to_string writes six decimals: two
// neighbouring Singles, or two very small ones, can print alike and still differ.
std::string shown(const EntryResult<Single>& result) {
  if (!result.value) return "refused (" + std::string(entry_message_text(result.message)) + ")";
  return std::to_string(*result.value) + " bits " + std::to_string(bits_of(*result.value));
}

// The same value or the same refusal, bit for bit.
void expect_same(const EntryResult<Single>& got, const EntryResult<Single>& expected) {
  // ASSERT leaves only this helper, not the calling test, so a loop around it goes on unless it
  // looks at HasFailure itself. The check also guards the dereferences below: past it, either both
  // sides hold a value or neither does.
  ASSERT_EQ(got.value.has_value(), expected.value.has_value())
      << "got " << shown(got) << ", expected " << shown(expected);
  if (got.value) {
    EXPECT_EQ(bits_of(*got.value), bits_of(*expected.value))
        << "got " << shown(got) << ", expected " << shown(expected);
  } else {
    // The message has a meaning only without a value, so it is compared only when both sides are
    // refused.
    EXPECT_EQ(got.message, expected.message);
  }
}

// One row of the spelling table. The expected value is given as a plain entry and read by the
// parser, so a row never depends on how a decimal literal rounds in the compiler.
struct Spelling {
  Quantity quantity;
  std::string_view typed;
  std::string_view plain;    // what the parser must read to give the same Single
  std::string_view read_in;  // the unit named for it
};

TEST(EntryUnits, EverySpellingGivesTheSingleOfItsPlainEntry) {
  using enum Quantity;
  // The row 1e41k shows why the prefix must act on the text before the number is stored: 1e41
  // alone is beyond a Single, yet 1e41 kHz is 1e38 MHz, which fits. Case matters for a resistance,
  // where 100m is 0.1 and 1M is 1000000, but 7.15mhz and 7.15MHz are the same frequency. Rows such
  // as 2ft in inches go through a ratio instead (2 * 12 = 24) and still have to hit the plain
  // Single exactly.
  const std::vector<Spelling> rows = {
      {frequency_mhz, "7150k", "7.15", "kHz"},
      {frequency_mhz, "7150K", "7.15", "kHz"},
      {frequency_mhz, "7150kHz", "7.15", "kHz"},
      {frequency_mhz, "7150KHZ", "7.15", "kHz"},
      {frequency_mhz, "7.15MHz", "7.15", "MHz"},
      {frequency_mhz, "7.15mhz", "7.15", "MHz"},
      {frequency_mhz, "7.15M", "7.15", "MHz"},
      {frequency_mhz, "7150000Hz", "7.15", "Hz"},
      {frequency_mhz, "0.00715GHz", "7.15", "GHz"},
      {frequency_mhz, ".00715G", "7.15", "GHz"},
      {frequency_mhz, " 7.15 MHz ", "7.15", "MHz"},
      {frequency_mhz, "14200kHz", "14.2", "kHz"},
      {frequency_mhz, "-7150k", "-7.15", "kHz"},
      {frequency_mhz, "1.5e3k", "1.5", "kHz"},
      {frequency_mhz, "1.5D3k", "1.5", "kHz"},
      {frequency_mhz, "2.4e-3G", "2.4", "GHz"},
      {frequency_mhz, "1e41k", "1e38", "kHz"},
      {resistance_ohm, "4k7", "4700", "kohm"},
      {resistance_ohm, "4K7", "4700", "kohm"},
      {resistance_ohm, "4R7", "4.7", "ohm"},
      {resistance_ohm, "4r7", "4.7", "ohm"},
      {resistance_ohm, "R47", "0.47", "ohm"},
      {resistance_ohm, "0R1", "0.1", "ohm"},
      {resistance_ohm, "2M2", "2200000", "Mohm"},
      {resistance_ohm, "1m5", "0.0015", "mohm"},
      {resistance_ohm, "4k7ohm", "4700", "kohm"},
      {resistance_ohm, "4k7ohms", "4700", "kohm"},
      {resistance_ohm, "4K7OHMS", "4700", "kohm"},
      {resistance_ohm, "4k7\xCE\xA9", "4700", "kohm"},
      {resistance_ohm, "47kohm", "47000", "kohm"},
      {resistance_ohm, "47kohms", "47000", "kohm"},
      {resistance_ohm, "1Mohm", "1000000", "Mohm"},
      {resistance_ohm, "4.7k", "4700", "kohm"},
      {resistance_ohm, "47K", "47000", "kohm"},
      {resistance_ohm, "1M", "1000000", "Mohm"},
      {resistance_ohm, "1G", "1000000000", "Gohm"},
      {resistance_ohm, "47R", "47", "ohm"},
      {resistance_ohm, "4700ohm", "4700", "ohm"},
      {resistance_ohm, "10OHMS", "10", "ohm"},
      {resistance_ohm, "4.7kohm", "4700", "kohm"},
      {resistance_ohm, "4.7k\xCE\xA9", "4700", "kohm"},
      {resistance_ohm, "2.2Mohm", "2200000", "Mohm"},
      {resistance_ohm, "100m", "0.1", "mohm"},
      {resistance_ohm, "100mohm", "0.1", "mohm"},
      {voltage, "500mV", "0.5", "mV"},
      {voltage, "500mv", "0.5", "mV"},
      {voltage, "500m", "0.5", "mV"},
      {voltage, "12V", "12", "V"},
      {voltage, "1.5kV", "1500", "kV"},
      {voltage, "2MV", "2000000", "MV"},
      {voltage, "3uV", "0.000003", "uV"},
      {voltage, "3\xC2\xB5V", "0.000003", "uV"},
      {voltage, "3\xCE\xBCV", "0.000003", "uV"},
      {current, "250mA", "0.25", "mA"},
      {current, "250ma", "0.25", "mA"},
      {current, "5A", "5", "A"},
      {current, "10uA", "0.00001", "uA"},
      {power, "1.5kW", "1500", "kW"},
      {power, "1.5KW", "1500", "kW"},
      {power, "100mW", "0.1", "mW"},
      {power, "5w", "5", "W"},
      {length_feet, "10ft", "10", "ft"},
      {length_feet, "10FT", "10", "ft"},
      {length_feet, "10'", "10", "ft"},
      {length_feet, "2.5e1ft", "25", "ft"},
      {length_inches, "3.3in", "3.3", "in"},
      {length_inches, "3.3\"", "3.3", "in"},
      {length_inches, "2ft", "24", "ft"},
      {length_inches, "0.5'", "6", "ft"},
      {length_feet, "1mi", "5280", "mi"},
      {length_inches, "1mi", "63360", "mi"},
  };
  for (const Spelling& row : rows) {
    SCOPED_TRACE(std::string(row.typed));
    const UnitEntry got = parse_unit_entry(row.typed, row.quantity, false);
    // An empty refusal is asserted apart from the value, so a row that is refused fails with its
    // reason shown.
    EXPECT_EQ(got.refusal, "");
    EXPECT_EQ(got.read_in, row.read_in);
    expect_same(got.number, parse_number_entry(row.plain));
  }
}

// The text a prefix leaves for the exact readers: the same digits with the point moved,
// in the plainest spelling, worth what the entry reads as.
TEST(EntryUnits, APrefixMovesThePointOnTheText) {
  using enum Quantity;
  struct Row {
    Quantity quantity;
    std::string_view typed;
    std::string_view moved;
  };
  // The long rows mark where the spelling changes. 1e29G is 1e38 and is written out in full, while
  // 1e30G becomes 1E39; on the small side 1e-40u is still written out and 1e-41u becomes 1E-47. In
  // the last row the first 18 digits are kept, a 1 stands for the dropped 9012, and six zeros keep
  // the 25-digit size that 22 digits times 1000 must have.
  const std::vector<Row> rows = {
      {frequency_mhz, "7150k", "7.15"},
      {frequency_mhz, "0.00715G", "7.15"},
      {frequency_mhz, "7150000Hz", "7.15"},
      {frequency_mhz, "-4G", "-4000"},
      {frequency_mhz, ".5M", "0.5"},
      {resistance_ohm, "100R", "100"},
      {resistance_ohm, "0M", "0"},
      {resistance_ohm, "+1.25k", "+1250"},
      {resistance_ohm, "007.10k", "7100"},
      {frequency_mhz, "5.Hz", "0.000005"},
      {frequency_mhz, "1.5e3k", "1.5"},
      {resistance_ohm, "1.5D-3M", "1500"},
      {frequency_mhz, "2E+5Hz", "0.2"},
      {resistance_ohm, "4k7", "4700"},
      {resistance_ohm, "R047", "0.047"},
      {resistance_ohm, "1e29G", "100000000000000000000000000000000000000"},
      {resistance_ohm, "1e30G", "1E39"},
      {resistance_ohm, "1e-40u", "0.0000000000000000000000000000000000000000000001"},
      {resistance_ohm, "1e-41u", "1E-47"},
      // A digit beyond the kept ones stands for the dropped ones, so no reader rounds them.
      {resistance_ohm, "1234567890123456789012k", "1234567890123456781000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.typed));
    const UnitReading reading = read_units(row.typed, row.quantity, false);
    EXPECT_EQ(reading.kind, UnitReading::Kind::shifted);
    EXPECT_EQ(reading.text, row.moved);
    // Ties the two entry points together: parsing the moved text must give what parse_unit_entry
    // gives in one pass, so the text can be handed to another reader without changing the value.
    expect_same(parse_unit_entry(row.typed, row.quantity, false).number,
                parse_number_entry(reading.text));
  }
}

TEST(EntryUnits, PlainEntriesReachTheParserUntouched) {
  // The list holds texts that are not numbers, an empty entry, a lone prefix letter and an
  // overflow (1e40). They stay plain so that the number field gives its own message for them, and
  // the spaces in " 7.15 " must survive in the text.
  for (const std::string_view typed :
       {"7.15", " 7.15 ", "1.5e3", "2D-3", "&H1F", "&17", "7.15!", "", "abc", "1e40", "-", "k"}) {
    for (const Quantity quantity :
         {Quantity::frequency_mhz, Quantity::resistance_ohm, Quantity::length_feet}) {
      SCOPED_TRACE(in_quotes(typed) + " as quantity " + std::to_string(static_cast<int>(quantity)));
      const UnitReading reading = read_units(typed, quantity, false);
      EXPECT_EQ(reading.kind, UnitReading::Kind::plain);
      EXPECT_EQ(reading.text, typed);
      expect_same(parse_unit_entry(typed, quantity, false).number, parse_number_entry(typed));
    }
  }
}

TEST(EntryUnits, ACommaOrASignBeforeALetterIsRefusedSayingHowToWriteIt) {
  using enum Quantity;
  // The reason repeats the corrected entry and not just the rule. The sign and the prefix are kept
  // and the outer space is dropped, so " -7,15k" is answered with -7.15k.
  const std::vector<std::tuple<Quantity, std::string_view, std::string_view>> rows = {
      {frequency_mhz, "7,15", "the decimal mark is a point: 7.15"},
      {frequency_mhz, " -7,15k", "the decimal mark is a point: -7.15k"},
      {voltage, "12,5", "the decimal mark is a point: 12.5"},
      {resistance_ohm, "-R47", "a sign needs a digit behind it: write -0R47"},
      {resistance_ohm, "+k47", "a sign needs a digit behind it: write +0k47"},
  };
  for (const auto& [quantity, typed, reason] : rows) {
    SCOPED_TRACE(std::string(typed));
    const UnitEntry got = parse_unit_entry(typed, quantity, false);
    EXPECT_FALSE(got.number.value.has_value());
    EXPECT_EQ(got.refusal, reason);
    // The reading and the one-pass parse must give the same words, since a caller may use either.
    EXPECT_EQ(read_units(typed, quantity, false).reason, reason);
  }
  // Only a comma with digits on both sides is a decimal mark; the rest is not a number.
  for (const std::string_view typed : {"7,", ",15", "7.1,5"}) {
    EXPECT_EQ(parse_unit_entry(typed, frequency_mhz, false).refusal, "") << typed;
  }
  // The spelling that the refusal of -R47 proposes must itself be accepted, with the sign applied
  // to the whole number: -0.47 and not -0 plus 0.47.
  EXPECT_EQ(parse_unit_entry("-0R47", resistance_ohm, false).number.value, -0.47f);
}

TEST(EntryUnits, AUnitTheEntryDoesNotTakeIsRefusedWithTheUnitsItTakes) {
  using enum Quantity;
  const std::vector<std::pair<Quantity, std::string_view>> rows = {
      {frequency_mhz, "7.15ft"},
      {frequency_mhz, "7150m"},
      {frequency_mhz, "7.15V"},
      {frequency_mhz, "7150kk"},
      {resistance_ohm, "4k7V"},
      {resistance_ohm, "4.7kk"},
      {resistance_ohm, "4k7k"},
      {resistance_ohm, "4R7R"},
      {voltage, "5mA"},
      {voltage, "5ohm"},
      {current, "5V"},
      {power, "1.5kV"},
      {length_feet, "10kg"},
      {length_feet, "5MHz"},
      {length_inches, "3k"},
      {count, "20t"},
      {count, "5k"},
      {frequency_mhz, "1.5e3x"},
  };
  for (const auto& [quantity, typed] : rows) {
    SCOPED_TRACE(std::string(typed));
    const UnitEntry got = parse_unit_entry(typed, quantity, false);
    EXPECT_FALSE(got.number.value.has_value());
    EXPECT_NE(got.refusal.find(units_taken(quantity)), std::string::npos) << got.refusal;
    // Skips the number to find the text the refusal must quote: 1.5e3x leaves x, and 4k7V leaves
    // k7V because the letter in place of the point already ends the run. The e is in the set to
    // pass over an exponent, so a row whose unit starts with e would lose that letter. Each row
    // needs a character outside the set, or substr would throw.
    const std::string_view unit = typed.substr(typed.find_first_not_of("0123456789.-e"));
    EXPECT_NE(got.refusal.find(in_quotes(unit)), std::string::npos) << got.refusal;
  }
}

// Whether `stored` is the Single nearest to value * numerator / denominator, exactly:
// the exact quotient lies between the midpoints to the neighbours (each product of a
// Single or a midpoint with an integer below 2^25 is exact in the wide format).
bool is_nearest(Single stored, Single value, std::uint32_t numerator, std::uint32_t denominator) {
  // Both sides are multiplied by the denominator so that no quotient has to be rounded. For 10 m
  // in feet the target is 10 * 10000 = 100000, and the stored Single times 3048 is about
  // 100000.0008. The midpoints to its neighbours, times 3048, are about 99999.995 and 100000.007,
  // so the target lies between them and the Single is the nearest.
  const Wide target = wide(value) * Wide::from_int(numerator);
  // One half is a power of two, so this division is exact and adds no error to the midpoints.
  const Wide half = Wide::from_int(1) / Wide::from_int(2);
  const auto scaled_midpoint = [&](Single neighbour) {
    return (wide(stored) + wide(neighbour)) * half * Wide::from_int(denominator);
  };
  // The neighbours are the adjacent Singles on either side, so `stored` has to be finite for the
  // midpoints to mean anything.
  const Wide below = scaled_midpoint(std::nextafter(stored, -INFINITY));
  const Wide above = scaled_midpoint(std::nextafter(stored, INFINITY));
  const Wide over_below = target - below;
  const Wide under_above = above - target;
  // A target exactly on a midpoint is equally near to two Singles. Round-half-to-even then picks
  // the one whose last bit is 0, so a tie counts as inside only for an even `stored`.
  const bool even = (bits_of(stored) & 1U) == 0;
  const bool inside_below =
      !std::signbit(over_below.to_double()) && (!over_below.is_zero() || even);
  const bool inside_above =
      !std::signbit(under_above.to_double()) && (!under_above.is_zero() || even);
  return inside_below && inside_above;
}

// Metres and the others per foot and per inch, from their definitions.
struct Conversion {
  Quantity quantity;
  std::string_view unit;
  std::uint32_t numerator;
  std::uint32_t denominator;
};
// Each ratio is the unit over the foot or the inch, both in ten-thousandths of a metre: 10000 over
// 3048 for metres in feet, 10000 over 254 for metres in inches. Some are reduced, as 16093440 /
// 3048 = 5280. They are written out here and not taken from tenth_millimetres_in, so a wrong
// factor there cannot hide. Numerators must stay below 2^25 for the exact products in is_nearest;
// the largest, 16093440, does.
const std::vector<Conversion> kConversions = {
    {Quantity::length_feet, "m", 10000, 3048},       // 0.3048 m a foot
    {Quantity::length_feet, "cm", 100, 3048},        //
    {Quantity::length_feet, "mm", 10, 3048},         //
    {Quantity::length_feet, "km", 10000000, 3048},   //
    {Quantity::length_feet, "mi", 5280, 1},          // 1609.344 m a mile
    {Quantity::length_feet, "in", 1, 12},            //
    {Quantity::length_inches, "mm", 10, 254},        // 0.0254 m an inch
    {Quantity::length_inches, "cm", 100, 254},       //
    {Quantity::length_inches, "m", 10000, 254},      //
    {Quantity::length_inches, "km", 10000000, 254},  //
    {Quantity::length_inches, "ft", 12, 1},          //
    {Quantity::length_inches, "mi", 16093440, 254},  //
};

// The common shapes (plain numbers, a letter in place of the point, a unit right behind the
// number) are read at once; the entry must come out as the general reading gives it: value,
// message, refusal and unit; the unit reading its text, ratio and unit. Every text of up to four
// characters that matter to these shapes, for every quantity, with and without --metres, and the
// shapes of long tables.
TEST(EntryUnits, CommonShapesReadAsTheGeneralReadingReadsThem) {
  using enum Quantity;
  // Fifteen characters give 15 + 225 + 3375 + 50625 = 54240 texts of one to four characters. Each
  // is read for eight quantities with and without metres, so one more character here adds
  // noticeably to the running time.
  constexpr std::string_view kAlphabet = "047.-kMRrmftE' ";
  // Shapes longer than four characters, which the generated texts cannot reach: units of several
  // letters, 16 to 18 digits around a prefix, leading zeros, values near 2^24 and results near the
  // ends of the Single range. The micro sign row is split into two literals because a hex escape
  // takes in every hex digit that follows, so the 7 would otherwise become part of \xB5.
  std::vector<std::string> texts{"12.5",
                                 "4k7",
                                 "47k",
                                 "2M2",
                                 "470R",
                                 "R47",
                                 "1m5",
                                 "4K7ohm",
                                 "3.05m",
                                 "12.5ft",
                                 "6in",
                                 "2.54cm",
                                 "1.2e3m",
                                 "5em",
                                 "1,5",
                                 "-R47",
                                 "-0R47",
                                 "4k7k",
                                 "4k70000000000000000001",
                                 "3.4e38m",
                                 "1e-40m",
                                 "16777215M9",
                                 "1.5e-30in",
                                 "99999999km",
                                 "4u7",
                                 "4K7",
                                 "4G7",
                                 "47G",
                                 "u47",
                                 "7150k",
                                 "7.15M",
                                 "7150kHz",
                                 "7150khz",
                                 "0.00715G",
                                 "500mV",
                                 "1.5kW",
                                 "250mA",
                                 "4.7kohm",
                                 "47\xCE\xA9",
                                 "4\xC2\xB5"
                                 "7",
                                 "-4k7",
                                 "+47k",
                                 "0k0",
                                 "-0k0",
                                 "7.150k",
                                 "1234567890123456k7",
                                 "12345678901234567k",
                                 "12345678901234567k8",
                                 "123456789012345678k",
                                 "0000000000000004k7",
                                 "1234567890123456.7k",
                                 "16777216k",
                                 "99999999999999999G"};
  // Seeds the growth with the empty text: each round appends every alphabet character to each text
  // of the round before. The empty text itself is not added to `texts`.
  std::vector<std::string> shorter{""};
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : shorter) {
      for (const char c : kAlphabet) longer.push_back(text + c);
    }
    // The copy into `texts` has to come before the move below, which hands the strings over and
    // leaves `longer` with nothing to copy.
    texts.insert(texts.end(), longer.begin(), longer.end());
    shorter = std::move(longer);
  }
  int mismatches = 0;
  for (const Quantity quantity : {frequency_mhz, resistance_ohm, voltage, current, power,
                                  length_feet, length_inches, count}) {
    for (const bool metres : {false, true}) {
      for (const std::string& text : texts) {
        const UnitEntry got = parse_unit_entry(text, quantity, metres);
        const UnitEntry expected = parse_unit_entry_the_long_way(text, quantity, metres);
        // Two values match on bits and two refusals match on the message. A value on one side only
        // is a mismatch, and the first comparison settles that before anything is dereferenced.
        const bool same_value =
            got.number.value.has_value() == expected.number.value.has_value() &&
            (got.number.value ? bits_of(*got.number.value) == bits_of(*expected.number.value)
                              : got.number.message == expected.number.message);
        // The increment sits behind the && so it runs only for a mismatch. Mismatches are all
        // counted but only the first ten are printed, and the final check on the counter reports
        // the total.
        if ((!same_value || got.refusal != expected.refusal || got.read_in != expected.read_in) &&
            ++mismatches <= 10) {
          ADD_FAILURE() << in_quotes(text) << " as quantity " << static_cast<int>(quantity)
                        << (metres ? " with metres" : "") << ": " << shown(got.number) << " "
                        << got.read_in << " against " << shown(expected.number) << " "
                        << expected.read_in;
        }
        // The unit reading is compared separately because the parsed value can agree while the
        // text or the ratio differs. It shares the counter with the check above, so one text can
        // count twice.
        const UnitReading reading = read_units(text, quantity, metres);
        const UnitReading general = read_units_the_long_way(text, quantity, metres);
        if ((reading.kind != general.kind || reading.text != general.text ||
             reading.ratio.numerator != general.ratio.numerator ||
             reading.ratio.denominator != general.ratio.denominator ||
             reading.read_in != general.read_in || reading.reason != general.reason) &&
            ++mismatches <= 10) {
          ADD_FAILURE() << in_quotes(text) << " as quantity " << static_cast<int>(quantity)
                        << (metres ? " with metres" : "") << " reads as " << in_quotes(reading.text)
                        << " " << reading.read_in << " against " << in_quotes(general.text) << " "
                        << general.read_in;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A length in another unit is converted in 64 bits where the result is a normal Single;
// it must be the Single the wide format's product and quotient give, for every ratio.
TEST(EntryUnits, ConvertedLengthsAreWhatTheWideFormatGives) {
  using enum Quantity;
  std::mt19937_64 random(20270102);
  std::vector<std::string> numbers;
  for (int hundredths = 1; hundredths < 20000; ++hundredths) {
    numbers.push_back(std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100));
  }
  for (int i = 0; i < 20000; ++i) {
    // Whole numbers from 1 to 9999999 with exponents from -45 to 44 run past both ends of the
    // normal Single range. They therefore also reach results outside the 64-bit conversion, such
    // as overflows and subnormal values.
    const auto digits = std::to_string(1 + random() % 9'999'999);
    numbers.push_back(digits + "e" + std::to_string(static_cast<int>(random() % 90) - 45));
  }
  int mismatches = 0;
  // ft and in are in the list too, so each quantity is also tested with its own unit, where the
  // ratio changes nothing.
  for (const std::string_view unit : {"m", "cm", "mm", "km", "mi", "ft", "in"}) {
    for (const Quantity quantity : {length_feet, length_inches}) {
      for (const std::string& number : numbers) {
        const std::string text = number + std::string(unit);
        const UnitEntry got = parse_unit_entry(text, quantity, false);
        const UnitEntry expected = parse_unit_entry_the_long_way(text, quantity, false);
        // Two refusals count as the same here whatever their message; this run is about the bits
        // of the converted values.
        const bool same =
            got.number.value.has_value() == expected.number.value.has_value() &&
            (!got.number.value || bits_of(*got.number.value) == bits_of(*expected.number.value));
        if (!same && ++mismatches <= 10) {
          ADD_FAILURE() << text << ": " << shown(got.number) << " against "
                        << shown(expected.number);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(EntryUnits, LengthUnitsAreTheirDefinedParts) {
  // The parts follow from the foot of 3048: an inch is 3048 / 12 = 254 and a mile 5280 * 3048 =
  // 16093440. The quote marks are accepted as units beside the letters.
  const std::vector<std::pair<std::string_view, std::uint32_t>> rows = {
      {"ft", 3048}, {"FT", 3048}, {"'", 3048}, {"in", 254},      {"\"", 254},
      {"m", 10000}, {"cm", 100},  {"mm", 10},  {"km", 10000000}, {"mi", 16093440},
  };
  for (const auto& [unit, parts] : rows) EXPECT_EQ(tenth_millimetres_in(unit), parts) << unit;
  // Unknown and empty units give no value instead of a zero, which a caller could otherwise
  // multiply or divide by.
  EXPECT_EQ(tenth_millimetres_in("yd"), std::nullopt);
  EXPECT_EQ(tenth_millimetres_in(""), std::nullopt);
}

TEST(EntryUnits, AMetricLengthIsTheSingleNearestToItsExactConversion) {
  std::mt19937 random(20261230);
  // Up to eight digits with an exponent from -6 to 6 keep both the entry and its conversion far
  // inside the Single range, so a value is due for each case. The standard leaves the algorithm of
  // this distribution to the library, so the same seed can give other numbers elsewhere.
  std::uniform_int_distribution<int> digits(1, 99999999);
  std::uniform_int_distribution<int> places(-6, 6);
  for (const Conversion& conversion : kConversions) {
    for (int i = 0; i < 2000; ++i) {
      std::string number = std::to_string(digits(random)) + "e" + std::to_string(places(random));
      // The first round of each conversion uses 10, so one easily checked number is tested for
      // each unit whatever the generator yields.
      if (i == 0) number = "10";
      const std::string typed = number + std::string(conversion.unit);
      SCOPED_TRACE(typed + " as quantity " + std::to_string(static_cast<int>(conversion.quantity)));
      const UnitEntry got = parse_unit_entry(typed, conversion.quantity, false);
      // The conversion starts from the number already rounded to a Single, not from the typed
      // digits. 99999999 is stored as 100000000, and the result must be nearest to that value
      // times the ratio.
      const Single value = *parse_number_entry(number).value;
      ASSERT_TRUE(got.number.value.has_value()) << got.refusal;
      EXPECT_EQ(got.read_in, conversion.unit);
      ASSERT_TRUE(
          is_nearest(*got.number.value, value, conversion.numerator, conversion.denominator))
          << "got " << *got.number.value;
    }
  }
}

// Pins one result by its bits, without help from the parser or the wide format. 0x42033BCD is 32 +
// 211917 / 262144, about 32.8083992, and the Singles beside it are 2^-18, about 3.8E-6, away.
TEST(EntryUnits, TenMetresIsTheSingleNearestTo10Over0Point3048Feet) {
  const UnitEntry got = parse_unit_entry("10m", Quantity::length_feet, false);
  ASSERT_TRUE(got.number.value.has_value());
  // 32.80839895013123... feet: 32.808399200439453 is 2.5E-7 above it, its neighbours farther.
  EXPECT_EQ(bits_of(*got.number.value), 0x42033BCDu) << *got.number.value;
}

TEST(EntryUnits, WithMetresAPlainLengthIsReadInMetresOrMillimetres) {
  const auto expect_reads_as = [](std::string_view typed, Quantity quantity,
                                  std::string_view without_metres, std::string_view read_in) {
    SCOPED_TRACE(std::string(typed) + " with --metres");
    const UnitEntry got = parse_unit_entry(typed, quantity, true);
    // The expected side writes the unit out and leaves metres off, so the option must act just
    // like typing that unit. A unit that is typed wins over the option, as 10ft shows, and
    // quantities that are not lengths ignore it.
    expect_same(got.number, parse_unit_entry(without_metres, quantity, false).number);
    EXPECT_EQ(got.read_in, read_in);
  };
  expect_reads_as("10", Quantity::length_feet, "10m", "m");
  expect_reads_as("3.3", Quantity::length_inches, "3.3mm", "mm");
  expect_reads_as("10ft", Quantity::length_feet, "10", "ft");
  expect_reads_as("4in", Quantity::length_inches, "4", "in");
  expect_reads_as("7.15", Quantity::frequency_mhz, "7.15", "MHz");
  expect_reads_as("20", Quantity::count, "20", "");
}

TEST(EntryUnits, AConversionBeyondASingleIsTheParsersOverflow) {
  // 3e38 still fits a Single, whose largest value is about 3.4e38. The ratio 10000000 / 3048 lifts
  // it to about 9.8e41, so the overflow comes from the conversion alone. It is reported as the
  // parser's message, and the refusal stays empty because the unit itself was fine.
  const UnitEntry got = parse_unit_entry("3e38km", Quantity::length_feet, false);
  EXPECT_FALSE(got.number.value.has_value());
  EXPECT_EQ(got.number.message, EntryMessage::overflow);
  EXPECT_EQ(got.refusal, "");
}

// ---------------------------------------------------------------------------
// A random plain entry and the same value with a prefix that moves the point.

struct PointPrefix {
  Quantity quantity;
  std::string_view spelling;
  int power;  // the prefixed number times 10^power is the plain one
};

// The powers are relative to the unit of the calculation, which is MHz for a frequency: k is
// therefore -3 there but 3 for a resistance. Only powers of ten belong here, because the test
// moves the point by this count.
const std::vector<PointPrefix> kPointPrefixes = {
    {Quantity::frequency_mhz, "k", -3},  {Quantity::frequency_mhz, "kHz", -3},
    {Quantity::frequency_mhz, "Hz", -6}, {Quantity::frequency_mhz, "hz", -6},
    {Quantity::frequency_mhz, "GHz", 3}, {Quantity::frequency_mhz, "G", 3},
    {Quantity::frequency_mhz, "MHz", 0}, {Quantity::resistance_ohm, "k", 3},
    {Quantity::resistance_ohm, "K", 3},  {Quantity::resistance_ohm, "M", 6},
    {Quantity::resistance_ohm, "m", -3}, {Quantity::resistance_ohm, "kohm", 3},
    {Quantity::resistance_ohm, "R", 0},  {Quantity::voltage, "mV", -3},
    {Quantity::voltage, "u", -6},        {Quantity::voltage, "\xC2\xB5V", -6},
    {Quantity::current, "mA", -3},       {Quantity::current, "kA", 3},
    {Quantity::power, "kW", 3},          {Quantity::power, "MW", 6},
    {Quantity::power, "mW", -3},
};

// `digits` with the point after `point` of them, padded with zeros where it falls outside.
std::string with_point(const std::string& digits, int point) {
  // With the digits 715, a point of -2 gives 0.00715, a point of 1 gives 7.15, and a point of 5
  // gives 71500. There is at least one digit before any point, so a sign put in front is followed
  // by a digit.
  if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  const auto at = static_cast<std::size_t>(point);
  if (at >= digits.size()) return digits + std::string(at - digits.size(), '0');
  return digits.substr(0, at) + "." + digits.substr(at);
}

TEST(EntryUnits, APrefixThatMovesThePointGivesThePlainEntrysSingle) {
  std::mt19937 random(7150);
  const int cases = 50000;
  for (int i = 0; i < cases; ++i) {
    const PointPrefix& prefix = kPointPrefixes[random() % kPointPrefixes.size()];
    std::string digits;
    // Up to 20 digits go past the 18 that a moved text keeps, so the digit standing for the
    // dropped ones is tested as well. Leading zeros and all-zero numbers can occur.
    const auto count = 1 + random() % 20;
    for (std::size_t d = 0; d < count; ++d) digits += static_cast<char>('0' + random() % 10);
    const int point = static_cast<int>(random() % 30) - 10;
    const std::string sign = random() % 4 == 0 ? "-" : "";
    std::string plain;
    std::string prefixed;
    if (random() % 3 == 0) {  // an exponent: the prefix changes it instead
      const int exponent = static_cast<int>(random() % 90) - 45;
      plain = sign + with_point(digits, 1) + "e" + std::to_string(exponent);
      // The exponent takes up the prefix: 1.5e3 MHz becomes 1.5E6k, since the power of k is -3 and
      // 3 - (-3) = 6. Exponents this wide also produce overflows, where both spellings must give
      // the same message.
      prefixed = sign + with_point(digits, 1) + "E" + std::to_string(exponent - prefix.power);
    } else {
      plain = sign + with_point(digits, point);
      // The point moves against the prefix: the digits 47 with a point of 4 are 4700, and for k,
      // whose power is 3, the point goes to 1, which gives 4.7.
      prefixed = sign + with_point(digits, point - prefix.power);
    }
    // Only a one-letter resistance prefix can replace the point, and only in a text that has a
    // point and no exponent. The two searches together ensure that find('.') below succeeds.
    const bool infix = prefix.quantity == Quantity::resistance_ohm && prefix.spelling.size() == 1 &&
                       prefixed.find_first_of(".eE") != std::string::npos &&
                       prefixed.find_first_of("eE") == std::string::npos;
    if (infix && random() % 2 == 0) {
      prefixed[prefixed.find('.')] = prefix.spelling[0];  // 4k7
    } else {
      prefixed += prefix.spelling;
    }
    SCOPED_TRACE(prefixed + " against " + plain);
    const UnitEntry got = parse_unit_entry(prefixed, prefix.quantity, false);
    ASSERT_EQ(got.refusal, "");
    expect_same(got.number, parse_number_entry(plain));
    // Stops at the first bad case. A fatal failure inside expect_same returns only from that
    // helper, so without this line the remaining cases would run and could fill the log.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace quorbel
