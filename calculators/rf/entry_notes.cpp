#include "calculators/rf/entry_notes.h"

#include <cctype>

#include "calculators/rf/nagaoka.h"
#include "numbers/significant.h"

namespace quorbel {

namespace {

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

std::string note_on_frequency(std::span<const std::string_view> typed,
                              std::span<const Entry> entries) {
  return frequency_unit_note(typed[0], entries[0].number);
}

std::string coil_shape_note(Single diameter, Single length) {
  if (!(diameter > 0) || !(length > 0)) return {};
  const double slenderness = static_cast<double>(length) / static_cast<double>(diameter);
  if (slenderness >= kShortestFitting) return {};
  std::string note = "the formula reads low here: about ";
  note.append(format_decimals(wheeler_reads_low_percent(slenderness), 1));
  note.append(" % for length/diameter ").append(format_significant(slenderness, 2));
  return note;
}

}  // namespace quorbel
