/*
 * Offers the colour band calculation on the command line for three to six bands. The number of
 * entries decides what each band means, through band_layout. ohms computes the answer with
 * band_code_to_ohms, and for three bands first runs the screen's own bands_to_ohms, whose refusals
 * come first and whose text of the value is kept. work_ohms reads the bands again and writes the
 * steps out as text. Entries and results are matched to their descriptions by position, so their
 * order matters.
 */
#include <algorithm>
#include <array>
#include <string>

#include "calculators/frame/worked_steps.h"
#include "calculators/resistor/band_codes.h"
#include "calculators/resistor/color_tables.h"
#include "calculators/resistor/colors_to_ohms.h"

namespace quorbel {

namespace {

// The third to sixth bands take any colour of the code: a digit, a multiplier down to
// PINK, a tolerance or a tempco. Without a count the bands are named by their place.
constexpr std::array kEntries{
    EntryDescription{.name = "BAND",
                     .label = band_label(Band::first),
                     .unit = "",
                     .quantity = Quantity::name,
                     .choices = digit_colors},
    EntryDescription{.name = "BAND",
                     .label = band_label(Band::second),
                     .unit = "",
                     .quantity = Quantity::name,
                     .choices = digit_colors},
    EntryDescription{.name = "BAND",
                     .label = band_label(Band::multiplier),
                     .unit = "",
                     .quantity = Quantity::name,
                     .choices = code_colors,
                     .help = "multiplier band (3 or 4 bands) or third digit band (5 or 6)",
                     .screen_choices = multiplier_colors},
    EntryDescription{.name = "BAND",
                     .label = "fourth band",
                     .unit = "",
                     .quantity = Quantity::name,
                     .choices = code_colors,
                     .help = "tolerance band (4 bands) or multiplier band (5 or 6)"},
    EntryDescription{.name = "BAND",
                     .label = "fifth band",
                     .unit = "",
                     .quantity = Quantity::name,
                     .choices = code_colors,
                     .help = "tolerance band (5 or 6 bands)"},
    EntryDescription{.name = "BAND",
                     .label = "sixth band",
                     .unit = "",
                     .quantity = Quantity::name,
                     .choices = code_colors,
                     .help = "temperature coefficient band (6 bands)"},
};
// ohms and work_ohms size their arrays by kEntries and index them by entry, so the table must
// cover the largest number of bands.
static_assert(kEntries.size() == kMostBands);
constexpr auto kScreenBands = static_cast<std::size_t>(kFewestBands);

// What the band in place `entry` stands for among `count` bands.
std::string_view label_for_count(std::size_t entry, std::size_t count) {
  // The layout is used unchecked, so count must be a number of bands that has one, and entry must
  // be below count. Entry 2 is the multiplier among 3 or 4 bands and a digit among 5 or 6.
  return band_label(band_layout(static_cast<int>(count))->bands[entry]);
}

// Stands in the order in which ohms adds its results; a row added or moved here needs the same
// change there.
constexpr std::array kResults{
    ResultDescription{"resistor value", "ohm"},
    ResultDescription{.label = "tolerance", .unit = "%", .on_screen = false},
    ResultDescription{.label = "lowest value", .unit = "ohm", .on_screen = false},
    ResultDescription{.label = "highest value", .unit = "ohm", .on_screen = false},
    ResultDescription{.label = "temperature coefficient", .unit = "ppm/K", .on_screen = false},
};

// Three bands as the screen reads them, the names taken as band_code_to_ohms takes them (its
// refusals and its text of the value).
std::optional<Refusal> screen_value(std::span<const Entry> entries, std::string& shown) {
  // bands_to_ohms compares names exactly, so they are made canonical first. That is how GREY
  // counts as GRAY here, while the screen calls it unknown.
  const ResistorValue value =
      bands_to_ohms(canonical_color(entries[0].text), canonical_color(entries[1].text),
                    canonical_color(entries[2].text));
  if (value.digit1.empty()) return Refusal{0, "not a colour"};
  if (value.digit2.empty()) return Refusal{1, "not a colour"};
  // Both digits are known by now, so a message can only concern the third band, index 2.
  if (!value.message.empty()) return Refusal{2, "not a multiplier colour (BLACK to VIOLET)"};
  shown = value.ohms();
  return std::nullopt;
}

std::optional<Refusal> ohms(std::span<const Entry> entries, const Settings&, Results& results) {
  std::string shown;
  if (entries.size() == kScreenBands) {
    if (auto refusal = screen_value(entries, shown)) return refusal;
  }
  std::array<std::string_view, kEntries.size()> colors;
  for (std::size_t i = 0; i < entries.size(); ++i) colors[i] = entries[i].text;
  const BandReading reading = band_code_to_ohms({colors.data(), entries.size()});
  if (!reading.reason.empty()) return Refusal{reading.band, reading.reason};
  // shown is filled only for three bands: YELLOW VIOLET ORANGE gives 47,000 with the screen's
  // separator. With more bands the reading's own decimal is passed twice.
  results.add_decimal(reading.ohms, shown.empty() ? reading.ohms : shown);
  results.add_decimal(reading.tolerance, reading.tolerance);
  results.add_decimal(reading.lowest, reading.lowest);
  results.add_decimal(reading.highest, reading.highest);
  if (reading.tempco.empty()) {
    // Holds the fifth place, so that the results still line up with kResults.
    results.add_absent();
  } else {
    results.add_decimal(reading.tempco, reading.tempco);
  }
  return std::nullopt;
}

// What one band says: a digit, a power of ten, or the tolerance or tempco the answer gives.
std::string band_meaning(Band band, const std::string& color, const BandReading& reading) {
  // The colour lookups below are dereferenced unchecked, so each colour must be one that its band
  // can have: a digit colour for a digit band, a multiplier colour for the multiplier.
  switch (band) {
    case Band::multiplier:
      return "x 10^" + std::to_string(*power_of_multiplier(color));
    case Band::tolerance:
      return reading.tolerance + " %";
    case Band::tempco:
      return reading.tempco + " ppm/K";
    case Band::first:
    case Band::second:
    case Band::third:
      break;
  }
  return "digit " + std::string(*color_to_digit(color));
}

// The bands worked through: each band's meaning, then the value and its range.
std::string work_ohms(std::span<const Entry> entries, const Settings&) {
  const BandLayout& layout = *band_layout(static_cast<int>(entries.size()));
  // Owns the canonical names that colors points into, so it must outlive every use of colors.
  std::array<std::string, kEntries.size()> names;
  std::array<std::string_view, kEntries.size()> colors;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    names[i] = canonical_color(entries[i].text);
    colors[i] = names[i];
  }
  const BandReading reading = band_code_to_ohms({colors.data(), entries.size()});
  WorkedSteps steps("ohms: the value of resistor colour bands, in exact decimal digits");
  std::string digits;
  int power = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Band band = layout.bands[i];
    const std::string meaning = band_meaning(band, names[i], reading);
    // Digits are recognised by the start of the text from band_meaning, so its "digit " wording
    // cannot change alone. The last character is taken as the digit.
    if (meaning.starts_with("digit ")) digits += meaning.back();
    if (band == Band::multiplier) power = *power_of_multiplier(names[i]);
    steps.note(std::string(band_label(band)) + " = " + names[i] + ", " + meaning);
  }
  // For yellow violet red gold the left side reads 47 x 10^2.
  steps.text_result("resistor value", digits + " x 10^" + std::to_string(power),
                    reading.ohms + " ohm");
  // Any count but zero turns into true. Without a tolerance band the reading carries 20 %, so 4700
  // ohm ranges from 4700 x 80 / 100 = 3760 to 4700 x 120 / 100 = 5640.
  const bool has_tolerance = std::count(layout.bands.begin(), layout.bands.end(), Band::tolerance);
  steps.text_result("tolerance", has_tolerance ? "its band's" : "no tolerance band",
                    reading.tolerance + " %");
  steps.text_result("lowest value", "resistor value x (100 - tolerance) / 100",
                    reading.lowest + " ohm");
  steps.text_result("highest value", "resistor value x (100 + tolerance) / 100",
                    reading.highest + " ohm");
  if (!reading.tempco.empty()) {
    steps.text_result("temperature coefficient", "its band's", reading.tempco + " ppm/K");
  }
  return steps.text();
}

constexpr std::string_view kOhmsExplanation =
    "ohms: the value of the colour bands in ohms\n"
    "Three bands: the two digits followed by the multiplier's zeros (the\n"
    "screen shows them with thousands separators: 47,000), no arithmetic; GRAY\n"
    "and WHITE are no multiplier.\n"
    "4 to 6 bands: value = digits x multiplier, the tolerance from its band\n"
    "(20 % without one), and the range value x (100 - tolerance) / 100 to\n"
    "value x (100 + tolerance) / 100, in exact decimal arithmetic. GREY is\n"
    "GRAY and PURPLE is VIOLET.\n";

std::string explain_ohms() {
  return std::string(kOhmsExplanation);
}

// Ties the tables and functions above to one command. fewest_entries lets the fourth to sixth
// bands be left out, and label_for_count then names the bands by the number given.
constexpr std::array kCommands{
    Calculation{.name = "ohms",
                .summary = "3 to 6 resistor colour bands to ohms, tolerance and range",
                .kind = EntryKind::text,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = colors_to_ohms,
                .compute = ohms,
                .explain = explain_ohms,
                .fewest_entries = kScreenBands,
                .entry_label = label_for_count,
                .work = work_ohms,
                .example = "yellow violet red gold"},
};

}  // namespace

std::span<const Calculation> colors_to_ohms_commands() {
  // The table has static storage, so the span stays valid after the return.
  return kCommands;
}

}  // namespace quorbel
