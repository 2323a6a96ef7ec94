/*
 * Describes and computes the command-line calculation of a line's match from two powers, with no
 * screen of its own. swr_calculation gives the caller the entry and result tables together with
 * the functions that use them. The compute function refuses unusable powers first, then passes on
 * the figures of line_match in the order of the result table. The worked steps call the same
 * line_match, so both outputs rest on the same doubles.
 */
#include <array>
#include <string>

#include "calculators/frame/worked_steps.h"
#include "calculators/rf/measurement_commands.h"
#include "calculators/rf/swr.h"

namespace quorbel {

namespace {

// The order is a contract: the functions below read the forward power as entries[0] and the
// reflected power as entries[1].
constexpr std::array kEntries{
    EntryDescription{
        .name = "FWD_WATTS", .label = "forward power", .unit = "W", .quantity = Quantity::power},
    EntryDescription{
        .name = "REFL_WATTS", .label = "reflected power", .unit = "W", .quantity = Quantity::power},
};

// Rows are matched to values by position, so a row added or moved here needs the same change in
// the loop of swr.
constexpr std::array kResults{
    ResultDescription{"swr", "", Length::none, false, ShownAs::plain},
    ResultDescription{"return loss", "dB", Length::none, false, ShownAs::decibels},
    ResultDescription{"mismatch loss", "dB", Length::none, false, ShownAs::decibels},
    ResultDescription{"reflection coefficient", "", Length::none, false, ShownAs::plain},
    ResultDescription{"reflected power", "%", Length::none, false, ShownAs::plain},
};

std::optional<Refusal> swr(std::span<const Entry> entries, const Settings&, Results& results) {
  // This must come before line_match, which divides by the forward power and by 1 - rho without
  // checks: equal powers would give rho = 1 and a zero divisor.
  if (auto refusal = refuse_line_match(entries[0].number, entries[1].number)) return refusal;
  const LineMatch match = line_match(entries[0].number, entries[1].number);
  for (const double value : {match.swr, match.return_loss, match.mismatch_loss, match.reflection,
                             match.reflected_share}) {
    results.add_computed(value);
  }
  return std::nullopt;
}

// The SWR comes last: the figure a learner checks the meter against.
std::string work_swr(std::span<const Entry> entries, const Settings&) {
  // Expects powers that refuse_line_match accepts, since nothing is checked again here.
  const LineMatch match = line_match(entries[0].number, entries[1].number);
  WorkedSteps steps("swr: the match of a line from its forward and reflected power");
  steps.entry("FWD", entries[0].number, "W");
  steps.entry("REFL", entries[1].number, "W");
  steps.step("REFL / FWD", "", match.power_ratio);
  steps.result("rho", "sqrt(REFL / FWD)", match.reflection, ShownAs::plain, "");
  steps.result("return loss", "-10 x log10(REFL / FWD)", match.return_loss, ShownAs::decibels,
               "dB");
  steps.result("mismatch loss", "-10 x log10((FWD - REFL) / FWD)", match.mismatch_loss,
               ShownAs::decibels, "dB");
  steps.result("reflected power", "100 x REFL / FWD", match.reflected_share, ShownAs::plain, "%");
  steps.result("SWR", "(1 + rho) / (1 - rho)", match.swr, ShownAs::plain, "");
  return steps.text();
}

constexpr std::string_view kSwrExplanation =
    "swr: the standing-wave ratio of a line from the forward power FWD and\n"
    "the reflected power REFL a wattmeter reads, in W\n"
    "  rho           = sqrt(REFL / FWD)   (the reflection coefficient)\n"
    "  SWR           = (1 + rho) / (1 - rho)\n"
    "  return loss   = -10 x log10(REFL / FWD) dB\n"
    "  mismatch loss = -10 x log10(1 - rho x rho) dB, with 1 - rho x rho\n"
    "                  worked as (FWD - REFL) / FWD\n"
    "  reflected     = 100 x REFL / FWD per cent\n"
    "REFL must be less than FWD.\n"
    "Other calculators: the same formulas; the mismatch loss is the power\n"
    "the load does not take, not a loss in the line, and a meter far from\n"
    "the load reads a lower SWR than the load has, by the line's loss.\n";

std::string explain_swr() {
  return with_computed_rounding(kSwrExplanation);
}

}  // namespace

// The example 100 4 gives a ratio of 0.04 and rho = 0.2, so the SWR is 1.2 / 0.8 = 1.5, the return
// loss about 13.98 dB, the mismatch loss about 0.18 dB and the reflected power 4 %.
Calculation swr_calculation() {
  return {.name = "swr",
          .summary = "SWR, return and mismatch loss from two powers",
          .kind = EntryKind::number,
          .entries = kEntries,
          .results = kResults,
          .guarded = false,
          .screen = command_line_only,
          .compute = swr,
          .explain = explain_swr,
          .work = work_swr,
          .example = "100 4"};
}

}  // namespace quorbel
