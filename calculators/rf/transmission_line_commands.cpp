/*
 * Offers the cable lengths on the command line as the calculation coax, for the eight cables of
 * the screen or for one cable of a given velocity factor. Both cases fill the same 18 result rows,
 * and the rows that do not apply are added as absent. The lengths, cable names and factors come
 * from the functions behind the screen, so its table is not repeated here. A factor out of range
 * is refused by check_factor, not by coax.
 */
#include <array>
#include <string>

#include "calculators/rf/entry_notes.h"
#include "calculators/rf/transmission_line.h"
#include "calculators/rf/worked_rf.h"
#include "numbers/number_format.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{kFrequencyEntry};

// Eight quarter waves, eight half waves and the two rows for --vf: 18 in all.
constexpr std::size_t kResultCount = 2 * kCableCount + 2;
static_assert(kResultCount <= Results::kMost);

// The screen's cables in its order: every quarter wave, then every half wave; with --vf,
// the one cable of that factor instead of the eight.
std::span<const ResultDescription> coax_results() {
  // Built once, on the first call, and before kRows, which takes its labels from here. Label 0 is
  // "RG8 quarter wave" and label 8 "RG8 half wave".
  static const std::array<std::string, 2 * kCableCount> kLabels = [] {
    std::array<std::string, 2 * kCableCount> labels;
    const auto names = cable_names();
    for (std::size_t i = 0; i < kCableCount; ++i) {
      labels[i] = std::string(names[i]) + " quarter wave";
      labels[kCableCount + i] = std::string(names[i]) + " half wave";
    }
    return labels;
  }();
  // Static because the returned span refers to this array after the function ends.
  static const std::array<ResultDescription, kResultCount> kRows = [] {
    std::array<ResultDescription, kResultCount> rows{};
    for (std::size_t i = 0; i < kLabels.size(); ++i) rows[i] = {kLabels[i], "ft", Length::feet};
    rows[kLabels.size()] = {"quarter wave at --vf", "ft", Length::feet, false};
    rows[kLabels.size() + 1] = {"half wave at --vf", "ft", Length::feet, false};
    return rows;
  }();
  return kRows;
}

constexpr std::string_view kVelocityFactor = "--vf";

constexpr std::array kOptions{
    OptionDescription{.name = kVelocityFactor,
                      .value_name = "FACTOR",
                      .kind = OptionKind::number,
                      .help = "a velocity factor above 0 and at most 1: coax for that one cable"},
};

std::optional<Refusal> coax(std::span<const Entry> entries, const Settings& settings,
                            Results& results) {
  // Results go by position, so the 16 cable rows must be added as absent before the two lengths
  // can land in the --vf rows.
  if (const std::optional<Single> factor = settings.number(kVelocityFactor)) {
    const FactorLengths lengths = lengths_at_factor(entries[0].number, *factor);
    for (std::size_t i = 0; i < 2 * kCableCount; ++i) results.add_absent();
    results.add_number(lengths.quarter_wave);
    results.add_number(lengths.half_wave);
    return std::nullopt;
  }
  const auto cables = cable_lengths(line_lengths(entries[0].number));
  // Two loops, not one, because the rows list every quarter wave before the first half wave.
  for (const CableLengths& cable : cables) results.add_number(cable.quarter_wave);
  for (const CableLengths& cable : cables) results.add_number(cable.half_wave);
  // Fills the two --vf rows, so that this case also adds 18 results.
  results.add_absent();
  results.add_absent();
  return std::nullopt;
}

// The difference of 0.01 shows at 14.2 MHz with the factor 0.79: the quarter wave is shown as
// 13.83 and the half wave as 27.65, not 27.66. The text ends with a line break because cable_list
// follows it directly.
constexpr std::string_view kCoaxExplanation =
    "coax: quarter-wave and half-wave lengths in feet of coaxial cable at f\n"
    "in MHz\n"
    "  free-space quarter wave Q = 248.5 / f (a quarter of the antenna's 994)\n"
    "  quarter wave = velocity factor x Q    (the stored Q)\n"
    "  half wave    = 2 x quarter wave       (the stored quarter wave)\n"
    "so a half wave shown can differ by 0.01 from twice the quarter wave\n"
    "shown. The cables and their velocity factors, each held as the Single\n"
    "nearest to it:\n";

// The RG8X figures follow from the ratio of the factors: 0.75 / 0.78 is about 0.96, so 4 % short,
// and 0.75 / 0.82 about 0.91, so 9 % short.
constexpr std::string_view kCoaxNote =
    "--vf takes any factor above 0 and at most 1, read as an entry, through\n"
    "the same two steps; --vf 0.66 gives the RG58 lengths.\n"
    "Other calculators: a free-space quarter wave of 245.9 / f feet\n"
    "(983.6 / 4) gives lengths about 1 % shorter; foam cables are often given\n"
    "factors of 0.78 to 0.85 and solid polyethylene 0.66.\n"
    "How far to trust it: the factors are the makers' nominal figures, and a\n"
    "cable's own differs by a few per cent from batch to batch; measure it\n"
    "(a dip meter or an analyser on a cut piece) where a stub matters. The\n"
    "RG8X row's 0.75 is below the 0.78 to 0.82 that makers give for it, so a\n"
    "stub cut from that row comes out about 4 to 9 % short, and a stub cannot\n"
    "be lengthened: cut it long and trim.\n";

// A factor as a user types it: 0.66, not the display's .66.
std::string factor_text(Single factor) {
  // Dropping the first character leaves .66 for the factor 0.66, and the next line puts the zero
  // in front. A factor of 1 has no leading point and gets no zero.
  std::string text = format_number(factor).substr(1);
  if (text.starts_with('.')) text.insert(0, 1, '0');
  return text;
}

// The cables and factors of the screen's own table.
std::string cable_list() {
  std::string list;
  // The frequency 1 only serves to get the table, as just the names and factors are read from it.
  for (const CableLengths& cable : cable_lengths(line_lengths(1))) {
    list.append("  ").append(cable.name);
    // Pads the name to 12 columns. The subtraction is unsigned, so a name longer than 12 would
    // wrap to a huge count; the labels are held to 10 characters.
    list.append(12 - cable.name.size(), ' ').append(factor_text(cable.velocity_factor));
    list.append("\n");
  }
  return list;
}

// --vf is read as an entry by the command line; the cable's range is this calculator's.
std::optional<SettingRefusal> check_factor(const Settings& settings) {
  const std::optional<Single> factor = settings.number(kVelocityFactor);
  // Without --vf there is nothing to refuse, and coax lists the eight cables.
  if (!factor || velocity_factor_fits(*factor)) return std::nullopt;
  return SettingRefusal{kVelocityFactor, "a velocity factor is above 0 and at most 1"};
}

std::string explain_coax() {
  return with_rounding(std::string(kCoaxExplanation) + cable_list() + std::string(kCoaxNote));
}

}  // namespace

std::span<const Calculation> transmission_line_commands() {
  // The coax calculation must stay first: the screen takes its guard from the front of this span.
  // The array is static so that the span stays valid for callers.
  static const std::array kCommands{
      Calculation{.name = "coax",
                  .summary = "quarter-wave and half-wave lengths of eight coaxial cables",
                  .kind = EntryKind::number,
                  .entries = kEntries,
                  .results = coax_results(),
                  .guarded = true,
                  .screen = transmission_line,
                  .compute = coax,
                  .explain = explain_coax,
                  .check = check_factor,
                  .options = kOptions,
                  .note = note_on_frequency,
                  .work = work_coax,
                  .example = "14.2"},
  };
  return kCommands;
}

}  // namespace quorbel
