#include <array>

#include "calculators/electrical/power_formulas.h"
#include "calculators/electrical/two_entry_command.h"

namespace quorbel {

namespace {

constexpr std::array kVoltsAmps{kVoltsEntry, kAmpsEntry};
constexpr std::array kVoltsOhms{kVoltsEntry, kOhmsEntry};
constexpr std::array kAmpsOhms{kAmpsEntry, kOhmsEntry};

constexpr std::array kPower{ResultDescription{"power", "W"}};

constexpr std::array kCommands{
    Calculation{.name = "power-vi",
                .summary = "power from voltage and current",
                .kind = EntryKind::number,
                .entries = kVoltsAmps,
                .results = kPower,
                .guarded = false,
                .screen = power_voltage_current,
                .compute = two_entry_command<power_from_voltage_current>},
    Calculation{.name = "power-vr",
                .summary = "power from voltage and resistance",
                .kind = EntryKind::number,
                .entries = kVoltsOhms,
                .results = kPower,
                .guarded = false,
                .screen = power_voltage_resistance,
                .compute = two_entry_command<power_from_voltage_resistance>},
    Calculation{.name = "power-ir",
                .summary = "power from current and resistance",
                .kind = EntryKind::number,
                .entries = kAmpsOhms,
                .results = kPower,
                .guarded = false,
                .screen = power_current_resistance,
                .compute = two_entry_command<power_from_current_resistance>},
};

}  // namespace

std::span<const Calculation> power_formulas_commands() {
  return kCommands;
}

}  // namespace quorbel
