/*
 * Drives the measurement commands through their descriptions, much as the command line does: look
 * up by name, convert the typed texts, compute, then format the results and the worked
 * explanation. The answer helper carries out that path and returns plain strings, so the tests
 * compare whole output lines. Separate tables cover successful answers and refusals, and one test
 * checks that the descriptions themselves are complete.
 */
#include "calculators/rf/measurement_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/entry_units.h"

namespace quorbel {
namespace {

// An unknown name records a failure and falls back to the first command, because a reference must
// be returned.
const Calculation& calculation(std::string_view name) {
  for (const Calculation& c : measurement_commands()) {
    if (c.name == name) return c;
  }
  ADD_FAILURE() << name << " is not among the calculations";
  return measurement_commands().front();
}

// The entries as the command line reads them: numbers through their units, texts as typed.
std::vector<Entry> entries_of(const Calculation& c, std::vector<std::string> typed) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    Entry entry;
    // A command is either numeric or textual as a whole. Only numeric entries go through the units
    // of their quantity, so 33ft and 3.45m both arrive in feet; textual ones leave parsing, and
    // refusing, to compute.
    if (c.kind == EntryKind::number) {
      const UnitEntry read = parse_unit_entry(typed[i], c.entries[i].quantity, false);
      EXPECT_TRUE(read.number.value) << typed[i];
      // After a recorded failure, 0 stands in so that the later entries keep their positions.
      entry.number = read.number.value.value_or(0);
    } else {
      entry.text = typed[i];
    }
    entries.push_back(entry);
  }
  return entries;
}

// After a refusal, shown and worked stay empty.
struct Answer {
  std::optional<Refusal> refusal;
  std::vector<std::string> shown;  // "label value unit" a result; absent ones left out
  std::string worked;
};

Answer answer(std::string_view name, std::vector<std::string> typed) {
  const Calculation& c = calculation(name);
  const std::vector<Entry> entries = entries_of(c, std::move(typed));
  Results results;
  Answer out;
  out.refusal = c.compute(entries, Settings{}, results);
  // Results are read only after a successful compute; a refused one need not have filled them.
  if (out.refusal) return out;
  const auto values = results.values();
  // Values and descriptions are paired by index, so an absent result still has to take up its
  // slot.
  EXPECT_EQ(values.size(), c.results.size()) << name;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ResultDescription& result = c.results[i];
    if (values[i].absent) continue;
    std::string line(result.label);
    if (values[i].is_computed) {
      // A result without a unit leaves a trailing space, hence "swr 1.5 " in the table.
      const ShownQuantity shown = show_quantity(values[i].computed, result.shown_as, result.unit);
      line.append(" ").append(shown.digits).append(" ").append(shown.unit);
    } else if (values[i].is_text) {
      line.append(" ").append(values[i].text());
    } else {
      // Stored numbers are marked only by this word; their digits are checked through the worked
      // explanation.
      line.append(" stored");
    }
    out.shown.push_back(line);
  }
  out.worked = c.work(entries, Settings{});
  return out;
}

// Trailing newlines are skipped first. For "a\nbc\n" end is 3 and the newline before it is at 1,
// giving "bc". With a single line rfind returns npos, and npos + 1 wraps to 0, the start of the
// text.
std::string last_line(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start + 1, end - start);
}

TEST(MeasurementCommands, EachHasEntriesResultsAnExplanationAndNoScreen) {
  for (const Calculation& c : measurement_commands()) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.entries.empty());
    EXPECT_FALSE(c.results.empty());
    EXPECT_EQ(c.screen, command_line_only);
    // ASSERT, since the next line calls through this pointer.
    ASSERT_NE(c.explain, nullptr);
    EXPECT_TRUE(c.explain().starts_with(std::string(c.name) + ": "));
    EXPECT_NE(c.work, nullptr);
  }
}

// Labels belong to fixed slots, so "cut" and "add" are two results of which one is absent; lc
// likewise shows only the quantity it solved for. For 100W, 50 dBm lies 123 dB above the S9 level
// of -73 dBm.
TEST(MeasurementCommands, WorkedExamplesAndTheirExplanationsEndInTheShownResult) {
  const struct {
    const char* name;
    std::vector<std::string> typed;
    std::vector<std::string> shown;
    const char* worked_end;  // the last line of the worked explanation ends so
  } cases[] = {
      {"trim",
       {"7.050", "7.150", "33ft"},
       {"new length 32.54 ft", "cut 0.46 ft"},
       ", shown 0.46 ft"},
      {"trim", {"7.150", "7.050", "32.54"}, {"new length 33 ft", "add 0.46 ft"}, ", shown 0.46 ft"},
      {"swr",
       {"100", "4"},
       {"swr 1.5 ", "return loss 13.98 dB", "mismatch loss 0.18 dB", "reflection coefficient 0.2 ",
        "reflected power 4 %"},
       ", shown 1.5"},
      {"dbm",
       {"-73dBm"},
       {"power 50.12 pW", "level -73 dBm", "level over 1 W -103 dBW",
        "voltage across 50 ohm 50.06 uV", "s-meter S9"},
       ", shown S9"},
      {"dbm",
       {"100W"},
       {"power 100 W", "level 50 dBm", "level over 1 W 20 dBW", "voltage across 50 ohm 70.71 V",
        "s-meter S9+123 dB"},
       ", shown S9+123 dB"},
      {"vf", {"3.45m", "14.2"}, {"velocity factor 0.6537 "}, ", shown 0.6537"},
      {"coil-turns",
       {"10", "1", "1"},
       {"turns 24.08 ", "whole turns 25 ", "inductance of the whole turns stored"},
       ", stored, shown 10.78 uH"},
      {"lc", {"1.72uH", "7.1MHz"}, {"capacitance 292.1 pF"}, ", shown 292.1 pF"},
      {"lc", {"1.72uH", "292.1pF"}, {"frequency 7.101 MHz"}, ", shown 7.101 MHz"},
      {"lc", {"292.1pF", "7.1MHz"}, {"inductance 1.72 uH"}, ", shown 1.72 uH"},
      {"reactance", {"10uH", "7.1MHz"}, {"reactance 446.1 ohm"}, ", shown 446.1 ohm"},
      {"reactance", {"100pF", "7.1"}, {"reactance 224.2 ohm"}, ", shown 224.2 ohm"},
  };
  for (const auto& c : cases) {
    // The inner parentheses make a std::string first; two C strings can't be added.
    SCOPED_TRACE(c.name + (" " + c.typed[0]));
    const Answer got = answer(c.name, c.typed);
    ASSERT_FALSE(got.refusal) << got.refusal->reason;
    EXPECT_EQ(got.shown, c.shown);
    EXPECT_TRUE(last_line(got.worked).ends_with(c.worked_end)) << got.worked;
  }
}

// Numeric commands still need text that parses, or entries_of would fail the test before compute
// could refuse. The textual ones may hold a wrong unit, such as 7.15ft for dbm. Where two values
// conflict, as in swr 4 100 or two inductances for lc, the second entry is blamed.
TEST(MeasurementCommands, RefusalsNameTheEntry) {
  const struct {
    const char* name;
    std::vector<std::string> typed;
    std::size_t entry;
  } cases[] = {
      {"trim", {"0", "7.15", "33"}, 0},
      {"trim", {"7.05", "7.15", "-33"}, 2},
      {"swr", {"100", "100"}, 1},
      {"swr", {"4", "100"}, 1},
      {"swr", {"-1", "0.5"}, 0},
      {"dbm", {"0W"}, 0},
      {"dbm", {"7.15ft"}, 0},
      {"dbm", {"-5uV"}, 0},
      {"vf", {"0", "14.2"}, 0},
      {"vf", {"30", "14.2"}, 0},
      {"coil-turns", {"10", "0", "1"}, 1},
      {"lc", {"1uH", "2mH"}, 1},
      {"lc", {"1pF", "2nF"}, 1},
      {"lc", {"7.1MHz", "14MHz"}, 1},
      {"lc", {"1.72", "7.1MHz"}, 0},
      {"lc", {"0uH", "7.1MHz"}, 0},
      {"reactance", {"7.1MHz", "7.1"}, 0},
      {"reactance", {"10uH", "0"}, 1},
      {"reactance", {"10", "7.1"}, 0},
      {"reactance", {"10uH", "7.1ft"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + (" " + c.typed[0] + " " + c.typed.back()));
    const Answer got = answer(c.name, c.typed);
    // Stops here if nothing was refused, before the optional is dereferenced.
    ASSERT_TRUE(got.refusal);
    EXPECT_EQ(got.refusal->entry, c.entry);
    EXPECT_FALSE(got.refusal->reason.empty());
  }
}

}  // namespace
}  // namespace quorbel
