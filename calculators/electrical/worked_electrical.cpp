/*
 * Turns Ohm's law, power and efficiency calculations into step-by-step text. Six of the functions
 * hand a row of labels, units and a formula function to one shared helper, which lists both
 * entries and then the computed result; efficiency has an intermediate ratio and so builds its
 * steps directly. Each reads entries[0] and entries[1] without checking the span's size, so a
 * caller must pass at least two number entries, in the order the labels name them. The settings
 * play no part.
 */
#include "calculators/electrical/worked_electrical.h"

#include "calculators/electrical/efficiency.h"
#include "calculators/electrical/ohms_law.h"
#include "calculators/electrical/power_formulas.h"
#include "calculators/frame/worked_steps.h"

namespace quorbel {

namespace {

// One of the screens' two-entry formulas: the entries, then the one stored result.
struct TwoEntryFormula {
  // These views own no text; the callers below fill them with string literals, which outlive the
  // call.
  std::string_view heading;
  std::string_view first, first_unit;
  std::string_view second, second_unit;
  std::string_view result, formula, result_unit;
  // Receives the entries in the order of `first` and `second`, so labels and parameters must be
  // changed together: for the current, 12 V then 4 ohm must mean 12 / 4 = 3 A, not 4 / 12.
  Single (*compute)(Single, Single);
};

std::string work_two(const TwoEntryFormula& f, std::span<const Entry> entries) {
  WorkedSteps steps(f.heading);
  steps.entry(f.first, entries[0].number, f.first_unit);
  steps.entry(f.second, entries[1].number, f.second_unit);
  steps.stored_result(f.result, f.formula, f.compute(entries[0].number, entries[1].number),
                      f.result_unit);
  return steps.text();
}

}  // namespace

std::string work_current(std::span<const Entry> entries, const Settings&) {
  return work_two({"current: Ohm's law", "V", "V", "R", "ohm", "I", "V / R", "A", unknown_current},
                  entries);
}

std::string work_voltage(std::span<const Entry> entries, const Settings&) {
  return work_two({"voltage: Ohm's law", "I", "A", "R", "ohm", "V", "I x R", "V", unknown_voltage},
                  entries);
}

std::string work_resistance(std::span<const Entry> entries, const Settings&) {
  return work_two(
      {"resistance: Ohm's law", "V", "V", "I", "A", "R", "V / I", "ohm", unknown_resistance},
      entries);
}

std::string work_power_vi(std::span<const Entry> entries, const Settings&) {
  return work_two({"power-vi: power from voltage and current", "V", "V", "I", "A", "P", "V x I",
                   "W", power_from_voltage_current},
                  entries);
}

std::string work_power_vr(std::span<const Entry> entries, const Settings&) {
  return work_two({"power-vr: power from voltage and resistance", "V", "V", "R", "ohm", "P",
                   "V x V / R, in the wide format", "W", power_from_voltage_resistance},
                  entries);
}

std::string work_power_ir(std::span<const Entry> entries, const Settings&) {
  return work_two({"power-ir: power from current and resistance", "I", "A", "R", "ohm", "P",
                   "I x I x R, in the wide format", "W", power_from_current_resistance},
                  entries);
}

std::string work_efficiency(std::span<const Entry> entries, const Settings&) {
  // Ratio and percentage come from one call, so the two printed steps cannot disagree: 45 W out of
  // 50 W gives 0.9, then 90 %.
  const Efficiency result = efficiency_of(entries[0].number, entries[1].number);
  WorkedSteps steps("efficiency: output over input power, in per cent");
  steps.entry("output", entries[0].number, "W");
  steps.entry("input", entries[1].number, "W");
  steps.stored("ratio", "output / input", result.ratio);
  steps.stored_result("efficiency", "100 x ratio", result.percentage, "%");
  return steps.text();
}

}  // namespace quorbel
