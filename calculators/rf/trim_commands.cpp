/*
 * Wraps the length-to-frequency proportion of trim_element as a command-line calculator.
 * trim_calculation ties the entry and result tables to three functions: trim computes the values,
 * work_trim writes the same sum out step by step, and explain_trim gives the formula text. trim
 * and work_trim both read the entries by position and call trim_element afresh, so no state passes
 * between them.
 */
#include <array>
#include <string>

#include "calculators/frame/worked_steps.h"
#include "calculators/rf/measurement_commands.h"
#include "calculators/rf/trim.h"

namespace quorbel {

namespace {

// The order matters: trim and work_trim take entries[0] as the frequency now, entries[1] as the
// frequency wanted and entries[2] as the length, and the example string is typed in the same
// order.
constexpr std::array kEntries{
    EntryDescription{.name = "FREQ_NOW",
                     .label = "frequency now",
                     .unit = "MHz",
                     .quantity = Quantity::frequency_mhz},
    EntryDescription{.name = "FREQ_WANTED",
                     .label = "frequency wanted",
                     .unit = "MHz",
                     .quantity = Quantity::frequency_mhz},
    EntryDescription{
        .name = "LENGTH", .label = "length", .unit = "ft", .quantity = Quantity::length_feet},
};

// Length::feet is what lets a result be given in feet and inches for a tape; the three results
// differ in their label alone.
constexpr ResultDescription length_result(std::string_view label) {
  return {label, "ft", Length::feet, false, ShownAs::length};
}

// Either the cut or the addition is given; equal frequencies cut nothing.
constexpr std::array kResults{length_result("new length"), length_result("cut"),
                              length_result("add")};

// With 7.050, 7.150 and 33 the new length is 33 x 7.05 / 7.15 = 32.538 ft, so the cut is 0.462 ft
// and the add is absent.
std::optional<Refusal> trim(std::span<const Entry> entries, const Settings&, Results& results) {
  const Single now = entries[0].number;
  const Single wanted = entries[1].number;
  const Single length = entries[2].number;
  // Comes before the division by the wanted frequency, and before anything is added, so a refusal
  // leaves results untouched.
  if (auto refusal = refuse_trim(now, wanted, length)) return refusal;
  const TrimmedElement element = trim_element(now, wanted, length);
  results.add_computed(element.new_length);
  // Values are matched to kResults by index, so both branches add exactly two more and mark the
  // unused one absent; leaving it out would put an addition under the label "cut".
  if (element.change >= 0) {
    results.add_computed(element.change);
    results.add_absent();
  } else {
    results.add_absent();
    // The change is below 0 here; negated, the addition reads as a positive length.
    results.add_computed(-element.change);
  }
  return std::nullopt;
}

// Makes no check of its own: the entries must be ones that trim accepts, or the wanted frequency
// could be a zero divisor.
std::string work_trim(std::span<const Entry> entries, const Settings&) {
  const TrimmedElement element =
      trim_element(entries[0].number, entries[1].number, entries[2].number);
  WorkedSteps steps("trim: the element's length scales with the wavelength, 1 / f");
  steps.entry("f now", entries[0].number, "MHz");
  steps.entry("f wanted", entries[1].number, "MHz");
  steps.entry("length", entries[2].number, "ft");
  steps.result("new length", "length x f now / f wanted", element.new_length, ShownAs::length,
               "ft");
  // The same test as in trim, so the steps name the side that the answer gives.
  const bool cut = element.change >= 0;
  steps.result(cut ? "cut" : "add", cut ? "length - new length" : "new length - length",
               cut ? element.change : -element.change, ShownAs::length, "ft");
  return steps.text();
}

constexpr std::string_view kTrimExplanation =
    "trim: an element that resonates at f now, l feet long, to resonate at\n"
    "f wanted\n"
    "  new length = l x f now / f wanted\n"
    "  cut        = l - new length\n"
    "  add        = new length - l   (instead, when f wanted is lower)\n"
    "Lengths in feet (or metres with --metres); the frequencies in MHz.\n"
    "Other calculators: the same proportion; trim in small steps, since the\n"
    "end effect and nearby objects make a real element depart from it.\n";

std::string explain_trim() {
  return with_computed_rounding(kTrimExplanation);
}

}  // namespace

Calculation trim_calculation() {
  return {.name = "trim",
          .summary = "trim an element to another frequency",
          .kind = EntryKind::number,
          .entries = kEntries,
          .results = kResults,
          .guarded = false,
          .screen = command_line_only,
          .compute = trim,
          .explain = explain_trim,
          .work = work_trim,
          .example = "7.050 7.150 33"};
}

}  // namespace quorbel
