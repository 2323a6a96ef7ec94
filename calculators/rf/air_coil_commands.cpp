/*
 * Describes the coil calculation as one table row that serves both the command line and the
 * air_coil screen. The screen fetches the row through air_coil_commands and computes through it,
 * so both take their figure from coil_inductance. The long explanation is put together on request,
 * around a table of errors that is computed rather than typed in.
 */
#include <algorithm>
#include <array>
#include <string>

#include "calculators/rf/air_coil.h"
#include "calculators/rf/entry_notes.h"
#include "calculators/rf/nagaoka.h"
#include "calculators/rf/worked_rf.h"
#include "numbers/significant.h"

namespace quorbel {

namespace {

// The order is fixed: coil and note_on_coil pick their entries by index, and air_coil passes its
// three numbers in this same order.
constexpr std::array kEntries{
    EntryDescription{
        .name = "DIAMETER", .label = "diameter", .unit = "in", .quantity = Quantity::length_inches},
    EntryDescription{
        .name = "LENGTH", .label = "length", .unit = "in", .quantity = Quantity::length_inches},
    EntryDescription{.name = "TURNS", .label = "turns", .unit = "", .quantity = Quantity::count},
};

// air_coil shows the front element, so the inductance has to stay first.
constexpr std::array kResults{ResultDescription{.label = "inductance",
                                                .unit = "uH",
                                                .screen_label = "THE INDUCTANCE IS: ",
                                                .screen_unit = " MICRO HENRYS"}};

// Keeps the quotient and drops the two stored steps. It refuses nothing itself: an ArithmeticFault
// from coil_inductance passes through to the caller.
std::optional<Refusal> coil(std::span<const Entry> entries, const Settings&, Results& results) {
  results.add_number(
      coil_inductance(entries[0].number, entries[1].number, entries[2].number).inductance);
  return std::nullopt;
}

// The other forms follow by substitution: d = 2 x r turns 18 and 40 into 9 and 10 once the common
// 4 is cancelled, and millimetres multiply both by 25.4, giving 457.2 and 1016. The text ends in a
// colon because the table comes straight after it.
constexpr std::string_view kCoilExplanation =
    "coil: the inductance in microhenrys of a single-layer air-core coil,\n"
    "diameter d and length l in inches, n turns (Wheeler's formula)\n"
    "  L = d x d x n x n / (18 x d + 40 x l)\n"
    "The numerator and the denominator are each worked out in the wide format\n"
    "and stored once; L is their quotient.\n"
    "Other calculators: the radius form L = r x r x n x n / (9 x r + 10 x l)\n"
    "is the same formula; with d and l in millimetres it reads\n"
    "d x d x n x n / (457.2 x d + 1016 x l).\n"
    "How far to trust it: the formula is good to about half a per cent for\n"
    "coils at least 0.4 x d long; a shorter one reads low, against the exact\n"
    "inductance of a current sheet (Nagaoka's coefficient):\n";

// The lengths / diameters of the table of how far the formula reads low.
constexpr std::array kShapes{0.4, 0.3, 0.2, 0.1, 0.05};

constexpr std::string_view kCoilWire =
    "A real coil differs again by a few per cent: the wire's thickness and\n"
    "the spacing of the turns shift it from a current sheet, most for a few\n"
    "thick turns; measure it where it matters.\n";

// The table of how far Wheeler's formula reads low, from Nagaoka's coefficient.
std::string reads_low_table() {
  // Both row headings are 19 characters long, so the columns start level.
  std::string shapes = "  length / diameter";
  std::string errors = "  reads low by     ";
  for (const double shape : kShapes) {
    const std::string error = format_decimals(wheeler_reads_low_percent(shape), 1) + " %";
    const std::string figure = format_significant(shape, 2);
    // The wider of the two texts plus two blanks sets the column: with a figure of 3 characters
    // and an error of 5 the width is 7, so they get 4 and 2 blanks in front and end level.
    const std::size_t width = std::max(error.size(), figure.size()) + 2;
    shapes.append(width - figure.size(), ' ').append(figure);
    errors.append(width - error.size(), ' ').append(error);
  }
  return shapes + "\n" + errors + "\n";
}

// A null `text` asks only whether there is a note. When the coil is not short, `text` is left as
// it was.
bool note_on_coil(std::span<const std::string_view>, std::span<const Entry> entries,
                  std::string* text) {
  if (!coil_is_short(entries[0].number, entries[1].number)) return false;
  if (text != nullptr) *text = coil_shape_note(entries[0].number, entries[1].number);
  return true;
}

std::string explain_coil() {
  return with_rounding(std::string(kCoilExplanation) + reads_low_table() + std::string(kCoilWire));
}

// air_coil reads the front row for its guard, its computation and its result label, so this
// calculation must stay first. The example is the case whose result, 7067.52, depends on the wide
// numerator.
constexpr std::array kCommands{
    Calculation{.name = "coil",
                .summary = "inductance of a single-layer air-core coil (inches)",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = air_coil,
                .compute = coil,
                .explain = explain_coil,
                .note = note_on_coil,
                .work = work_coil,
                .example = "3.3 3.1 345"},
};

}  // namespace

// The span points into a constant of static lifetime, so callers may keep it and references into
// it.
std::span<const Calculation> air_coil_commands() {
  return kCommands;
}

}  // namespace quorbel
