#include <array>
#include <string>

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

constexpr std::array kResults{ResultDescription{.label = "inductance",
                                                .unit = "uH",
                                                .screen_label = "THE INDUCTANCE IS: ",
                                                .screen_unit = " MICRO HENRYS"}};

std::optional<Refusal> coil(std::span<const Entry> entries, const Settings&, Results& results) {
  results.add_number(
      coil_inductance(entries[0].number, entries[1].number, entries[2].number).inductance);
  return std::nullopt;
}

constexpr std::string_view kCoilExplanation =
    "coil: the inductance in microhenrys of a single-layer air-core coil, diameter d and\n"
    "length l in inches, n turns (Wheeler's formula)\n"
    "  L = d x d x n x n / (18 x d + 40 x l)\n"
    "The numerator and the denominator are each worked out in the wide format and stored\n"
    "once; L is their quotient.\n"
    "Other calculators: the radius form L = r x r x n x n / (9 x r + 10 x l) is the same\n"
    "formula; with d and l in millimetres it reads d x d x n x n / (457.2 x d + 1016 x l).\n"
    "It is good to about 1 % for coils longer than 0.4 x d.\n";

std::string explain_coil() {
  return with_rounding(kCoilExplanation);
}

constexpr std::array kCommands{
    Calculation{.name = "coil",
                .summary = "inductance of a single-layer air-core coil (inches)",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = air_coil,
                .compute = coil,
                .explain = explain_coil},
};

}  // namespace

std::span<const Calculation> air_coil_commands() {
  return kCommands;
}

}  // namespace quorbel
