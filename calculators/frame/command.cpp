/*
 * Holds the plumbing between calculations, screens and the command line: choosing labels, matching
 * a calculation to its screen, applying the guard, running `compute` on bare numbers, and filling
 * Settings and Results. Both containers append to fixed arrays through a bounds-checked index.
 * Results reuses its slots after clear(), so each add function must set the type flags that an
 * earlier value may have left behind.
 */
#include "calculators/frame/command.h"

#include "calculators/frame/guard.h"

namespace quorbel {

namespace {

// The leading line break is needed because the text is appended straight to the formula.
constexpr std::string_view kRounding =
    "\n"
    "Entries are read as the screens read them and held as 32-bit binary\n"
    "floating-point values (Singles); each value above is stored as a Single\n"
    "unless it is said to stay in the wide format (a 64-bit significand). A\n"
    "result is rounded to two decimals, halves upward:\n"
    "floor(x x 100 + 0.5) / 100 in the wide format, then stored. It is shown\n"
    "with at most seven significant digits, without a zero in front of the\n"
    "point (.68), and in exponent notation (1.234568E+07) where seven digits\n"
    "before or after the point do not hold it.\n";

constexpr std::string_view kComputedRounding =
    "\n"
    "Entries are read as the screens read them and held as 32-bit binary\n"
    "floating-point values (Singles). The formula is worked in IEEE binary64\n"
    "(double), each operation rounded to nearest; the square root is\n"
    "correctly rounded, logarithms, powers and pi are within an ulp or so.\n"
    "A result is shown from its exact binary value, halves upward: a length\n"
    "to two decimals and at most seven significant digits (feet, or metres\n"
    "with --metres), decibels to two decimals, any other quantity to four\n"
    "significant digits, with an SI prefix from p to G where it has a unit\n"
    "(292.1 pF; u for micro).\n";

}  // namespace

std::string_view label_of_entry(const Calculation& calculation, std::size_t entry,
                                std::size_t count) {
  // A count of 0 makes every entry "not given", so the fixed label is used. With five entries
  // given, index 4 asks entry_label and index 5 falls back to its own label.
  const bool given = entry < count;
  if (!given || calculation.entry_label == nullptr) return calculation.entries[entry].label;
  return calculation.entry_label(entry, count);
}

// Serves as a marker compared by address in has_screen; yielding the main menu keeps it a valid
// screen function.
Screen command_line_only(Context&) {
  return Screen::main_menu;
}

bool has_screen(const Calculation& calculation) {
  return calculation.screen != nullptr && calculation.screen != command_line_only;
}

bool fails_guard(const Calculation& calculation, Single first) {
  // An unguarded calculation never fails here, even for zero or a negative number.
  return calculation.guarded && !passes_guard(first);
}

// The first match wins. Without a match the first command is returned, so `commands` must not be
// empty.
const Calculation& calculation_of(std::span<const Calculation> commands, Screen::Function screen) {
  for (const Calculation& calculation : commands) {
    if (calculation.screen == screen) return calculation;
  }
  return commands.front();
}

void compute_numbers(const Calculation& calculation, std::initializer_list<Single> numbers,
                     Results& results) {
  std::array<Entry, 4> entries{};
  std::size_t count = 0;
  // The checked at() throws std::out_of_range on a fifth number instead of writing past the array.
  for (const Single number : numbers) entries.at(count++).number = number;
  // Without this a reused Results would append after the previous set and in time exceed its
  // capacity.
  results.clear();
  calculation.compute({entries.data(), count}, Settings{}, results);
}

std::string with_rounding(std::string_view formula) {
  return std::string(formula).append(kRounding);
}

std::string with_computed_rounding(std::string_view formula) {
  return std::string(formula).append(kComputedRounding);
}

void Settings::set(std::string_view option, std::string_view typed, std::optional<Single> number) {
  // A fifth option throws std::out_of_range. The name and typed text are kept as views, so their
  // strings must outlive the Settings; if an option is set twice, lookups find the first.
  values_.at(count_++) = {option, typed, number};
}

// Empty in two cases: the option was not set, or it was set without a number.
std::optional<Single> Settings::number(std::string_view option) const {
  const Setting* setting = find(option);
  return setting != nullptr ? setting->number : std::nullopt;
}

void Results::add_number(Single stored) {
  ResultValue& value = next();
  value.is_text = false;
  value.is_decimal = false;
  value.number = stored;
}

void Results::add_computed(double value) {
  ResultValue& value_of_result = next();
  value_of_result.is_text = false;
  value_of_result.is_decimal = false;
  // Must follow next(), which clears this flag.
  value_of_result.is_computed = true;
  value_of_result.computed = value;
}

void Results::add_text(std::string_view text) {
  ResultValue& value = next();
  value.is_text = true;
  value.is_decimal = false;
  value.set_text(text);
}

void Results::add_decimal(std::string_view decimal, std::string_view shown) {
  ResultValue& value = next();
  value.is_text = true;
  value.is_decimal = true;
  value.set_text(decimal);
  // An empty `shown` means the screen uses the decimal itself. Assigning in both cases also wipes
  // what an earlier value left in the slot.
  value.shown.assign(shown == decimal ? std::string_view() : shown);
}

}  // namespace quorbel
