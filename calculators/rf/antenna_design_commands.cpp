/*
 * Describes the antenna calculation as data: its one entry, its seven results, the explanation
 * text and the functions that compute and annotate it. The antenna screen reads the same
 * description, so a label or an order changed here changes the screen too. The compute function
 * takes the frequency, has antenna_lengths do the arithmetic and adds the lengths in the order in
 * which kResults names them. A static_assert holds the screen labels to one width.
 */
#include <array>
#include <string>

#include "calculators/rf/antenna_design.h"
#include "calculators/rf/entry_notes.h"
#include "calculators/rf/worked_rf.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{kFrequencyEntry};

// The screen's labels are 21 characters, so that every number starts in column 37.
constexpr ResultDescription length(std::string_view label, std::string_view screen_label) {
  // The screen puts 15 blanks before a label, so label and margin fill 36 columns. Shorter labels
  // carry trailing blanks to make up the 21.
  return {.label = label, .unit = "ft", .length = Length::feet, .screen_label = screen_label};
}

constexpr std::array kResults{
    length("full wave", "FULL WAVE LENGTH IS: "), length("3/4 wave", "3/4 WAVE LENGTH IS:  "),
    length("1/2 wave", "1/2 WAVE LENGTH IS:  "),  length("1/4 wave", "1/4 WAVE LENGTH IS:  "),
    length("1/10 wave", "1/10 WAVE LENGTH IS: "), length("dipole leg", "DIPOLE LEGS ARE:     "),
    length("radial", "RADIALS ARE:         "),
};

constexpr bool screen_labels_are_21_wide() {
  for (const ResultDescription& result : kResults) {
    if (result.screen_label.size() != 21) return false;
  }
  return true;
}
// A label of another width stops the build here instead of shifting its number out of the column.
static_assert(screen_labels_are_21_wide());

// Never refuses: a frequency too small for a Single result leaves as a fault raised inside
// antenna_lengths, before any number has been added.
std::optional<Refusal> antenna(std::span<const Entry> entries, const Settings&, Results& results) {
  const AntennaLengths lengths = antenna_lengths(entries[0].number);
  // This order must match kResults, because nothing but the position ties a number to its label.
  // Swapping the last two would print the radial as the dipole leg.
  for (const Single length :
       {lengths.full_wave, lengths.three_quarter_wave, lengths.half_wave, lengths.quarter_wave,
        lengths.tenth_wave, lengths.dipole_leg, lengths.radial}) {
    results.add_number(length);
  }
  return std::nullopt;
}

constexpr std::string_view kAntennaExplanation =
    "antenna: element lengths in feet for a design frequency f in MHz\n"
    "  full wave   = 994 / f\n"
    "  3/4 wave    = 0.75 x full wave\n"
    "  1/2 wave    = 0.5 x full wave\n"
    "  1/4 wave    = 0.25 x full wave\n"
    "  1/10 wave   = 0.1 x full wave   (0.1 held as the Single nearest to it)\n"
    "  dipole leg  = 234 / f\n"
    "  radial      = 240 / f\n"
    "The fractions multiply the stored full wave.\n"
    "Other calculators: the usual half-wave dipole rule is 468 / f feet in\n"
    "all, two legs of 234 / f, the legs given here. The full wave here,\n"
    "994 / f, is about 1 % longer than a free-space wave (983.6 / f feet,\n"
    "299.79 / f metres), and its 1/2 wave (497 / f) is not the dipole rule's\n"
    "468 / f, which allows for the end effect of a wire.\n"
    "How far to trust it: these are rules of thumb, a place to start. The\n"
    "height above ground, the wire's thickness and insulation, and what is\n"
    "near the antenna move its resonance by a few per cent, so cut each\n"
    "element a few per cent long, measure (an antenna analyser, the SWR\n"
    "across the band), and trim.\n";

std::string explain_antenna() {
  return with_rounding(kAntennaExplanation);
}

constexpr std::array kCommands{
    Calculation{.name = "antenna",
                .summary = "antenna element lengths for a design frequency",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = antenna_design,
                .compute = antenna,
                .explain = explain_antenna,
                .note = note_on_frequency,
                .work = work_antenna,
                .example = "7.15"},
};

}  // namespace

// The span stays valid after the return because kCommands has static storage. The antenna screen
// takes the front element, so the antenna calculation must stay first if others are added.
std::span<const Calculation> antenna_design_commands() {
  return kCommands;
}

}  // namespace quorbel
