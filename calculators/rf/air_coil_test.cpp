#include "calculators/rf/air_coil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/screen_checks.h"

namespace quorbel {
namespace {

using testing::below_header;
using testing::entry_rows_above;
using testing::fault_rows;
using testing::joined;
using testing::result_rows;
using testing::rows;
using testing::run_scripted;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::typed_entry;

constexpr const char* kTitle = "                          AIR COIL INDUCTANCE";
constexpr const char* kRule = "                    ------------------------------";

TEST(AirCoilScreen, WorkedExampleScreen) {
  const testing::RunResult result = run_scripted(Script().type("1\r2\r20\r"), air_coil);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result),
            screen_rows(below_header(result_rows(1, "THE INDUCTANCE IS:  4.08  MICRO HENRYS"))));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

TEST(AirCoilScreen, EntryScreenLinesUpTheThreeEntries) {
  const testing::RunResult result = run_scripted(Script().type("1\r2\r20"), air_coil);
  EXPECT_EQ(rows(result, 1, 8),
            joined(entry_rows_above(kTitle, kRule), {
                                                        "ENTER THE COIL DIAMETER IN INCHES: ? 1",
                                                        "ENTER THE COIL LENGTH IN INCHES:   ? 2",
                                                        "ENTER THE NUMBER OF TURNS OF COIL: ? 20",
                                                    }));
}

TEST(AirCoilScreen, MenuKeyNineLeadsHere) {
  testing::expect_menu_key_leads_to("9", air_coil, "1\r2\r20\r");
}

struct Coil {
  const char* diameter;
  const char* length;
  const char* turns;
};

Script entries(const Coil& coil) {
  return Script()
      .type(coil.diameter)
      .type("\r")
      .type(coil.length)
      .type("\r")
      .type(coil.turns)
      .type("\r");
}

std::string name_of(const Coil& coil) {
  return std::string(coil.diameter) + ", " + coil.length + ", " + coil.turns;
}

TEST(AirCoilScreen, ShownInductance) {
  struct Case {
    Coil coil;
    const char* inductance;
  };
  const Case cases[] = {
      {{"1", "2", "20"}, " 4.08"},
      {{"2", "4", "30"}, " 18.37"},   // 3600 / 196
      {{"1.5", "3", "25"}, " 9.57"},  // 1406.25 / 147
      // Needs the wide numerator: Single partial products would give 7067.51.
      {{"3.3", "3.1", "345"}, " 7067.52"},
      // Needs the wide denominator: exact arithmetic would give 50033.41.
      {{"1.0000005", "1.3552527E-20", "949"}, " 50033.42"},
      {{"1", "0", "10"}, " 5.56"},  // 100 / 18
      {{"1", "2", "0"}, " 0"},
      {{"1", "2", "-20"}, " 4.08"},
      {{"1", "-1", "10"}, "-4.55"},           // 100 / -22
      {{"1", "-1", "0"}, " 0"},               // minus zero shown as 0
      {{"0.5", "1", "10"}, " .51"},           // 25 / 49
      {{"1", "", ""}, " 0"},                  // empty entries are 0 and taken
      {{"1", "-0.45", "5"}, " 5.24288E+07"},  // -0.45 is not exact: a tiny denominator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.coil));
    const testing::RunResult result = run_scripted(entries(c.coil), air_coil);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rows(result, 4, 4), std::vector<std::string>{std::string("THE INDUCTANCE IS: ") +
                                                           c.inductance + "  MICRO HENRYS"});
  }
}

TEST(AirCoilScreen, StoredValuesOfTheExamples) {
  struct Case {
    Coil coil;
    Single numerator;
    Single denominator;
    Single inductance;
  };
  const Case cases[] = {
      {{"1", "2", "20"}, 400, 98, 4.081632614135742f},
      {{"2", "4", "30"}, 3600, 196, 3600.0f / 196},
      {{"1.5", "3", "25"}, 1406.25f, 147, 1406.25f / 147},
      {{"3.3", "3.1", "345"},
       1296182.25f,
       static_cast<float>(18 * double{3.3f} + 40 * double{3.1f}),
       static_cast<float>(1296182.25 / static_cast<float>(18 * double{3.3f} + 40 * double{3.1f}))},
      {{"1", "-1", "10"}, 100, -22, 100.0f / -22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.coil));
    const CoilInductance coil = coil_inductance(std::stof(c.coil.diameter),
                                                std::stof(c.coil.length), std::stof(c.coil.turns));
    EXPECT_EQ(coil.numerator, c.numerator);
    EXPECT_EQ(coil.denominator, c.denominator);
    EXPECT_EQ(coil.inductance, c.inductance);
  }
}

// Where long double is the x87 extended format, it carries the numerator's and the
// denominator's chains exactly as the screen must, and gives an independent result.
TEST(AirCoilScreen, ChainsCarriedInTheExtendedFormat) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "no x87 long double";
  struct Entries {
    Single d, l, n;
  };
  const Entries cases[] = {
      {3.3f, 3.1f, 345},    {1.0000005f, 1.3552527E-20f, 949},
      {0.7f, 1.3f, 17.5f},  {2.9f, -0.3f, 123},
      {12.34f, 5.67f, 891}, {1E-3f, 7E-4f, 3E5f},
  };
  for (const Entries& c : cases) {
    SCOPED_TRACE(typed_entry(c.d) + typed_entry(c.l) + typed_entry(c.n));
    const CoilInductance coil = coil_inductance(c.d, c.l, c.n);
    const long double d = c.d;
    const long double n = c.n;
    EXPECT_EQ(coil.numerator, static_cast<float>(d * d * n * n));
    EXPECT_EQ(coil.denominator, static_cast<float>(18 * d + 40 * static_cast<long double>(c.l)));
    EXPECT_EQ(coil.inductance,
              static_cast<float>(static_cast<long double>(coil.numerator) / coil.denominator));
  }
}

TEST(AirCoilScreen, NotPositiveDiameterReturnsToMenuWithoutFurtherEntries) {
  testing::expect_guard_returns_to_menu(air_coil, {"0", "-1", "", "-1E-30"});
}

TEST(AirCoilScreen, FaultsComeBelowTheThirdEntry) {
  struct Case {
    Coil coil;
    const char* message;
    const char* address;
  };
  const Case cases[] = {
      {{"20", "-9", "5"}, "Division by zero", "0011:0003"},
      {{"20", "-9", "0"}, "Overflow", "0011:0003"},  // 0 / 0
      {{"1E10", "1", "1E10"}, "Overflow", "0011:0001"},
      {{"1", "1E37", "1"}, "Overflow", "0011:0002"},
      {{"1E-10", "0", "1E28"}, "Overflow", "0011:0003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.coil));
    const testing::RunResult result = run_scripted(entries(c.coil), air_coil);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(screen_text(result),
              screen_rows(joined(
                  joined(entry_rows_above(kTitle, kRule),
                         {
                             std::string("ENTER THE COIL DIAMETER IN INCHES: ? ") + c.coil.diameter,
                             std::string("ENTER THE COIL LENGTH IN INCHES:   ? ") + c.coil.length,
                             std::string("ENTER THE NUMBER OF TURNS OF COIL: ? ") + c.coil.turns,
                         }),
                  fault_rows(c.message, c.address))));
  }
}

TEST(AirCoilScreen, TryAgainKeys) {
  testing::expect_try_again_keys(air_coil, "1\r2\r20\r", "2\r4\r30\r");
}

TEST(AirCoilScreen, EndToEndThroughTheProgram) {
  testing::expect_program_output("k91\r2\r20\rMX", 0,
                                 {"\r\n\r\nTHE INDUCTANCE IS:  4.08  MICRO HENRYS\r\n\r\n"
                                  "N - TRY AGAIN\r\nM - MAIN MENU\r\n"});
  testing::expect_program_output("k920\r-9\r5\r", 1,
                                 {"ENTER THE NUMBER OF TURNS OF COIL: ? 5\r\n\r\n" +
                                  testing::fault_line("Division by zero", "0011:0003") + "\r\n"});
}

}  // namespace
}  // namespace quorbel
