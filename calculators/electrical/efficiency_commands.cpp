/*
 * Describes the efficiency calculation as a one-row table that names its entries, its result, its
 * texts and the functions behind them. The screen takes its row from this table too, so entries
 * typed there and on the command line reach efficiency_of through the same compute function.
 */
#include <array>
#include <string>

#include "calculators/electrical/efficiency.h"
#include "calculators/electrical/worked_electrical.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{
    EntryDescription{
        .name = "OUT_WATTS", .label = "output power", .unit = "W", .quantity = Quantity::power},
    EntryDescription{
        .name = "IN_WATTS", .label = "input power", .unit = "W", .quantity = Quantity::power},
};

constexpr std::array kResults{ResultDescription{
    .label = "efficiency", .unit = "%", .screen_label = "THE EFFICIENCY IS: ", .screen_unit = "%"}};

std::optional<Refusal> efficiency_percent(std::span<const Entry> entries, const Settings&,
                                          Results& results) {
  // The entries come in the order of kEntries, output first; swapped, the ratio would be inverted.
  // For 2 and 3 the percentage is about 66.67. A fault leaves as an exception before add_number
  // runs, so no number is added.
  results.add_number(efficiency_of(entries[0].number, entries[1].number).percentage);
  return std::nullopt;
}

constexpr std::string_view kEfficiencyExplanation =
    "efficiency: per cent from the output and the input power in watts\n"
    "  ratio      = output / input\n"
    "  efficiency = 100 x ratio   (the stored ratio)\n";

std::string explain_efficiency() {
  return with_rounding(kEfficiencyExplanation);
}

// The efficiency screen reads front(), so this row has to stay first.
constexpr std::array kCommands{
    Calculation{.name = "efficiency",
                .summary = "efficiency in per cent",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = efficiency,
                .compute = efficiency_percent,
                .explain = explain_efficiency,
                .work = work_efficiency,
                .example = "2 3"},
};

}  // namespace

std::span<const Calculation> efficiency_commands() {
  return kCommands;
}

}  // namespace quorbel
