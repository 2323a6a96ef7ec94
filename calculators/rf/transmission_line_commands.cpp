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
};
static_assert(kResults.size() == 2 * kCableCount && kResults.size() <= Results::kMost);

std::optional<Refusal> coax(std::span<const Entry> entries, Results& results) {
  const auto cables = cable_lengths(line_lengths(entries[0].number));
  for (const CableLengths& cable : cables) results.add_number(cable.quarter_wave);
  for (const CableLengths& cable : cables) results.add_number(cable.half_wave);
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
                .compute = coax},
};

}  // namespace

std::span<const Calculation> transmission_line_commands() {
  return kCommands;
}

}  // namespace quorbel
