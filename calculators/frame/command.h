#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calculators/frame/screen.h"
#include "numbers/single.h"

namespace quorbel {

// A calculator's calculations as the command line offers them: described beside the
// calculator's plain function and screens, reached from its row of the calculator table.

// How the entries of a calculation are read: as the screens' number or text field.
enum class EntryKind { number, text };

// What an entry measures, so that a front end can know how to read it (a unit suffix
// such as 7150k, 4k7 or 10m is a matter of the quantity, not of the calculator).
enum class Quantity {
  frequency_mhz,
  voltage,
  current,
  resistance,
  power,
  length_feet,
  length_inches,
  count,
  colour_name,
  multiplier_colour_name,
};

// One entry: its name in the usage and the errors, how the JSON inputs call it, its unit,
// and for an entry of names, the names it takes (as the screens' table has them).
struct EntryDescription {
  std::string_view name;   // MHZ, VOLTS, BAND ...
  std::string_view label;  // frequency, voltage, first band ...
  std::string_view unit;
  Quantity quantity;
  std::span<const std::string_view> (*choices)() = nullptr;
};

// What --metres does with a result: lengths in feet become metres, miles kilometres.
enum class Length { none, feet, miles };

// One result: its label and unit, and whether it is a length.
struct ResultDescription {
  std::string_view label;
  std::string_view unit;
  Length length = Length::none;
};

// An entry as the screens' entry parser gave it.
struct Entry {
  Single number = 0;
  std::string text;
};

// One result's value: a stored number (shown through round2), or a text of the colour code.
struct ResultValue {
  bool is_text = false;
  Single number = 0;
  std::string text;
};

// The values of one set of entries, in the order of the calculation's results. A fixed
// array, reused from one set to the next, so that a long table allocates nothing per line.
class Results {
 public:
  static constexpr std::size_t kMost = 16;  // the transmission line's two sections
  void clear() { count_ = 0; }
  void add_number(Single stored);
  void add_text(std::string_view text);
  std::span<ResultValue> values() { return {values_.data(), count_}; }
  std::span<const ResultValue> values() const { return {values_.data(), count_}; }

 private:
  ResultValue& next();
  std::array<ResultValue, kMost> values_;
  std::size_t count_ = 0;
};

// Why a calculation takes no result from its entries: which entry, and the reason.
struct Refusal {
  std::size_t entry;
  std::string reason;
};

// One calculation. `compute` adds one value a result, in the order of `results`;
// arithmetic faults come as ArithmeticFault.
struct Calculation {
  std::string_view name;
  std::string_view summary;
  EntryKind kind;
  std::span<const EntryDescription> entries;
  std::span<const ResultDescription> results;
  bool guarded;             // the first entry passes the screens' "0 for MAIN MENU" guard
  Screen::Function screen;  // the screen that answers the same entries
  std::optional<Refusal> (*compute)(std::span<const Entry> entries, Results& results);
};

// The common entries.
inline constexpr EntryDescription kFrequencyEntry{
    .name = "MHZ", .label = "frequency", .unit = "MHz", .quantity = Quantity::frequency_mhz};
inline constexpr EntryDescription kVoltsEntry{
    .name = "VOLTS", .label = "voltage", .unit = "V", .quantity = Quantity::voltage};
inline constexpr EntryDescription kAmpsEntry{
    .name = "AMPS", .label = "current", .unit = "A", .quantity = Quantity::current};
inline constexpr EntryDescription kOhmsEntry{
    .name = "OHMS", .label = "resistance", .unit = "ohm", .quantity = Quantity::resistance};

}  // namespace quorbel
