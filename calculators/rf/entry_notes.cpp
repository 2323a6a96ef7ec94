/*
 * Finds entries that were probably meant otherwise or that suit a formula badly, and words a note
 * about them. The frequency note looks at both the typed text and the number read from it; the
 * coil note needs only the two dimensions.
 */
#include "calculators/rf/entry_notes.h"

#include <cctype>

#include "calculators/rf/nagaoka.h"
#include "numbers/significant.h"

namespace quorbel {

namespace {

// Compared with a number read as MHz: from 1000 up, a plain number is taken for a likely kHz
// value. 7150 brings the advice to write 7150k.
constexpr Single kLowestLikelyKilohertz = 1000;
constexpr double kShortestFitting = 0.4;  // length / diameter

// A unit or a prefix ends in a letter; a plain number in a digit or its point.
bool has_no_unit(std::string_view typed) {
  return !typed.empty() &&
         (std::isdigit(static_cast<unsigned char>(typed.back())) != 0 || typed.back() == '.');
}

}  // namespace

std::string frequency_unit_note(std::string_view typed, Single megahertz) {
  if (megahertz < kLowestLikelyKilohertz || !has_no_unit(typed)) return {};
  std::string note = "read as ";
  note.append(typed).append(" MHz; for kHz write ").append(typed).append("k");
  return note;
}

bool note_on_frequency(std::span<const std::string_view> typed, std::span<const Entry> entries,
                       std::string* text) {
  std::string note = frequency_unit_note(typed[0], entries[0].number);
  if (note.empty()) return false;
  if (text != nullptr) *text = std::move(note);
  return true;
}

bool coil_is_short(Single diameter, Single length) {
  // Both signs are checked first, which keeps a zero diameter out of the division. A length of 0.4
  // on a diameter of 1 is not short, because the Single nearest to 0.4 lies just above it.
  return diameter > 0 && length > 0 &&
         static_cast<double>(length) / static_cast<double>(diameter) < kShortestFitting;
}

std::string coil_shape_note(Single diameter, Single length) {
  if (!coil_is_short(diameter, length)) return {};
  const double slenderness = static_cast<double>(length) / static_cast<double>(diameter);
  std::string note = "the formula reads low here: about ";
  note.append(format_decimals(wheeler_reads_low_percent(slenderness), 1));
  note.append(" % for length/diameter ").append(format_significant(slenderness, 2));
  return note;
}

}  // namespace quorbel
