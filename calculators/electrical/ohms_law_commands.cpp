#include <array>

#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/two_entry_command.h"

namespace quorbel {

namespace {

constexpr std::array kVoltsOhms{kVoltsEntry, kOhmsEntry};
constexpr std::array kAmpsOhms{kAmpsEntry, kOhmsEntry};
constexpr std::array kVoltsAmps{kVoltsEntry, kAmpsEntry};

constexpr std::array kCurrent{ResultDescription{"current", "A"}};
constexpr std::array kVoltage{ResultDescription{"voltage", "V"}};
constexpr std::array kResistance{ResultDescription{"resistance", "ohm"}};

constexpr std::array kCommands{
    Calculation{.name = "current",
                .summary = "Ohm's law: the current",
                .kind = EntryKind::number,
                .entries = kVoltsOhms,
                .results = kCurrent,
                .guarded = false,
                .screen = ohms_law_current,
                .compute = two_entry_command<unknown_current>},
    Calculation{.name = "voltage",
                .summary = "Ohm's law: the voltage",
                .kind = EntryKind::number,
                .entries = kAmpsOhms,
                .results = kVoltage,
                .guarded = false,
                .screen = ohms_law_voltage,
                .compute = two_entry_command<unknown_voltage>},
    Calculation{.name = "resistance",
                .summary = "Ohm's law: the resistance",
                .kind = EntryKind::number,
                .entries = kVoltsAmps,
                .results = kResistance,
                .guarded = false,
                .screen = ohms_law_resistance,
                .compute = two_entry_command<unknown_resistance>},
};

}  // namespace

std::span<const Calculation> ohms_law_commands() {
  return kCommands;
}

}  // namespace quorbel
