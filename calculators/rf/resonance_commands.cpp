/*
 * Offers two calculations on the command line: lc, which finds the third of L, C and f, and
 * reactance, which gives the ohms of one part at a frequency. Each has a reader, read_components
 * or read_reactance, that parses the typed texts and applies the refusals of resonance.h. The
 * compute function and the worked steps both call that reader; the compute function returns its
 * refusal, while the worked steps do not look at it and so may run only on accepted entries.
 * Values stay in uH, pF and MHz until in_base_unit turns the result of lc into H, F or Hz.
 */
#include <array>
#include <string>

#include "calculators/frame/worked_steps.h"
#include "calculators/rf/measurement_commands.h"
#include "calculators/rf/resonance.h"

namespace quorbel {

namespace {

constexpr std::string_view kComponentHelp =
    "L (H), C (F) or f (Hz), with a prefix: 1.72uH, 292.1pF, 7.1MHz";

// Both entries have the same name and help because L, C and f may come in either order; the unit
// tells them apart.
constexpr std::array kLcEntries{
    EntryDescription{.name = "ENTRY",
                     .label = "first entry",
                     .unit = "",
                     .quantity = Quantity::name,
                     .help = kComponentHelp},
    EntryDescription{.name = "ENTRY",
                     .label = "second entry",
                     .unit = "",
                     .quantity = Quantity::name,
                     .help = kComponentHelp},
};

// The frequency first, as the calculation is named after it; the two given are absent.
constexpr std::array kLcResults{
    ResultDescription{"frequency", "Hz", Length::none, false, ShownAs::si},
    ResultDescription{"inductance", "H", Length::none, false, ShownAs::si},
    ResultDescription{"capacitance", "F", Length::none, false, ShownAs::si},
};
// The kind behind each row of kLcResults, in the same order. It differs from the order of
// Component, where inductance comes first, so a row cannot be found by casting the kind to an
// index.
constexpr std::array kLcResultKinds{Component::frequency, Component::inductance,
                                    Component::capacitance};

// From the held units (uH, pF, MHz) to the unit shown: a division or product by a power
// of ten that a double holds exactly, rounded once.
double in_base_unit(Component kind, double value) {
  switch (kind) {
    case Component::inductance:
      return value / 1e6;
    case Component::capacitance:
      return value / 1e12;
    case Component::frequency:
      break;
  }
  return value * 1e6;
}

// The parts are complete only when there is no refusal: if the first entry fails, the second is
// never read and keeps its defaults.
struct ReadComponents {
  std::array<ComponentReading, 2> parts;
  std::optional<Refusal> refusal;
};

ReadComponents read_components(std::span<const Entry> entries) {
  ReadComponents read;
  for (std::size_t i = 0; i < read.parts.size(); ++i) {
    read.parts[i] = read_component(entries[i].text);
    if (!read.parts[i].reading.value) {
      // Stops at the first entry without a value, so that its own reason is the one reported and
      // refuse_resonance below receives two readings that both hold values.
      read.refusal = Refusal{i, read.parts[i].reading.refusal};
      return read;
    }
  }
  read.refusal = refuse_resonance(read.parts[0], read.parts[1]);
  return read;
}

std::optional<Refusal> lc(std::span<const Entry> entries, const Settings&, Results& results) {
  const ReadComponents read = read_components(entries);
  if (read.refusal) return read.refusal;
  const Resonance found = resonance(read.parts[0], read.parts[1]);
  // Each row gets either a value or an absent mark, to keep the results in step with kLcResults.
  // For 292.1pF 7.1MHz the frequency is absent, the inductance is 1.72 uH passed on as 0.00000172
  // H, and the capacitance is absent.
  for (const Component kind : kLcResultKinds) {
    if (kind == found.found) {
      results.add_computed(in_base_unit(kind, found.value));
    } else {
      results.add_absent();
    }
  }
  return std::nullopt;
}

// Shows a typed part in its held unit, not the one typed: 2.2nF appears as 2200 pF. Both tables
// are indexed by the value of Component and must keep its order.
void work_entry(WorkedSteps& steps, const ComponentReading& part) {
  constexpr std::array<std::string_view, 3> kNames{"L", "C", "f"};
  constexpr std::array<std::string_view, 3> kUnits{"uH", "pF", "MHz"};
  const auto i = static_cast<std::size_t>(part.kind);
  steps.entry(kNames[i], *part.reading.value, kUnits[i]);
}

std::string work_lc(std::span<const Entry> entries, const Settings&) {
  const ReadComponents read = read_components(entries);
  // Reads both values without a test, so the entries must be ones that lc accepts.
  const Resonance found = resonance(read.parts[0], read.parts[1]);
  WorkedSteps steps("lc: f = 1 / (2 pi sqrt(L C)), in uH, pF and MHz");
  work_entry(steps, read.parts[0]);
  work_entry(steps, read.parts[1]);
  steps.step("2 pi", "", kTwoPi);
  const auto shown = static_cast<std::size_t>(found.found);
  // These are only the texts shown, in the order of Component; the value comes from resonance(). A
  // change to the formulas in resonance.cpp must be repeated here and in kLcExplanation.
  const std::array<std::string_view, 3> kFormulas{
      "10^6 / ((2 pi x f)^2 x C)", "10^6 / ((2 pi x f)^2 x L)", "10^3 / (2 pi x sqrt(L x C))"};
  const std::array<std::string_view, 3> kNames{"L", "C", "f"};
  const std::array<std::string_view, 3> kHeld{"uH", "pF", "MHz"};
  const std::array<std::string_view, 3> kShownIn{"H", "F", "Hz"};
  // The value is shown twice: here in the held unit, as the formula gives it, and then in the base
  // unit as the result.
  steps.step(kNames[shown], kFormulas[shown], found.value, kHeld[shown]);
  steps.result(kNames[shown], "", in_base_unit(found.found, found.value), ShownAs::si,
               kShownIn[shown]);
  return steps.text();
}

constexpr std::string_view kLcExplanation =
    "lc: of an inductance L, a capacitance C and a frequency f, the third\n"
    "from the two given, told apart by their units (H, F, Hz with a prefix)\n"
    "  f = 1 / (2 x pi x sqrt(L x C))\n"
    "  L = 1 / ((2 x pi x f)^2 x C)      C = 1 / ((2 x pi x f)^2 x L)\n"
    "worked in uH, pF and MHz, where they read\n"
    "  f = 10^3 / (2 x pi x sqrt(L x C))   L = 10^6 / ((2 x pi x f)^2 x C)\n"
    "pi is the double nearest to it.\n"
    "Other calculators: the same formula; a real circuit adds its stray\n"
    "capacitance and the inductance of its leads.\n";

std::string explain_lc() {
  return with_computed_rounding(kLcExplanation);
}

constexpr std::array kReactanceEntries{
    EntryDescription{.name = "ENTRY",
                     .label = "inductance or capacitance",
                     .unit = "",
                     .quantity = Quantity::name,
                     .help = "L (H) or C (F), with a prefix: 10uH, 100pF"},
    EntryDescription{.name = "FREQ",
                     .label = "frequency",
                     .unit = "MHz",
                     .quantity = Quantity::frequency_mhz,
                     .help = "frequency: Hz, kHz, MHz or GHz, or k, M or G after it"},
};

constexpr std::array kReactanceResults{
    ResultDescription{"reactance", "ohm", Length::none, false, ShownAs::si}};

// `mhz` stays 0 when either entry cannot be read, so it means something only once the refusal has
// been ruled out.
struct ReadReactance {
  ComponentReading part;
  Single mhz = 0;
  std::optional<Refusal> refusal;
};

ReadReactance read_reactance(std::span<const Entry> entries) {
  ReadReactance read;
  read.part = read_component(entries[0].text);
  if (!read.part.reading.value) {
    // The part is settled before the frequency is looked at, so when both entries are bad the
    // first is the one reported.
    read.refusal = Refusal{0, read.part.reading.refusal};
    return read;
  }
  const UnitEntry frequency = parse_unit_entry(entries[1].text, Quantity::frequency_mhz, false);
  // The parser's own reason goes first; a missing value without one gets the general wording. Only
  // a frequency with a value reaches refuse_reactance, which then checks the kind of the part and
  // that both numbers are above 0.
  if (!frequency.refusal.empty()) {
    read.refusal = Refusal{1, frequency.refusal};
  } else if (!frequency.number.value) {
    read.refusal = Refusal{1, "not a number"};
  } else {
    read.mhz = *frequency.number.value;
    read.refusal = refuse_reactance(read.part, read.mhz);
  }
  return read;
}

std::optional<Refusal> reactance_of(std::span<const Entry> entries, const Settings&,
                                    Results& results) {
  const ReadReactance read = read_reactance(entries);
  if (read.refusal) return read.refusal;
  results.add_computed(reactance(read.part, read.mhz));
  return std::nullopt;
}

std::string work_reactance(std::span<const Entry> entries, const Settings&) {
  // The refusal is not looked at, so this must follow a reactance_of that accepted the same
  // entries.
  const ReadReactance read = read_reactance(entries);
  WorkedSteps steps("reactance: of an inductance, 2 pi f L; of a capacitance, 1 / (2 pi f C)");
  work_entry(steps, read.part);
  steps.entry("f", read.mhz, "MHz");
  steps.step("2 pi", "", kTwoPi);
  // Makes the same choice as reactance(): an inductance, or else a capacitance. The formula shown
  // therefore matches the one used, as long as read_reactance has refused a frequency as the first
  // entry.
  const bool inductive = read.part.kind == Component::inductance;
  steps.result("X", inductive ? "2 pi x f x L" : "10^6 / (2 pi x f x C)",
               reactance(read.part, read.mhz), ShownAs::si, "ohm");
  return steps.text();
}

constexpr std::string_view kReactanceExplanation =
    "reactance: the reactance X in ohms of an inductance L or a capacitance\n"
    "C at f\n"
    "  X = 2 x pi x f x L           X = 1 / (2 x pi x f x C)\n"
    "worked in uH, pF and MHz, where they read X = 2 x pi x f x L and\n"
    "X = 10^6 / (2 x pi x f x C); pi is the double nearest to it. The first\n"
    "entry is told apart by its unit, H or F; a frequency there is refused.\n"
    "Other calculators: the same formulas, for ideal parts.\n";

std::string explain_reactance() {
  return with_computed_rounding(kReactanceExplanation);
}

}  // namespace

// Entries are taken as text because the unit letters decide what each one is; a number alone would
// not tell L from C.
Calculation resonance_calculation() {
  return {.name = "lc",
          .summary = "LC resonance: the third of L, C and f",
          .kind = EntryKind::text,
          .entries = kLcEntries,
          .results = kLcResults,
          .guarded = false,
          .screen = command_line_only,
          .compute = lc,
          .explain = explain_lc,
          .work = work_lc,
          .example = "292.1pF 7.1MHz"};
}

// The example works out as 10^6 / (6.2832 x 7.1 x 100), about 224.2 ohm. The second entry is also
// text, and read_reactance parses its unit.
Calculation reactance_calculation() {
  return {.name = "reactance",
          .summary = "reactance of an L or a C at a frequency",
          .kind = EntryKind::text,
          .entries = kReactanceEntries,
          .results = kReactanceResults,
          .guarded = false,
          .screen = command_line_only,
          .compute = reactance_of,
          .explain = explain_reactance,
          .work = work_reactance,
          .example = "100pF 7.1MHz"};
}

}  // namespace quorbel
