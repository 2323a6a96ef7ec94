// The command line's calculations that have no screen, as a user runs them: text, JSON
// and CSV answers, refusals, the worked explanations, and what they feed into.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calculators/calculators.h"
#include "calculators/rf/exact_answers.h"
#include "cli/calculations.h"
#include "cli/testkit/cli_test_kit.h"
#include "numbers/number_entry.h"
#include "numbers/significant.h"
#include "tests/child_process.h"

namespace quorbel::cli {
namespace {

using testing::CliRun;
using testing::run_cli;
using testing::tab_fields;

// Joins the arguments with a blank after each, for SCOPED_TRACE only: a failure inside a loop over
// cases then names the command line it came from.
std::string trace_of(const std::vector<std::string_view>& args) {
  std::string trace;
  for (const std::string_view arg : args) trace.append(arg).append(" ");
  return trace;
}

// Each worked example as the real program prints it.
TEST(MeasurementCommandLine, TheWorkedExamplesThroughTheProgram) {
  // The arguments are std::string here, not the views the other tables use, because they are
  // assigned to the args of a ChildStreams below; that is also why the trace is built by hand
  // instead of with trace_of.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"trim", "7.050", "7.150", "33ft"}, "new length\t32.54\tft\ncut\t0.46\tft\n"},
      {{"swr", "100", "4"},
       "swr\t1.5\t\nreturn loss\t13.98\tdB\nmismatch loss\t0.18\tdB\n"
       "reflection coefficient\t0.2\t\nreflected power\t4\t%\n"},
      {{"dbm", "-73dBm"},
       "power\t50.12\tpW\nlevel\t-73\tdBm\nlevel over 1 W\t-103\tdBW\n"
       "voltage across 50 ohm\t50.06\tuV\ns-meter\tS9\t\n"},
      {{"vf", "3.45m", "14.2"}, "velocity factor\t0.6537\t\n"},
      {{"coil-turns", "10", "1", "1"},
       "turns\t24.08\t\nwhole turns\t25\t\ninductance of the whole turns\t10.78\tuH\n"},
      {{"lc", "1.72uH", "7.1MHz"}, "capacitance\t292.1\tpF\n"},
      {{"lc", "1.72uH", "292.1pF"}, "frequency\t7.101\tMHz\n"},
      {{"reactance", "10uH", "7.1MHz"}, "reactance\t446.1\tohm\n"},
      {{"reactance", "100pF", "7.1MHz"}, "reactance\t224.2\tohm\n"},
      {{"horizon", "30", "--to", "6"},
       "maximum horizontal distance\t7.74\tmi\ndistance between the antennas\t11.2\tmi\n"},
      {{"antenna", "7.15", "--ft-in"},
       "full wave\t139 ft 0 1/4 in\t\n3/4 wave\t104 ft 3 1/4 in\t\n1/2 wave\t69 ft 6 1/8 in\t\n"
       "1/4 wave\t34 ft 9 1/8 in\t\n1/10 wave\t13 ft 10 7/8 in\t\ndipole leg\t32 ft 8 3/4 in\t\n"
       "radial\t33 ft 6 3/4 in\t\n"},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& arg : c.args) trace.append(arg).append(" ");
    SCOPED_TRACE(trace);
    quorbel::testing::ChildStreams streams;
    // The one test here that starts the built program, through run_child and QUORBEL_BINARY; the
    // others go through run_cli. It thus also covers how the arguments, the exit status and the
    // two output streams pass through a real process.
    streams.args = c.args;
    const quorbel::testing::ProcessResult run =
        quorbel::testing::run_child(QUORBEL_BINARY, streams);
    EXPECT_EQ(run.status, 0);
    // A successful answer leaves standard error empty, so nothing but the result lines reaches the
    // user.
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, c.out);
  }
}

// trim scales the length by freq_now / freq_wanted, so the number is the same in either unit: 33 x
// 7.05 / 7.15 = 32.538, shown 32.54, whether the 33 was feet or metres. Only the unit beside it
// may change.
TEST(MeasurementCommandLine, LengthsInMetresAndTheirEntries) {
  // A bare length is read in metres, and the lengths are shown in metres.
  EXPECT_EQ(run_cli({"trim", "7.050", "7.150", "33", "--metres"}).out,
            "new length\t32.54\tm\ncut\t0.46\tm\n");
  // A unit typed with the entry wins over --metres: 33 ft is 10.0584 m, and 10.0584 x 7.05 / 7.15
  // = 9.9177, shown 9.92 m.
  EXPECT_EQ(run_cli({"trim", "7.050", "7.150", "33ft", "--metres"}).out,
            "new length\t9.92\tm\ncut\t0.14\tm\n");
  // 10.0584 m is exactly 33 ft, so a metric entry and a bare one, read in feet without --metres,
  // must give the same text down to the last digit.
  EXPECT_EQ(run_cli({"trim", "7.050", "7.150", "10.0584m"}).out,
            run_cli({"trim", "7.050", "7.150", "33"}).out);
  // An element cut for a higher frequency grows for a lower one.
  EXPECT_EQ(run_cli({"trim", "7.150", "7.050", "32.54"}).out,
            "new length\t33\tft\nadd\t0.46\tft\n");
  // With --metres a bare 3.45 has to mean the same as 3.45m without it.
  EXPECT_EQ(run_cli({"vf", "3.45", "14.2", "--metres"}).out, run_cli({"vf", "3.45m", "14.2"}).out);
  // For a coil's dimensions --metres reads bare entries in millimetres instead of inches: 25.4 mm
  // is 1 inch, and the inductance and turns have no length to convert, so the two answers are
  // equal text.
  EXPECT_EQ(run_cli({"coil-turns", "10", "25.4", "25.4", "--metres"}).out,
            run_cli({"coil-turns", "10", "1", "1"}).out);
}

// "value" is the shown text as a number, "unrounded" the result before rounding. For swr 100 4,
// rho is 0.2 and 1.2 / 0.8 in doubles is 1.4999999999999998, while the shown value is 1.5. A
// result that is not a number, such as S9, is a JSON string and has no "unrounded".
TEST(MeasurementCommandLine, JsonCarriesTheShownAndTheUnroundedValue) {
  const struct {
    std::vector<std::string_view> args;
    std::vector<std::string> holds;
  } cases[] = {
      {{"lc", "1.72uH", "7.1MHz", "--json"},
       {R"({"calculator":"lc","inputs":[{"label":"first entry","value":"1.72uH")",
        R"("results":[{"label":"capacitance","value":292.1,"unit":"pF","shown":"292.1",)"
        R"("unrounded":292.14275694789615}])"}},
      {{"swr", "100", "4", "--json"},
       {R"({"label":"swr","value":1.5,"unit":"","shown":"1.5","unrounded":1.4999999999999998})",
        R"({"label":"return loss","value":13.98,"unit":"dB","shown":"13.98",)"}},
      {{"trim", "7.050", "7.150", "33ft", "--json", "--metres"},
       {R"({"label":"new length","value":9.92,"unit":"m","shown":"9.92","unrounded":9.91772321)",
        R"({"label":"cut","value":0.14,"unit":"m",)"}},
      {{"dbm", "-73dBm", "--json"},
       {R"({"label":"power","value":50.12,"unit":"pW","shown":"50.12","unrounded":50.1187233627)",
        R"({"label":"s-meter","value":"S9","unit":"","shown":"S9"})"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(trace_of(c.args));
    const CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, 0);
    // The parts are looked for as substrings, so a case can pin some results and leave the others
    // open. Some parts stop in the middle of a number (9.91772321, 50.1187233627): the digits
    // after that are deliberately not compared.
    for (const std::string& part : c.holds) {
      EXPECT_NE(run.out.find(part), std::string::npos) << part << "\nnot in\n" << run.out;
    }
  }
}

TEST(MeasurementCommandLine, CsvCellsAreNumbersInTheHeadersUnit) {
  // A "-" in place of the entries reads a table from the second argument of run_cli, one set a
  // line, separated by blanks or by commas. Cells hold the shown, rounded figure in the base unit
  // of the header: 292.1 pF becomes 0.0000000002921 F and 7.101 MHz becomes 7101000 Hz. A refused
  // row keeps its entries, leaves the results empty and gives the reason in the last column,
  // quoted because the message contains a comma.
  EXPECT_EQ(run_cli({"lc", "-", "--csv"}, "1.72uH 7.1MHz\n292.1pF,1.72uH\n1uH 2uH\n").out,
            "first entry,second entry,frequency (Hz),inductance (H),capacitance (F),error\r\n"
            "1.72uH,7.1MHz,,,0.0000000002921,\r\n"
            "292.1pF,1.72uH,7101000,,,\r\n"
            "1uH,2uH,,,,\"lc ENTRY '2uH': is of the same kind as the first entry: give two of L, C "
            "and f\"\r\n");
  // Entries given as arguments make a table of one row under the same kind of header; the error
  // column is there, empty, even when nothing was refused.
  EXPECT_EQ(run_cli({"swr", "100", "4", "--csv"}).out,
            "fwd_watts,refl_watts,swr,return loss (dB),mismatch loss (dB),reflection "
            "coefficient,reflected power (%),error\r\n100,4,1.5,13.98,0.18,0.2,4,\r\n");
}

// Each message names the calculation, the entry by its name in the help and the text as typed. Two
// limits come from the arithmetic: equal powers make rho 1, so SWR would divide by zero, and -3300
// dBW is 10^-330 W, below the smallest double of about 4.9E-324.
TEST(MeasurementCommandLine, RefusalsNameTheEntryAndTheReason) {
  const struct {
    std::vector<std::string_view> args;
    std::string err;
  } cases[] = {
      {{"swr", "100", "100"},
       "quorbel: swr REFL_WATTS '100': must be less than the forward power: all of it would "
       "come back\n"},
      {{"swr", "0", "4"}, "quorbel: swr FWD_WATTS '0': must be greater than 0\n"},
      {{"trim", "7.05", "-7.15", "33"},
       "quorbel: trim FREQ_WANTED '-7.15': must be greater than 0\n"},
      {{"lc", "1uH", "2mH"},
       "quorbel: lc ENTRY '2mH': is of the same kind as the first entry: give two of L, C and f\n"},
      {{"lc", "1.72", "7.1MHz"},
       "quorbel: lc ENTRY '1.72': needs its unit: H, F or Hz with a prefix (1.72uH, 292.1pF, "
       "7.1MHz)\n"},
      {{"reactance", "7.1MHz", "7.1MHz"},
       "quorbel: reactance ENTRY '7.1MHz': is a frequency: the first entry is an inductance (H) "
       "or a capacitance (F)\n"},
      {{"dbm", "0W"}, "quorbel: dbm POWER '0W': must be greater than 0\n"},
      {{"vf", "30", "14.2"},
       "quorbel: vf LENGTH '30': is longer than a quarter wave in free space: the velocity factor "
       "would be above 1 (a half-wave stub?)\n"},
      // A power a double holds, but not its voltage across the load (sqrt of 7.9E+308).
      {{"dbm", "3102dBm"},
       "quorbel: dbm POWER '3102dBm': is a level whose power no number here holds\n"},
      {{"dbm", "-3300dBW"},
       "quorbel: dbm POWER '-3300dBW': is a level whose power no number here holds\n"},
      {{"coil-turns", "10uH", "1", "1"},
       "quorbel: coil-turns MICROHENRYS '10uH': \"uH\" is not a unit of this entry, which takes a "
       "plain number, no unit\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(trace_of(c.args));
    const CliRun run = run_cli(c.args);
    // A refusal has status 2 and an empty standard output, so a script reading the answer never
    // picks up part of a result.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// Above 30 MHz S9 is 20 dB lower; the other figures stay.
TEST(MeasurementCommandLine, TheVhfSMeter) {
  // One level on both scales. At 6 dB a unit, -93 dBm is 20 dB or 3.33 units under the HF S9 of
  // -73 dBm, shown S6; above 30 MHz it is S9 itself.
  const CliRun hf = run_cli({"dbm", "-93dBm"});
  const CliRun vhf = run_cli({"dbm", "-93dBm", "--vhf"});
  EXPECT_EQ(vhf.status, 0);
  EXPECT_NE(hf.out.find("s-meter\tS6\t\n"), std::string::npos) << hf.out;
  EXPECT_NE(vhf.out.find("s-meter\tS9\t\n"), std::string::npos) << vhf.out;
  // Compares all that is printed before the s-meter line, since power, dBW and voltage must not
  // depend on --vhf. The two checks above make sure the label is there; without it, find would
  // give npos and substr the whole text.
  EXPECT_EQ(hf.out.substr(0, hf.out.find("s-meter")), vhf.out.substr(0, vhf.out.find("s-meter")));
  EXPECT_NE(run_cli({"dbm", "-73dBm", "--vhf"}).out.find("s-meter\tS9+20 dB\t\n"),
            std::string::npos);
  // A flag with a value is a mistake of the command line itself, found while the arguments are
  // parsed; only the start of the message is compared.
  EXPECT_TRUE(
      run_cli({"dbm", "-73dBm", "--vhf=yes"}).err.starts_with("quorbel: --vhf takes no value\n"));
  // The parser knows --vhf because dbm declares it, so this is not an unknown argument: it is
  // refused because swr does not have it.
  EXPECT_EQ(run_cli({"swr", "100", "4", "--vhf"}).err, "quorbel: --vhf is not an option of swr\n");
  EXPECT_TRUE(run_cli({"explain", "dbm", "-93dBm", "--vhf"})
                  .out.ends_with("S9 at -93 dBm above 30 MHz, 6 dB a unit, shown S9\n"));
}

// Two antennas see each other as far as the sum of their horizons; without --to the
// horizon's answers are as they were, its CSV columns too.
TEST(MeasurementCommandLine, TheHorizonBetweenTwoAntennas) {
  // The second antenna's own horizon is added to the first: 6 ft sees about 3.46 mi, and 7.74 +
  // 3.46 gives the 11.2 shown.
  EXPECT_EQ(run_cli({"horizon", "30", "--to", "6"}).out,
            "maximum horizontal distance\t7.74\tmi\ndistance between the antennas\t11.2\tmi\n");
  EXPECT_EQ(run_cli({"horizon", "30"}).out, "maximum horizontal distance\t7.74\tmi\n");
  // Without --to the second distance has no column at all, rather than an empty one, so tables
  // made before still have the same shape.
  EXPECT_EQ(run_cli({"horizon", "30", "--csv"}).out,
            "feet,maximum horizontal distance (mi),error\r\n30,7.74,\r\n");
  // One --to serves every row of the table, and its column is in the header even for a row that is
  // refused and leaves it empty.
  EXPECT_EQ(run_cli({"horizon", "-", "--csv", "--to", "6"}, "30\n0\n").out,
            "feet,maximum horizontal distance (mi),distance between the antennas (mi),error\r\n"
            "30,7.74,11.2,\r\n0,,,horizon FEET '0': must be greater than 0\r\n");
  // The second height is a length entry: its units, and --metres.
  EXPECT_EQ(run_cli({"horizon", "30", "--to", "1.8288m"}).out,
            run_cli({"horizon", "30", "--to", "6"}).out);
  // 9.144 m and 1.8288 m are 30 ft and 6 ft, so these are the distances above in kilometres:
  // 11.196 mi x 1.609344 = 18.02 km. The conversion starts from the unrounded miles.
  EXPECT_EQ(run_cli({"horizon", "9.144", "--to", "1.8288", "--metres"}).out,
            "maximum horizontal distance\t12.45\tkm\ndistance between the antennas\t18.02\tkm\n");
  EXPECT_NE(run_cli({"horizon", "30", "--to", "6", "--json"})
                .out.find(R"({"label":"distance between the antennas","value":11.2,"unit":"mi",)"
                          R"("shown":"11.2","unrounded":11.19604754447937})"),
            std::string::npos);
  // The refusal names the option instead of the calculation and an entry, because the bad height
  // came with --to.
  const CliRun zero = run_cli({"horizon", "30", "--to", "0"});
  EXPECT_EQ(zero.status, 2);
  EXPECT_EQ(zero.err, "quorbel: --to '0': an antenna's height is above 0\n");
  EXPECT_TRUE(run_cli({"explain", "horizon", "30", "--to", "6"})
                  .out.ends_with("distance between the antennas = D + D2 = 11.19604754447937 mi, "
                                 "shown 11.2 mi\n"));
}

// Instead of the two decimals in the text and CSV, beside them in JSON, from the stored
// or computed value: the dipole leg 234 / 7.15 = 32.727 ft is 32 ft 8.73 in.
TEST(MeasurementCommandLine, LengthsInFeetAsATapeReadsThem) {
  // Inches are shown to the nearest eighth: the dipole leg's 8.73 in is 8 3/4. Zero whole inches
  // are still written, as in "139 ft 0 1/4 in", so the text keeps one form.
  const CliRun antenna = run_cli({"antenna", "7.15", "--ft-in"});
  EXPECT_EQ(antenna.status, 0);
  EXPECT_NE(antenna.out.find("dipole leg\t32 ft 8 3/4 in\t\n"), std::string::npos) << antenna.out;
  EXPECT_NE(antenna.out.find("full wave\t139 ft 0 1/4 in\t\n"), std::string::npos);
  // The header's unit changes to ft-in with the cells. Both directions of the change keep a
  // column, and "add" stays empty here because the element is cut: 0.4615 ft x 12 = 5.54 in, shown
  // 5 1/2.
  EXPECT_EQ(run_cli({"trim", "7.05", "7.15", "33", "--ft-in", "--csv"}).out,
            "freq_now,freq_wanted,length,new length (ft-in),cut (ft-in),add (ft-in),error\r\n"
            "7.05,7.15,33,32 ft 6 1/2 in,0 ft 5 1/2 in,,\r\n");
  // In JSON the decimal value and its unit stay as they are without the option, and "ft_in" is
  // added as the last member, so readers of the numbers are not disturbed.
  EXPECT_NE(run_cli({"antenna", "7.15", "--ft-in", "--json"})
                .out.find(R"({"label":"dipole leg","value":32.73,"unit":"ft","shown":"32.73",)"),
            std::string::npos);
  EXPECT_NE(
      run_cli({"antenna", "7.15", "--ft-in", "--json"}).out.find(R"("ft_in":"32 ft 8 3/4 in"})"),
      std::string::npos);
  // Other results stay as they are.
  EXPECT_EQ(run_cli({"horizon", "50", "--ft-in"}).out, run_cli({"horizon", "50"}).out);
  // Each option picks a way of writing the same lengths, so the two together are refused, not
  // settled by which came last.
  const CliRun both = run_cli({"antenna", "7.15", "--ft-in", "--metres"});
  EXPECT_EQ(both.status, 2);
  EXPECT_TRUE(both.err.starts_with("quorbel: --ft-in shows feet and inches, --metres metres"))
      << both.err;
}

// A Single's exact decimal digits: the entry that reads back as that Single.
std::string typed(float value) {
  // The exact answers belong to these very Singles. An entry shortened to fewer digits could read
  // back as a neighbouring Single and be compared with another number's answer, so the text is
  // parsed again and must give the same value.
  const std::string text = format_significant(value, 60);
  EXPECT_EQ(parse_number_entry(text).value, value) << text;
  return text;
}

// The value field of each line of a text answer, by its label.
std::map<std::string, std::string> values_by_label(const std::string& answer) {
  std::map<std::string, std::string> values;
  for (const auto& fields : tab_fields(answer)) {
    // A line without exactly label, value and unit is passed over. The unit is joined with one
    // blank only if there is one, giving "292.1 pF" but plain "1.5"; a label that came twice would
    // keep its last value.
    if (fields.size() != 3) continue;
    values[fields[0]] = fields[2].empty() ? fields[1] : fields[1] + " " + fields[2];
  }
  return values;
}

// Checks one result against a table's expected text. The ASSERT on a missing label ends only this
// helper, so the caller goes on with the row's other results.
void expect_shown(const std::map<std::string, std::string>& values, const std::string& label,
                  const quorbel::testing::Expected& expected, std::string_view unit = {}) {
  const auto found = values.find(label);
  ASSERT_NE(found, values.end()) << label;
  // The tables write a prefix after a blank ("292.1 p" for 292.1 pF), other units apart.
  const auto with_unit = [unit](std::string text) { return text + std::string(unit); };
  if (found->second == with_unit(expected.shown)) return;
  // Some results have a second accepted text in "other". It is empty when there is none, and must
  // then be skipped, or a result consisting of the unit alone would match.
  EXPECT_TRUE(*expected.other != '\0' && found->second == with_unit(expected.other))
      << label << ": " << found->second << ", not " << with_unit(expected.shown);
}

// Random entries through the whole command line, against the exact answers of their
// Singles computed apart at high precision.
TEST(MeasurementCommandLine, RandomEntriesShowTheCorrectlyRoundedExactResult) {
  for (const auto& row : quorbel::testing::kExactTrims) {
    const auto values =
        values_by_label(run_cli({"trim", typed(row.now), typed(row.wanted), typed(row.feet)}).out);
    expect_shown(values, "new length", row.new_length, " ft");
    // The answer has either a "cut" or an "add" line, and which one it is decides how the signed
    // change in the table is compared.
    const bool cut = values.count("cut") != 0;
    quorbel::testing::Expected change = row.change;
    // Local copies, because the Expected passed on below holds plain character pointers: these
    // strings must live until that call is over.
    std::string shown = change.shown, other = change.other;
    if (!cut) {  // an addition is shown without its minus sign
      shown = shown.substr(shown.front() == '-' ? 1 : 0);
      // An empty "other" is passed through as it is, since front() must not be called on an empty
      // string.
      other = other.empty() ? other : other.substr(other.front() == '-' ? 1 : 0);
    }
    expect_shown(values, cut ? "cut" : "add", {shown.c_str(), other.c_str()}, " ft");
  }
  for (const auto& row : quorbel::testing::kExactSwrs) {
    const auto values =
        values_by_label(run_cli({"swr", typed(row.forward), typed(row.reflected)}).out);
    expect_shown(values, "swr", row.swr);
    expect_shown(values, "return loss", row.return_loss, " dB");
    expect_shown(values, "mismatch loss", row.mismatch_loss, " dB");
    expect_shown(values, "reflection coefficient", row.reflection);
    expect_shown(values, "reflected power", row.share, " %");
  }
  // A level in dBm gives a power, a bare number in the next table is watts and gives a level, so
  // "first" holds the power in the one table and the dBm figure in the other.
  for (const auto& row : quorbel::testing::kExactDbmLevels) {
    const auto values = values_by_label(run_cli({"dbm", typed(row.level) + "dBm"}).out);
    expect_shown(values, "power", row.first, "W");
    expect_shown(values, "voltage across 50 ohm", row.volts, "V");
  }
  for (const auto& row : quorbel::testing::kExactWattLevels) {
    const auto values = values_by_label(run_cli({"dbm", typed(row.level)}).out);
    expect_shown(values, "level", row.first, " dBm");
    expect_shown(values, "voltage across 50 ohm", row.volts, "V");
  }
  for (const auto& row : quorbel::testing::kExactStubs) {
    const auto values = values_by_label(run_cli({"vf", typed(row.feet), typed(row.mhz)}).out);
    expect_shown(values, "velocity factor", row.velocity_factor);
  }
  // Only the fractional turns have exact answers here; rounding up to whole turns, and what they
  // make, is checked by TheTurnsFeedCoil.
  for (const auto& row : quorbel::testing::kExactWindings) {
    const auto values = values_by_label(
        run_cli({"coil-turns", typed(row.microhenrys), typed(row.diameter), typed(row.length)})
            .out);
    expect_shown(values, "turns", row.turns);
  }
  for (const auto& row : quorbel::testing::kExactResonances) {
    const std::string l = typed(row.microhenrys) + "uH";
    const std::string c = typed(row.picofarads) + "pF";
    const std::string f = typed(row.mhz) + "MHz";
    // Each row is solved for all three unknowns, with the entries in a different order each time:
    // lc has to tell L, C and f by their units, not by their place.
    expect_shown(values_by_label(run_cli({"lc", l, c}).out), "frequency", row.frequency, "Hz");
    expect_shown(values_by_label(run_cli({"lc", f, l}).out), "capacitance", row.capacitance, "F");
    expect_shown(values_by_label(run_cli({"lc", c, f}).out), "inductance", row.inductance, "H");
  }
  for (const auto& row : quorbel::testing::kExactReactances) {
    const std::string f = typed(row.mhz) + "MHz";
    // The first entry's unit chooses between the inductive and the capacitive formula, so each row
    // is asked twice at the same frequency.
    expect_shown(values_by_label(run_cli({"reactance", typed(row.microhenrys) + "uH", f}).out),
                 "reactance", row.inductive, "ohm");
    expect_shown(values_by_label(run_cli({"reactance", typed(row.picofarads) + "pF", f}).out),
                 "reactance", row.capacitive, "ohm");
  }
}

std::string last_line(const std::string& text) {
  // Works without a line break before the last line too: for "ab", start is npos, start + 1 wraps
  // to 0 and end - start to 2, the whole text. Trailing line breaks are left out, and an empty
  // text gives an empty line.
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start + 1, end - start);
}

// "value unit" of each line of a text answer.
std::vector<std::string> shown_values(const std::string& answer) {
  // Unlike values_by_label this drops the labels and keeps repeated values, as an explanation's
  // last line is matched by value alone.
  std::vector<std::string> values;
  for (const auto& fields : tab_fields(answer)) {
    if (fields.size() != 3) continue;
    values.push_back(fields[2].empty() ? fields[1] : fields[1] + " " + fields[2]);
  }
  return values;
}

// Goes through every registered calculation, so a new one is tested as soon as it is listed, and
// needs example entries for that.
TEST(MeasurementCommandLine, AWorkedExplanationEndsInAValueTheAnswerShows) {
  for (const Calculation* calculation : all_calculations()) {
    SCOPED_TRACE(calculation->name);
    ASSERT_FALSE(calculation->example.empty()) << "no entries to work it through with";
    std::vector<std::string_view> args{calculation->name};
    // Splits the example at blanks. Both min calls are for the last word, where find gives npos:
    // with "100 4" the second round has rest "4", takes 1 character and removes 1, not 2, which
    // would go past the end.
    for (std::string_view rest = calculation->example; !rest.empty();) {
      const std::size_t blank = std::min(rest.find(' '), rest.size());
      args.push_back(rest.substr(0, blank));
      rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
    const CliRun answer = run_cli(args);
    ASSERT_EQ(answer.status, 0) << answer.err;
    // The same entries again with "explain" in front, so both answers come from the same input.
    args.insert(args.begin(), "explain");
    const CliRun worked = run_cli(args);
    ASSERT_EQ(worked.status, 0) << worked.err;
    EXPECT_TRUE(worked.out.starts_with(std::string(calculation->name) + ": ")) << worked.out;
    const std::string last = last_line(worked.out);
    const std::size_t shown = last.rfind(", shown ");
    ASSERT_NE(shown, std::string::npos) << worked.out;
    const std::vector<std::string> values = shown_values(answer.out);
    // 8 is the length of ", shown ". What follows must equal a whole "value unit" of the answer; a
    // search in its text would let "1.5" pass for "11.5".
    EXPECT_NE(std::find(values.begin(), values.end(), last.substr(shown + 8)), values.end())
        << last << "\n"
        << answer.out;
  }
}

// The steps print unrounded doubles and then the shown figure, so the SWR here reads
// 1.4999999999999998 beside 1.5, the same pair as in the JSON answer.
TEST(MeasurementCommandLine, ExplainSwrEndsInTheShownSwr) {
  const CliRun run = run_cli({"explain", "swr", "100", "4"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.ends_with("  SWR = (1 + rho) / (1 - rho) = 1.4999999999999998, shown 1.5\n"))
      << run.out;
  EXPECT_NE(run.out.find("  return loss = -10 x log10(REFL / FWD) = 13.979400086720375 dB, "
                         "shown 13.98 dB\n"),
            std::string::npos);
  // The entries are refused as the answer refuses them.
  const CliRun refused = run_cli({"explain", "swr", "4", "100"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  // The message is the same text as without explain: it names swr and its entry, not explain.
  EXPECT_EQ(refused.err, run_cli({"swr", "4", "100"}).err);
  // The calculation's own options work with its entries; a format of answers does not.
  EXPECT_TRUE(run_cli({"explain", "coax", "14.2", "--vf", "0.82"})
                  .out.ends_with("  half wave = 2 x quarter wave = 28.6999989 ft, stored, shown "
                                 "28.7 ft\n"));
  // An explanation is text only, so a format option is a mistake after explain, whereas --vf fails
  // just below because swr does not declare it.
  EXPECT_EQ(run_cli({"explain", "swr", "100", "4", "--json"}).status, 2);
  EXPECT_EQ(run_cli({"explain", "swr", "100", "4", "--vf", "0.5"}).err,
            "quorbel: --vf is not an option of swr\n");
  // With --metres the lengths shown are named after the steps.
  EXPECT_TRUE(run_cli({"explain", "trim", "7.05", "7.15", "10m", "--metres"})
                  .out.ends_with("With --metres the lengths are shown converted:\n"
                                 "  new length 9.86 m\n  cut 0.14 m\n"));
}

// The shown velocity factor of a stub, given to coax --vf, cuts the stub again: coax's
// quarter wave is 248.5 / f, about 1.06 % longer than c / 4f, so the length comes back
// that much longer, within the four digits of the factor.
TEST(MeasurementCommandLine, TheVelocityFactorFeedsCoax) {
  const struct {
    const char* feet;
    const char* mhz;
  } stubs[] = {{"11.32", "14.2"}, {"20.5", "7.1"}, {"44.9", "3.6"}, {"1.11", "146"},
               {"5.46", "28.4"},  {"0.37", "440"}, {"96.5", "1.85"}};
  // The ratio of coax's 248.5 / f feet to c / 4f, with f in MHz: 4 x 0.3048 x 10^6 = 1219200 turns
  // the feet into metres and the megahertz into hertz. It comes to about 1.0106.
  const double kCoaxOverLight = 248.5 * 1219200 / 299792458;
  for (const auto& stub : stubs) {
    SCOPED_TRACE(stub.feet);
    const CliRun vf = run_cli({"vf", stub.feet, stub.mhz});
    ASSERT_EQ(vf.status, 0) << vf.err;
    // The factor is passed on exactly as printed, as a user would copy it, with its rounding.
    const std::string factor = tab_fields(vf.out).front()[1];
    const CliRun coax = run_cli({"coax", stub.mhz, "--vf", factor});
    ASSERT_EQ(coax.status, 0) << coax.err;
    const double quarter = std::stod(tab_fields(coax.out).front()[1]);
    const double feet = std::stod(stub.feet);
    // The sum of the two roundings: up to 0.00005 in the factor, scaled by the free-space quarter
    // wave, and half a hundredth in coax's shown feet; 1e-9 covers the doubles. At 14.2 MHz that
    // is 17.5 x 0.00005 + 0.005 = 0.005875 ft.
    const double tolerance = 248.5 / std::stod(stub.mhz) * 0.00005 + 0.005 + 1e-9;
    EXPECT_NEAR(quarter, feet * kCoaxOverLight, tolerance) << factor;
  }
}

// The whole turns coil-turns finds, given to coil, make its inductance: at least the one
// asked for, where one turn fewer falls short.
TEST(MeasurementCommandLine, TheTurnsFeedCoil) {
  const struct {
    const char* microhenrys;
    const char* diameter;
    const char* length;
  } coils[] = {{"10", "1", "1"},       {"3.3", "0.5", "1.25"}, {"150", "2", "4"},
               {"0.5", "0.25", "0.5"}, {"7067", "3.3", "3.1"}, {"25", "1.5", "2"}};
  for (const auto& coil : coils) {
    SCOPED_TRACE(coil.microhenrys);
    const CliRun turns = run_cli({"coil-turns", coil.microhenrys, coil.diameter, coil.length});
    ASSERT_EQ(turns.status, 0) << turns.err;
    const auto lines = tab_fields(turns.out);
    // The answer's lines are taken by place: 0 is the turns, 1 the whole turns, 2 the inductance
    // those make. A change in their order breaks this test.
    const std::string whole = lines[1][1];
    const CliRun wound = run_cli({"coil", coil.diameter, coil.length, whole});
    EXPECT_EQ(wound.out, "inductance\t" + lines[2][1] + "\tuH\n");
    const double wanted = std::stod(coil.microhenrys);
    // The shown inductance has two decimals and may be rounded down by up to 0.005, hence the
    // allowance.
    EXPECT_GE(std::stod(lines[2][1]), wanted - 0.005);
    // Shows that the count is the smallest that will do. For 10 uH on a 1 by 1 inch coil 24.08
    // turns become 25, which make 10.78 uH; 24 would make about 9.93, too little.
    const std::string fewer = std::to_string(std::stoi(whole) - 1);
    const CliRun short_of = run_cli({"coil", coil.diameter, coil.length, fewer});
    EXPECT_LT(std::stod(tab_fields(short_of.out).front()[1]), wanted);
  }
}

}  // namespace
}  // namespace quorbel::cli
