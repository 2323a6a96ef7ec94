#include <array>

#include "calculators/rf/radio_horizon.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{EntryDescription{
    .name = "FEET", .label = "height", .unit = "ft", .quantity = Quantity::length_feet}};

constexpr std::array kResults{
    ResultDescription{"maximum horizontal distance", "mi", Length::miles}};

std::optional<Refusal> horizon(std::span<const Entry> entries, const Settings&, Results& results) {
  results.add_number(horizon_distance(entries[0].number).distance);
  return std::nullopt;
}

constexpr std::array kCommands{
    Calculation{.name = "horizon",
                .summary = "radio horizon of a VHF/UHF antenna",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = radio_horizon,
                .compute = horizon},
};

}  // namespace

std::span<const Calculation> radio_horizon_commands() {
  return kCommands;
}

}  // namespace quorbel
