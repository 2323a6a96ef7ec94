#include <array>

#include "calculators/rf/antenna_design.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{kFrequencyEntry};

constexpr std::array kResults{
    ResultDescription{"full wave", "ft", Length::feet},
    ResultDescription{"3/4 wave", "ft", Length::feet},
    ResultDescription{"1/2 wave", "ft", Length::feet},
    ResultDescription{"1/4 wave", "ft", Length::feet},
    ResultDescription{"1/10 wave", "ft", Length::feet},
    ResultDescription{"dipole leg", "ft", Length::feet},
    ResultDescription{"radial", "ft", Length::feet},
};

std::optional<Refusal> antenna(std::span<const Entry> entries, const Settings&, Results& results) {
  const AntennaLengths lengths = antenna_lengths(entries[0].number);
  for (const Single length :
       {lengths.full_wave, lengths.three_quarter_wave, lengths.half_wave, lengths.quarter_wave,
        lengths.tenth_wave, lengths.dipole_leg, lengths.radial}) {
    results.add_number(length);
  }
  return std::nullopt;
}

constexpr std::array kCommands{
    Calculation{.name = "antenna",
                .summary = "antenna element lengths for a design frequency",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = antenna_design,
                .compute = antenna},
};

}  // namespace

std::span<const Calculation> antenna_design_commands() {
  return kCommands;
}

}  // namespace quorbel
