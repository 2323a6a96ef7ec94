#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numbers/single.h"

namespace quorbel::cli {

// How the entries of a calculation are read: as the screens' number or text field.
enum class EntryKind { number, text };

// One entry of a calculation: its name in the usage and the errors, and how the JSON
// inputs call it.
struct Argument {
  std::string_view name;   // MHZ, VOLTS, BAND ...
  std::string_view label;  // frequency, voltage, first band ...
  std::string_view unit;
};

// An entry as the screens' entry parser gave it.
struct Entry {
  Single number = 0;
  std::string text;
};

// What --metres does with a result: lengths in feet become metres, miles kilometres.
enum class Length { none, feet, miles };

// One result line: a stored number (shown through round2), or a text of the colour code.
struct Result {
  std::string_view label;
  std::string_view unit;
  Length length = Length::none;
  bool is_text = false;
  Single number = 0;
  std::string text;
};

// The results of one set of entries, in the screen's order. A fixed array, reused from
// one set to the next, so that a long table allocates nothing per line.
class Results {
 public:
  static constexpr std::size_t kMost = 16;  // the transmission line's two sections
  void clear() { count_ = 0; }
  void add_number(std::string_view label, Single stored, std::string_view unit,
                  Length length = Length::none);
  void add_text(std::string_view label, std::string_view text, std::string_view unit);
  std::span<Result> rows() { return {rows_.data(), count_}; }
  std::span<const Result> rows() const { return {rows_.data(), count_}; }

 private:
  Result& next();
  std::array<Result, kMost> rows_;
  std::size_t count_ = 0;
};

// Why a calculation takes no result from its entries: which entry, and the reason.
struct Refusal {
  std::size_t entry;
  std::string reason;
};

// One calculation of the command line. Arithmetic faults come as ArithmeticFault.
struct Calculation {
  std::string_view name;
  std::string_view summary;
  EntryKind kind;
  std::span<const Argument> arguments;
  std::string_view result_unit;  // for `quorbel list`
  bool guarded;                  // the first entry passes the screen's "0 for MAIN MENU" guard
  std::optional<Refusal> (*compute)(std::span<const Entry> entries, Results& results);
};

std::span<const Calculation> calculations();
const Calculation* find_calculation(std::string_view name);

// Lengths from feet to metres and miles to kilometres, each from the stored value,
// multiplied in the wide format and stored again; round2 then works on the new value.
void convert_to_metres(Results& results);

}  // namespace quorbel::cli
