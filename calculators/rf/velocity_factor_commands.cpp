/*
 * Finds a line's velocity factor from the length and resonant frequency of a quarter-wave stub, as
 * a command-line calculator. vf refuses or computes, work_vf shows the steps, and both take their
 * figure from stub_velocity_factor, so the answer and its working agree.
 * velocity_factor_calculation hands these out together with the tables and the explanation.
 */
#include <array>
#include <string>

#include "calculators/frame/worked_steps.h"
#include "calculators/rf/measurement_commands.h"
#include "calculators/rf/velocity_factor.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{
    EntryDescription{
        .name = "LENGTH", .label = "stub length", .unit = "ft", .quantity = Quantity::length_feet},
    kFrequencyEntry,
};

// A bare ratio: the unit is empty, and Length::none keeps it out of the feet-and-inches form.
constexpr std::array kResults{
    ResultDescription{"velocity factor", "", Length::none, false, ShownAs::plain}};

// A stub of 11.32 ft at 14.2 MHz gives 11.32 x 14.2 x 1219200 / 299792458 = 0.654; one of 33 ft at
// the same frequency would give 1.91 and is refused.
std::optional<Refusal> vf(std::span<const Entry> entries, const Settings&, Results& results) {
  if (auto refusal = refuse_stub(entries[0].number, entries[1].number)) return refusal;
  results.add_computed(stub_velocity_factor(entries[0].number, entries[1].number));
  return std::nullopt;
}

std::string work_vf(std::span<const Entry> entries, const Settings&) {
  WorkedSteps steps("vf: the velocity factor of a line from a quarter-wave stub");
  steps.entry("length", entries[0].number, "ft");
  steps.entry("f", entries[1].number, "MHz");
  // Multiplied as doubles, where the product of two Singles is exact, so this step shows the very
  // product that the result is worked from.
  steps.step("f x length", "", double{entries[1].number} * double{entries[0].number});
  steps.note("1219200 = 4 x 10^6 Hz a MHz x 0.3048 m a foot; c = 299792458 m/s");
  steps.result("VF", "f x length x 1219200 / c",
               stub_velocity_factor(entries[0].number, entries[1].number), ShownAs::plain, "");
  return steps.text();
}

// The 245.9 is 299792458 / 1219200, and 248.5 is the constant shown in work_coax; the 1 % is their
// ratio, so the text must follow if either changes.
constexpr std::string_view kVfExplanation =
    "vf: the velocity factor of a line whose quarter-wave stub, l feet long\n"
    "(metres with --metres), resonates at f MHz\n"
    "  VF = 4 x f x 10^6 x l x 0.3048 / c,   c = 299792458 m/s exactly\n"
    "worked as f x l x 1219200 / 299792458. Above 1 the stub was no quarter\n"
    "wave. The result is what coax --vf takes.\n"
    "Other calculators: the same formula; coax's own quarter wave 248.5 / f\n"
    "feet is about 1 % longer than c / 4f (245.9 / f), so a stub cut to\n"
    "coax's length at this factor dips about 1 % low.\n";

std::string explain_vf() {
  return with_computed_rounding(kVfExplanation);
}

}  // namespace

Calculation velocity_factor_calculation() {
  return {.name = "vf",
          .summary = "velocity factor from a quarter-wave stub",
          .kind = EntryKind::number,
          .entries = kEntries,
          .results = kResults,
          .guarded = false,
          .screen = command_line_only,
          .compute = vf,
          .explain = explain_vf,
          .work = work_vf,
          .example = "3.45m 14.2"};
}

}  // namespace quorbel
