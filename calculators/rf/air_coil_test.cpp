/*
 * Checks the coil calculator from its stored steps up to its screens. Direct calls to
 * coil_inductance pin the shown figure, the three stored values and the fault addresses; scripted
 * runs of air_coil pin the layout and what stays on the screen after a result or a fault. The
 * stored values are compared for exact equality, because a rounding at the wrong step may change
 * just the last digit.
 */
#include "calculators/rf/air_coil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"

namespace quorbel {
namespace {

using testing::below_header;
using testing::entry_rows_above;
using testing::fault_of;
using testing::fault_rows;
using testing::joined;
using testing::result_rows;
using testing::rows;
using testing::run_screens;
using testing::screen_rows;
using testing::screen_text;
using testing::Script;
using testing::shown;
using testing::typed_entry;

constexpr const char* kTitle = "                          AIR COIL INDUCTANCE";
constexpr const char* kRule = "                    ------------------------------";

// The inductance is 400 / 98. The result takes the place of the entry rows: its line is on row 4,
// an empty row and the two choices follow, and the cursor waits on row 8.
TEST(AirCoilScreen, WorkedExampleScreen) {
  const testing::RunResult result = run_screens(Script().type("1\r2\r20\r"), air_coil);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result),
            screen_rows(below_header(result_rows(1, "THE INDUCTANCE IS:  4.08  MICRO HENRYS"))));
  EXPECT_EQ(result.cursor_row, 8);
  EXPECT_EQ(result.cursor_column, 1);
}

// The last entry is left without its return, which holds the screen before the result replaces the
// three prompts.
TEST(AirCoilScreen, EntryScreenLinesUpTheThreeEntries) {
  const testing::RunResult result = run_screens(Script().type("1\r2\r20"), air_coil);
  EXPECT_EQ(rows(result, 1, 8),
            joined(entry_rows_above(kTitle, kRule), {
                                                        "ENTER THE COIL DIAMETER IN INCHES: ? 1",
                                                        "ENTER THE COIL LENGTH IN INCHES:   ? 2",
                                                        "ENTER THE NUMBER OF TURNS OF COIL: ? 20",
                                                    }));
}

// The fields stand in the argument order of coil_inductance, so a case such as {1, 2, 20} reads as
// the user would type it.
struct Coil {
  Single diameter;
  Single length;
  Single turns;
};

std::string name_of(const Coil& coil) {
  return testing::typed_entry(coil.diameter) + testing::typed_entry(coil.length) +
         testing::typed_entry(coil.turns);
}

CoilInductance inductance_of(const Coil& coil) {
  return coil_inductance(coil.diameter, coil.length, coil.turns);
}

TEST(AirCoil, ShownInductance) {
  struct Case {
    Coil coil;
    const char* inductance;
  };
  // Turns enter squared, so -20 gives the same 4.08 as 20, while a negative length can turn the
  // denominator and the result negative. In the last case 40 times the Single nearest to -0.45
  // falls just short of -18, leaving about 4.77E-07 under the 25.
  const Case cases[] = {
      {{1, 2, 20}, "4.08"},
      {{2, 4, 30}, "18.37"},    // 3600 / 196
      {{1.5f, 3, 25}, "9.57"},  // 1406.25 / 147
      // Needs the wide numerator: Single partial products would give 7067.51.
      {{3.3f, 3.1f, 345}, "7067.52"},
      // Needs the wide denominator: exact arithmetic would give 50033.41.
      {{1.0000005f, 1.3552527E-20f, 949}, "50033.42"},
      {{1, 0, 10}, "5.56"},  // 100 / 18
      {{1, 2, 0}, "0"},
      {{1, 2, -20}, "4.08"},
      {{1, -1, 10}, "-4.55"},           // 100 / -22
      {{1, -1, 0}, "0"},                // minus zero shown as 0
      {{0.5f, 1, 10}, ".51"},           // 25 / 49
      {{1, -0.45f, 5}, "5.24288E+07"},  // -0.45 is not exact: a tiny denominator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.coil));
    EXPECT_EQ(shown(inductance_of(c.coil).inductance), c.inductance);
  }
}

TEST(AirCoilScreen, StoredValuesOfTheExamples) {
  struct Case {
    Coil coil;
    Single numerator;
    Single denominator;
    Single inductance;
  };
  // Where the inputs are not exact in binary, the expected denominator is worked out in double,
  // which holds both products and their sum exactly, so the cast to float is the only rounding.
  // That matches a chain that is stored once.
  const Case cases[] = {
      {{1, 2, 20}, 400, 98, 4.081632614135742f},
      {{2, 4, 30}, 3600, 196, 3600.0f / 196},
      {{1.5f, 3, 25}, 1406.25f, 147, 1406.25f / 147},
      {{3.3f, 3.1f, 345},
       1296182.25f,
       static_cast<float>(18 * double{3.3f} + 40 * double{3.1f}),
       static_cast<float>(1296182.25 / static_cast<float>(18 * double{3.3f} + 40 * double{3.1f}))},
      {{1, -1, 10}, 100, -22, 100.0f / -22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.coil));
    const CoilInductance coil = inductance_of(c.coil);
    EXPECT_EQ(coil.numerator, c.numerator);
    EXPECT_EQ(coil.denominator, c.denominator);
    EXPECT_EQ(coil.inductance, c.inductance);
  }
}

// Where long double is the x87 extended format, it carries the numerator's and the
// denominator's chains exactly as the screen must, and gives an independent result.
TEST(AirCoilScreen, ChainsCarriedInTheExtendedFormat) {
  // 64 digits identify the x87 format; with a narrower or wider long double the comparison would
  // not be with the same arithmetic.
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
    // The factors are multiplied in the same order as in coil_inductance, since each wide product
    // may round and another order could end in a different Single.
    EXPECT_EQ(coil.numerator, static_cast<float>(d * d * n * n));
    EXPECT_EQ(coil.denominator, static_cast<float>(18 * d + 40 * static_cast<long double>(c.l)));
    // Divides the stored Singles, not the wide chains, because the calculator rounds both before
    // it forms the quotient.
    EXPECT_EQ(coil.inductance,
              static_cast<float>(static_cast<long double>(coil.numerator) / coil.denominator));
  }
}

TEST(AirCoil, Faults) {
  struct Case {
    Coil coil;
    const char* fault;
  };
  // The last four digits of the address tell the step: 1 the numerator, 2 the denominator, 3 the
  // quotient. For 20 and -9 the denominator is 360 - 360 = 0. 1E10 twice squared gives 1E40 and 40
  // x 1E37 gives 4E38, both beyond a Single. In the last case the numerator, 1E36, still fits, but
  // dividing it by 1.8E-9 does not.
  const Case cases[] = {
      {{20, -9, 5}, "Division by zero at 0011:0003"},
      {{20, -9, 0}, "Overflow at 0011:0003"},  // 0 / 0
      {{1E10f, 1, 1E10f}, "Overflow at 0011:0001"},
      {{1, 1E37f, 1}, "Overflow at 0011:0002"},
      {{1E-10f, 0, 1E28f}, "Overflow at 0011:0003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.coil));
    EXPECT_EQ(fault_of([&] { inductance_of(c.coil); }), c.fault);
  }
}

// The calculation runs before the result screen is drawn, so a fault leaves the three entries
// visible above its message, and the run ends with status 1.
TEST(AirCoilScreen, FaultComesBelowTheThirdEntry) {
  const testing::RunResult result = run_screens(Script().type("20\r-9\r5\r"), air_coil);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(screen_text(result),
            screen_rows(joined(joined(entry_rows_above(kTitle, kRule),
                                      {
                                          "ENTER THE COIL DIAMETER IN INCHES: ? 20",
                                          "ENTER THE COIL LENGTH IN INCHES:   ? -9",
                                          "ENTER THE NUMBER OF TURNS OF COIL: ? 5",
                                      }),
                               fault_rows("Division by zero", "0011:0003"))));
}

// Only the entries after the diameter are left empty, as the diameter alone goes through the
// guard. The quotient is then 0 / 18, which is no fault.
TEST(AirCoilScreen, EmptyLengthAndTurnsAreTakenAsZero) {
  const testing::RunResult result = run_screens(Script().type("1\r\r\r"), air_coil);
  // `rows` counts from zero, so index 3 is the fourth row of the screen.
  EXPECT_EQ(result.rows[3], "THE INDUCTANCE IS:  0  MICRO HENRYS");
}

}  // namespace
}  // namespace quorbel
