/*
 * Offers the coil-turns calculation on the command line only: inductance, diameter and length go
 * in, and the turns, the whole turns and the inductance of those come out. coil_turns first asks
 * refuse_winding and then takes its numbers from coil_winding. work_coil_turns runs the same
 * functions again to lay the steps out as text, so the worked steps and the answer agree. The note
 * warns about short coils, for which the formula is less accurate.
 */
#include <array>
#include <string>

#include "calculators/frame/worked_steps.h"
#include "calculators/rf/air_coil.h"
#include "calculators/rf/coil_turns.h"
#include "calculators/rf/entry_notes.h"
#include "calculators/rf/measurement_commands.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{
    EntryDescription{
        .name = "MICROHENRYS", .label = "inductance", .unit = "uH", .quantity = Quantity::count},
    EntryDescription{
        .name = "DIAMETER", .label = "diameter", .unit = "in", .quantity = Quantity::length_inches},
    EntryDescription{
        .name = "LENGTH", .label = "length", .unit = "in", .quantity = Quantity::length_inches},
};

// In the order in which coil_turns adds its results. The whole turns are a count and are shown as
// such, while the exact turns keep their fraction.
constexpr std::array kResults{
    ResultDescription{"turns", "", Length::none, false, ShownAs::plain},
    ResultDescription{"whole turns", "", Length::none, false, ShownAs::whole},
    ResultDescription{"inductance of the whole turns", "uH", Length::none, false},
};

std::optional<Refusal> coil_turns(std::span<const Entry> entries, const Settings&,
                                  Results& results) {
  const Single microhenrys = entries[0].number;
  const Single diameter = entries[1].number;
  const Single length = entries[2].number;
  // Must come before coil_winding, which divides by the diameter and takes a square root without
  // checking its arguments.
  if (auto refusal = refuse_winding(microhenrys, diameter, length)) return refusal;
  const CoilWinding winding = coil_winding(microhenrys, diameter, length);
  // The entries 10 1 1 give a form of 18 + 40 = 58, and sqrt(10 x 58) / 1 is about 24.08 turns.
  // Rounded up that is 25, whose inductance is 625 / 58, about 10.78 uH and so a little above the
  // 10 asked for.
  results.add_computed(winding.turns);
  results.add_computed(winding.whole_turns);
  results.add_number(winding.whole_turns_inductance);
  return std::nullopt;
}

std::string work_coil_turns(std::span<const Entry> entries, const Settings&) {
  // Expects entries that coil_turns accepts, since refuse_winding is not asked again here.
  const CoilWinding winding = coil_winding(entries[0].number, entries[1].number, entries[2].number);
  WorkedSteps steps("coil-turns: the turns the coil formula needs for an inductance");
  steps.entry("L", entries[0].number, "uH");
  steps.entry("d", entries[1].number, "in");
  steps.entry("l", entries[2].number, "in");
  steps.step("18 x d + 40 x l", "", winding.form);
  steps.result("n", "sqrt(L x (18 x d + 40 x l)) / d", winding.turns, ShownAs::plain, "");
  steps.result("whole turns", "n rounded up", winding.whole_turns, ShownAs::whole, "");
  // The winding keeps only the final inductance, so the coil formula is run once more for its
  // numerator and denominator. These are the stored Singles, which is why 18 x d + 40 x l appears
  // a second time after the double of the first step.
  const CoilInductance coil =
      coil_inductance(entries[1].number, entries[2].number, winding.whole_turns);
  steps.stored("numerator", "d x d x turns x turns", coil.numerator);
  steps.stored("denominator", "18 x d + 40 x l", coil.denominator);
  steps.stored_result("inductance", "numerator / denominator", coil.inductance, "uH");
  return steps.text();
}

constexpr std::string_view kCoilTurnsExplanation =
    "coil-turns: the turns n of a single-layer air-core coil of diameter d\n"
    "and length l in inches (millimetres with --metres) for an inductance L\n"
    "in microhenrys, by the coil's L = d x d x n x n / (18 x d + 40 x l)\n"
    "turned round\n"
    "  n = sqrt(L x (18 x d + 40 x l)) / d\n"
    "The whole turns are n rounded up, and their inductance is the coil\n"
    "calculation's own (stored in Singles, two decimals). It is good to\n"
    "about 1 % for coils longer than 0.4 x d; a shorter coil needs more\n"
    "turns than this.\n";

// The turns come from the same formula as the coil's, so they read low in the same shape.
bool note_on_coil_turns(std::span<const std::string_view>, std::span<const Entry> entries,
                        std::string* text) {
  if (!coil_is_short(entries[1].number, entries[2].number)) return false;
  // A null text means that the caller only wants to know whether there is a note, so the wording
  // is not built.
  if (text != nullptr) *text = coil_shape_note(entries[1].number, entries[2].number);
  return true;
}

std::string explain_coil_turns() {
  return with_computed_rounding(kCoilTurnsExplanation);
}

}  // namespace

// kEntries and kResults have static storage and outlive the returned value. The calculation is not
// guarded; zero and negative entries are turned away by refuse_winding, which gives a reason.
Calculation coil_turns_calculation() {
  return {.name = "coil-turns",
          .summary = "coil turns for an inductance",
          .kind = EntryKind::number,
          .entries = kEntries,
          .results = kResults,
          .guarded = false,
          .screen = command_line_only,
          .compute = coil_turns,
          .explain = explain_coil_turns,
          .note = note_on_coil_turns,
          .work = work_coil_turns,
          .example = "10 1 1"};
}

}  // namespace quorbel
