#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/number_entry.h"
#include "numbers/single.h"

namespace quorbel {

// What an entry measures, in the unit the calculation takes it in.
enum class Quantity {
  frequency_mhz,
  resistance_ohm,
  voltage,
  current,
  power,
  length_feet,
  length_inches,
  count,  // turns: a plain number only
  name,   // one of the names an entry lists (a colour, a series): no number, no unit
};

// A change of unit applied after the number is read: times numerator / denominator.
struct UnitRatio {
  std::uint32_t numerator = 1;
  std::uint32_t denominator = 1;
};

// How an entry's unit is dealt with before and after the entry parser reads it.
struct UnitReading {
  enum class Kind {
    plain,      // no unit: `text` is the entry as typed
    shifted,    // a prefix or a unit in the calculation's own unit: `text` has the point moved
    converted,  // another unit: `text` is the number, whose value is then times `ratio`
    refused,    // a unit this entry does not take, or a decimal comma, a sign before a letter:
                // `reason` says what to write
  };
  Kind kind = Kind::plain;
  std::string text;
  UnitRatio ratio;
  std::string read_in;  // the unit the entry was read in ("kHz", "m", "MHz" for a plain one)
  std::string reason;
};

// Reads the unit or prefix at the end of `entry` (or, for a resistance, in place of the
// point: 4k7, 4R7, R47). With `metres`, a plain length is read in metres (feet) or in
// millimetres (inches). A number without a unit, and a text the number field judges as it
// stands (&H1F, 7.15!, abc), is plain.
UnitReading read_units(std::string_view entry, Quantity quantity, bool metres);
// The same without the short ways of the common shapes: what tests compare it with.
UnitReading read_units_the_long_way(std::string_view entry, Quantity quantity, bool metres);

// A length in feet or in inches, which --metres reads in metres or millimetres.
bool is_length(Quantity quantity);

// Ten-thousandths of a metre in one length unit ("ft", "in", "m", "cm", "mm", "km", "mi",
// any case): the one table of length factors, also for converting results.
std::optional<std::uint32_t> tenth_millimetres_in(std::string_view unit);

// The units an entry of `quantity` takes, for the help and the refusals.
std::string_view units_taken(Quantity quantity);

// True when a letter stands in place of the point of a resistance (4k7, 4R7, R47, 2M2).
bool letter_in_place_of_point(std::string_view entry);

// An entry with its unit, read as the one Single the calculation takes.
struct UnitEntry {
  EntryResult<Single> number;  // the parser's value or message, or empty when refused
  std::string refusal;         // set when the unit does not fit, or what to write instead
  std::string_view read_in;    // the unit it was read in; the text lives as long as the program
};

// The entry read in one pass: the number field's value of the number (the point moved by
// a prefix), then the change of unit: that value times the exact ratio in the wide
// format, stored (a result beyond a Single is the number field's overflow).
UnitEntry parse_unit_entry(std::string_view entry, Quantity quantity, bool metres);

// The same without the short ways that the common entries take: what tests compare it with.
UnitEntry parse_unit_entry_the_long_way(std::string_view entry, Quantity quantity, bool metres);

}  // namespace quorbel
