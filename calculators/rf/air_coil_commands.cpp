#include <array>

#include "calculators/rf/air_coil.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{
    EntryDescription{
        .name = "DIAMETER", .label = "diameter", .unit = "in", .quantity = Quantity::length_inches},
    EntryDescription{
        .name = "LENGTH", .label = "length", .unit = "in", .quantity = Quantity::length_inches},
    EntryDescription{.name = "TURNS", .label = "turns", .unit = "", .quantity = Quantity::count},
};

constexpr std::array kResults{ResultDescription{"inductance", "uH"}};

std::optional<Refusal> coil(std::span<const Entry> entries, const Settings&, Results& results) {
  results.add_number(
      coil_inductance(entries[0].number, entries[1].number, entries[2].number).inductance);
  return std::nullopt;
}

constexpr std::array kCommands{
    Calculation{.name = "coil",
                .summary = "inductance of a single-layer air-core coil (inches)",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = air_coil,
                .compute = coil},
};

}  // namespace

std::span<const Calculation> air_coil_commands() {
  return kCommands;
}

}  // namespace quorbel
