#include <array>
#include <string>

#include "calculators/rf/transmission_line.h"
#include "numbers/number_format.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{kFrequencyEntry};

// The screen's cables in its order: every quarter wave, then every half wave.
constexpr std::array kResults{
    ResultDescription{"RG8 quarter wave", "ft", Length::feet},
    ResultDescription{"RG8A quarter wave", "ft", Length::feet},
    ResultDescription{"RG8 FOAM quarter wave", "ft", Length::feet},
    ResultDescription{"RG8X quarter wave", "ft", Length::feet},
    ResultDescription{"RG58 quarter wave", "ft", Length::feet},
    ResultDescription{"RG58 FOAM quarter wave", "ft", Length::feet},
    ResultDescription{"RG58 A/B/C quarter wave", "ft", Length::feet},
    ResultDescription{"RG213 quarter wave", "ft", Length::feet},
    ResultDescription{"RG8 half wave", "ft", Length::feet},
    ResultDescription{"RG8A half wave", "ft", Length::feet},
    ResultDescription{"RG8 FOAM half wave", "ft", Length::feet},
    ResultDescription{"RG8X half wave", "ft", Length::feet},
    ResultDescription{"RG58 half wave", "ft", Length::feet},
    ResultDescription{"RG58 FOAM half wave", "ft", Length::feet},
    ResultDescription{"RG58 A/B/C half wave", "ft", Length::feet},
    ResultDescription{"RG213 half wave", "ft", Length::feet},
    // With --vf, the one cable of that factor instead of the eight.
    ResultDescription{"quarter wave at --vf", "ft", Length::feet, false},
    ResultDescription{"half wave at --vf", "ft", Length::feet, false},
};
static_assert(kResults.size() == 2 * kCableCount + 2 && kResults.size() <= Results::kMost);

constexpr std::array<std::string_view, 1> kOptions{"--vf"};

std::optional<Refusal> coax(std::span<const Entry> entries, const Settings& settings,
                            Results& results) {
  if (settings.velocity_factor) {
    const FactorLengths lengths = lengths_at_factor(entries[0].number, *settings.velocity_factor);
    for (std::size_t i = 0; i < 2 * kCableCount; ++i) results.add_absent();
    results.add_number(lengths.quarter_wave);
    results.add_number(lengths.half_wave);
    return std::nullopt;
  }
  const auto cables = cable_lengths(line_lengths(entries[0].number));
  for (const CableLengths& cable : cables) results.add_number(cable.quarter_wave);
  for (const CableLengths& cable : cables) results.add_number(cable.half_wave);
  results.add_absent();
  results.add_absent();
  return std::nullopt;
}

constexpr std::string_view kCoaxExplanation =
    "coax: quarter-wave and half-wave lengths in feet of coaxial cable at f in MHz\n"
    "  free-space quarter wave Q = 248.5 / f   (a quarter of the antenna's 994)\n"
    "  quarter wave = velocity factor x Q      (the stored Q)\n"
    "  half wave    = 2 x quarter wave         (the stored quarter wave)\n"
    "so a half wave shown can differ by 0.01 from twice the quarter wave shown.\n"
    "The cables and their velocity factors, each held as the Single nearest to it:\n";

constexpr std::string_view kCoaxNote =
    "--vf takes any factor above 0 and at most 1, read as an entry, through the same two\n"
    "steps; --vf 0.66 gives the RG58 lengths.\n"
    "Other calculators: a free-space quarter wave of 245.9 / f feet (983.6 / 4) gives lengths\n"
    "about 1 % shorter; foam cables are often given factors of 0.78 to 0.85 and solid\n"
    "polyethylene 0.66.\n";

// A factor as a user types it: 0.66, not the display's .66.
std::string factor_text(Single factor) {
  std::string text = format_number(factor).substr(1);
  if (text.starts_with('.')) text.insert(0, 1, '0');
  return text;
}

// The cables come from the screen's own table, so the list cannot drift from it.
std::string cable_list() {
  std::string list;
  for (const CableLengths& cable : cable_lengths(line_lengths(1))) {
    list.append("  ").append(cable.name);
    list.append(12 - cable.name.size(), ' ').append(factor_text(cable.velocity_factor));
    list.append("\n");
  }
  return list;
}

// --vf is read as an entry by the command line; the cable's range is this calculator's.
std::optional<SettingRefusal> check_factor(const Settings& settings) {
  if (!settings.velocity_factor || velocity_factor_fits(*settings.velocity_factor)) {
    return std::nullopt;
  }
  return SettingRefusal{"--vf", "a velocity factor is above 0 and at most 1"};
}

std::string explain_coax() {
  return with_rounding(std::string(kCoaxExplanation) + cable_list() + std::string(kCoaxNote));
}

constexpr std::array kCommands{
    Calculation{.name = "coax",
                .summary = "quarter-wave and half-wave lengths of eight coaxial cables",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = transmission_line,
                .compute = coax,
                .explain = explain_coax,
                .check = check_factor,
                .options = kOptions},
};

}  // namespace

std::span<const Calculation> transmission_line_commands() {
  return kCommands;
}

}  // namespace quorbel
