#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calculators/frame/screen.h"
#include "calculators/frame/shown_quantity.h"
#include "numbers/entry_units.h"
#include "numbers/single.h"

namespace quorbel {

// A calculator's calculations as the command line offers them: described beside the
// calculator's plain function and screens, reached from its row of the calculator table.

// How the entries of a calculation are read: as the screens' number or text field.
enum class EntryKind { number, text };

// One entry: its name in the usage and the errors, how the JSON inputs call it, its unit,
// and for an entry of names, the names it takes (as the screens' table has them).
struct EntryDescription {
  std::string_view name;   // MHZ, VOLTS, BAND ...
  std::string_view label;  // frequency, voltage, first band ...
  std::string_view unit;
  Quantity quantity;
  std::span<const std::string_view> (*choices)() = nullptr;
  std::string_view help = {};  // where the label depends on the count of entries: all of it
  // The names the calculation's screen takes, where it takes fewer (its multiplier band).
  std::span<const std::string_view> (*screen_choices)() = nullptr;
};

// What --metres does with a result: lengths in feet become metres, miles kilometres.
enum class Length { none, feet, miles };

// One result: its label and unit, whether it is a length, whether the calculation's
// screen shows it too (the colour code's tolerance is the command line's own), how a
// value computed in binary64 is shown, the option it comes with, if any; where the screen draws its
// row from here, its label and unit there.
struct ResultDescription {
  std::string_view label;
  std::string_view unit;
  Length length = Length::none;
  bool on_screen = true;
  ShownAs shown_as = ShownAs::stored;
  std::string_view only_with = {};  // an option without which the result is none (--to)
  std::string_view screen_label = {};
  std::string_view screen_unit = {};
};

// An entry as the screens' entry parser gave it, after its unit was read (numbers), and
// the unit it was read in.
struct Entry {
  Single number = 0;
  std::string text;
  std::string read_in;
};

// One result's value: a stored number (shown through round2), a number computed in
// binary64 (shown by its description's display), or a text (a colour, a series). A text
// may be an exact decimal number, written as a number in JSON, and may have a text of
// the screen's own beside it.
struct ResultValue {
  bool absent = false;  // a result these entries and options do not give
  bool is_text = false;
  bool is_decimal = false;
  bool is_computed = false;
  Single number = 0;
  double computed = 0;
  std::string shown;  // a decimal's text on the screen, when it differs from `text`

  std::string_view text() const { return held_ ? name_ : std::string_view(copy_); }
  void set_text(std::string_view text) {
    copy_.assign(text);
    held_ = false;
  }
  // A text the program holds for its whole run (a colour, a series' name): not copied,
  // as a long table of colours sets several a line.
  void set_name(std::string_view name) {
    name_ = name;
    held_ = true;
  }

 private:
  std::string copy_;
  std::string_view name_;
  bool held_ = false;
};

// The values of one set of entries, in the order of the calculation's results. A fixed
// array, reused from one set to the next, so that a long table allocates nothing per line.
class Results {
 public:
  static constexpr std::size_t kMost = 18;  // the transmission line's cables and --vf
  void clear() { count_ = 0; }
  void add_number(Single stored);
  void add_computed(double value);
  void add_text(std::string_view text);
  void add_name(std::string_view name) {  // see ResultValue::set_name
    ResultValue& value = next();
    value.is_text = true;
    value.is_decimal = false;
    value.set_name(name);
  }
  void add_decimal(std::string_view decimal, std::string_view shown);
  void add_absent() {
    add_name({});
    values_[count_ - 1].absent = true;
  }
  std::span<ResultValue> values() { return {values_.data(), count_}; }
  std::span<const ResultValue> values() const { return {values_.data(), count_}; }

 private:
  ResultValue& next() {
    ResultValue& value = values_.at(count_++);
    value.absent = false;
    value.is_computed = false;
    return value;
  }
  std::array<ResultValue, kMost> values_;
  std::size_t count_ = 0;
};

// Why a calculation takes no result from its entries: which entry, and the reason.
struct Refusal {
  std::size_t entry;
  std::string reason;
};

// How the command line reads an option's value before the calculation sees it: as one
// of its choices, as a number read as an entry of its quantity is, or as the text typed;
// a flag takes no value, and is given or not.
enum class OptionKind { choice, number, text, flag };

// An option that a calculation declares, with the value it takes: its name, the name of
// its value in the help, its help line, for a choice the values it takes and why it
// refuses another, and for a number what it measures (a length takes its units, and
// --metres).
struct OptionDescription {
  std::string_view name;        // --vf
  std::string_view value_name;  // FACTOR
  OptionKind kind;
  std::string_view help;
  std::span<const std::string_view> choices = {};
  std::string_view refused_choice = {};
  Quantity quantity = Quantity::count;
};

// The options of a calculation as given on the command line, read before the first set
// of entries: each as typed, and a number option's value as read.
class Settings {
 public:
  static constexpr std::size_t kMost = 4;
  void set(std::string_view option, std::string_view typed, std::optional<Single> number);
  // Empty when the option was not given.
  std::string_view text(std::string_view option) const {
    const Setting* setting = find(option);
    return setting != nullptr ? setting->typed : std::string_view();
  }
  std::optional<Single> number(std::string_view option) const;
  bool given(std::string_view option) const { return !text(option).empty(); }
  bool any_given() const { return count_ != 0; }

 private:
  struct Setting {
    std::string_view option;
    std::string_view typed;
    std::optional<Single> number;
  };
  const Setting* find(std::string_view option) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (values_[i].option == option) return &values_[i];
    }
    return nullptr;
  }
  std::array<Setting, kMost> values_{};
  std::size_t count_ = 0;
};

// A setting a calculation refuses: the option that gave it and why.
struct SettingRefusal {
  std::string_view option;  // "--vf"
  std::string_view reason;
};

// One calculation. `compute` adds one value a result, in the order of `results`;
// arithmetic faults come as ArithmeticFault. `explain` gives the text of `explain`: the
// formula with the constants as the program holds them, the units, how results are
// stored, rounded and shown, and where other calculators' rules of thumb differ. `check`,
// when set, refuses settings outside the calculation's range before the first entries.
// `options` declares the options that take a value which it reads (--bands);
// `fewest_entries`, when not 0, lets the last entries be left out (the colour code's
// fourth to sixth bands); `entry_label`, when set, gives an entry's label for the count
// of entries given, where what it is depends on it.
struct Calculation {
  std::string_view name;
  std::string_view summary;
  EntryKind kind;
  std::span<const EntryDescription> entries;
  std::span<const ResultDescription> results;
  bool guarded;  // the first entry passes the "0 for MAIN MENU" guard: screen and command alike
  Screen::Function screen;  // the screen that answers the same entries, or command_line_only
  std::optional<Refusal> (*compute)(std::span<const Entry> entries, const Settings& settings,
                                    Results& results);
  std::string (*explain)();
  std::optional<SettingRefusal> (*check)(const Settings& settings) = nullptr;
  std::span<const OptionDescription> options = {};
  std::size_t fewest_entries = 0;
  std::string_view (*entry_label)(std::size_t entry, std::size_t count) = nullptr;
  // Whether entries that were answered are probably not what was meant (a frequency in
  // kHz) or are ones the formula does not suit, from the entries as typed and as read;
  // the note's text goes to `text` where it is given (a table words only its first).
  // The answer stays as asked.
  bool (*note)(std::span<const std::string_view> typed, std::span<const Entry> entries,
               std::string* text) = nullptr;
  // The formula worked through with entries that `compute` answered, step by step.
  std::string (*work)(std::span<const Entry> entries, const Settings& settings) = nullptr;
  // Entries it answers, apart by blanks, to work it through with ("12 4k7").
  std::string_view example = {};
};

// The label of an entry when `count` entries are given (0 when not known); an entry left
// out has its own.
std::string_view label_of_entry(const Calculation& calculation, std::size_t entry,
                                std::size_t count);

// The screen of a calculation that the command line alone answers: said so, so that a
// description that leaves its screen out is seen to.
Screen command_line_only(Context& context);

// True when a screen answers the same entries as `calculation`.
bool has_screen(const Calculation& calculation);

// True when `first`, the first entry of `calculation`'s screen, fails its guard: the
// screen then goes back to the main menu, as the command line refuses it.
bool fails_guard(const Calculation& calculation, Single first);

// The calculation of `commands` that answers as `screen` does.
const Calculation& calculation_of(std::span<const Calculation> commands, Screen::Function screen);

// The results of a calculation of number entries, computed as the command line computes
// them, for a screen to show; an arithmetic fault comes as ArithmeticFault.
void compute_numbers(const Calculation& calculation, std::initializer_list<Single> numbers,
                     Results& results);

// An explanation of a numeric result: `formula`, then how every such result is stored,
// rounded and shown.
std::string with_rounding(std::string_view formula);

// The same for a result computed in binary64 from the entries' Singles, and shown by its
// own rule.
std::string with_computed_rounding(std::string_view formula);

// The common entries.
inline constexpr EntryDescription kFrequencyEntry{
    .name = "MHZ", .label = "frequency", .unit = "MHz", .quantity = Quantity::frequency_mhz};
inline constexpr EntryDescription kVoltsEntry{
    .name = "VOLTS", .label = "voltage", .unit = "V", .quantity = Quantity::voltage};
inline constexpr EntryDescription kAmpsEntry{
    .name = "AMPS", .label = "current", .unit = "A", .quantity = Quantity::current};
inline constexpr EntryDescription kOhmsEntry{
    .name = "OHMS", .label = "resistance", .unit = "ohm", .quantity = Quantity::resistance_ohm};

}  // namespace quorbel
