#include <array>

#include "calculators/rf/transmission_line.h"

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

constexpr std::array kCommands{
    Calculation{.name = "coax",
                .summary = "quarter-wave and half-wave lengths of eight coaxial cables",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = transmission_line,
                .compute = coax,
                .options = kOptions},
};

}  // namespace

std::span<const Calculation> transmission_line_commands() {
  return kCommands;
}

}  // namespace quorbel
