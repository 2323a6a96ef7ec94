#include <array>
#include <string>

#include "calculators/rf/radio_horizon.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{EntryDescription{
    .name = "FEET", .label = "height", .unit = "ft", .quantity = Quantity::length_feet}};

constexpr std::array kResults{ResultDescription{.label = "maximum horizontal distance",
                                                .unit = "mi",
                                                .length = Length::miles,
                                                .screen_label = "MAXIMUM HORIZONTAL DISTANCE IS: ",
                                                .screen_unit = " MILES"}};

std::optional<Refusal> horizon(std::span<const Entry> entries, const Settings&, Results& results) {
  results.add_number(horizon_distance(entries[0].number).distance);
  return std::nullopt;
}

constexpr std::string_view kHorizonExplanation =
    "horizon: the greatest distance in miles at which a VHF/UHF antenna h feet high reaches\n"
    "the horizon\n"
    "  P = K x h   with K = 3.99 held as the Single 0x407F5C2A, 3.990000247955322...,\n"
    "              one step above the Single nearest 3.99\n"
    "  S = P / 2\n"
    "  D = square root of S   (correctly rounded)\n"
    "In effect D = sqrt(1.995 x h) = 1.4124 x sqrt(h) miles.\n"
    "Other calculators: the radio horizon over the usual 4/3 earth radius is sqrt(2h) =\n"
    "1.4142 x sqrt(h) miles, about 0.1 % farther; the optical horizon is about 1.22 x sqrt(h)\n"
    "miles. In metric units: 4.12 x sqrt(h) km (radio) and 3.57 x sqrt(h) km (optical), h in\n"
    "metres.\n";

std::string explain_horizon() {
  return with_rounding(kHorizonExplanation);
}

constexpr std::array kCommands{
    Calculation{.name = "horizon",
                .summary = "radio horizon of a VHF/UHF antenna",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = radio_horizon,
                .compute = horizon,
                .explain = explain_horizon},
};

}  // namespace

std::span<const Calculation> radio_horizon_commands() {
  return kCommands;
}

}  // namespace quorbel
