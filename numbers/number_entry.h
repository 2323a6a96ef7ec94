#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/decimal_scan.h"
#include "numbers/error_text.h"
#include "numbers/single.h"

namespace quorbel {

// The message shown before "Redo from start" when a typed line is refused: none, or the
// error whose text it is.
enum class EntryMessage { none = 0, overflow = kErrorOverflow, type_mismatch = kErrorTypeMismatch };

// "Overflow", "Type mismatch", or the empty text for none.
std::string_view entry_message_text(EntryMessage message);
// Why the command line refuses an entry the field would not take: "overflow", "type
// mismatch", or "not a number" for none.
std::string_view entry_refusal_reason(EntryMessage message);

template <typename T>
struct EntryResult {
  std::optional<T> value;                     // set when the line parsed
  EntryMessage message = EntryMessage::none;  // only meaningful when value is empty
};

// One typed line read as a number field (decimal, &H hex, &O / & octal, type characters).
EntryResult<Single> parse_number_entry(std::string_view line);

// A scanned decimal number's value times 10^shift (a prefix's) as the number field gives
// it, rounded once; empty on overflow.
std::optional<Single> single_from_decimal(const DecimalScan& number, int shift = 0);

// The same for the digits of a number without dropped ones: digits x 10^scale, with the
// sign; infinite on overflow (no reading gives an infinity otherwise), so that the value
// comes back in a register.
Single single_from_digits(std::uint64_t digits, std::int64_t scale, bool negative);

// The same without the short way that common entries take: what tests compare it with.
std::optional<Single> single_from_decimal_the_long_way(const DecimalScan& number, int shift = 0);

// One typed line read as a text field (plain up to a comma, or in double quotes).
EntryResult<std::string> parse_text_entry(std::string_view line);
// The same text as a view into `line`; nullopt where parse_text_entry refuses.
std::optional<std::string_view> text_of_entry(std::string_view line);

}  // namespace quorbel
