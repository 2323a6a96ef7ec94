// libFuzzer target: any line of up to 255 bytes read as a number field, and as a unit
// entry that takes no unit.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numbers/decimal_scan.h"
#include "numbers/entry_units.h"
#include "numbers/number_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 255) return -1;  // longer than any line the editor returns
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto result = quorbel::parse_number_entry(line);
  if (result.value) {
    const quorbel::Single value = *result.value;
    if (!std::isfinite(value)) std::abort();
    if (value == 0 && std::signbit(value)) std::abort();  // negative zero
    if (result.message != quorbel::EntryMessage::none) std::abort();
  }
  // The same line must give the same outcome again: the parser keeps no state.
  const auto again = quorbel::parse_number_entry(line);
  if (again.value.has_value() != result.value.has_value() || again.message != result.message) {
    std::abort();
  }
  // The unit entry reads a number without a unit in its own single pass: the same outcome,
  // unless it names what is wrong (a unit, a decimal comma).
  const auto as_count = quorbel::parse_unit_entry(line, quorbel::Quantity::count, false);
  if (as_count.refusal.empty() &&
      (as_count.number.value != result.value || as_count.number.message != result.message)) {
    std::abort();
  }
  // The short ways of the decimal scanner and of the rounding agree with the general ones.
  for (const quorbel::Blanks blanks : {quorbel::Blanks::inside, quorbel::Blanks::end}) {
    const quorbel::DecimalScan scan = quorbel::scan_decimal(line, blanks);
    const quorbel::DecimalScan general = quorbel::scan_decimal_the_long_way(line, blanks);
    if (scan.digits != general.digits || scan.scale != general.scale || scan.kept != general.kept ||
        scan.end != general.end || scan.negative != general.negative ||
        scan.has_sign != general.has_sign || scan.has_point != general.has_point ||
        scan.has_digits != general.has_digits || scan.dropped_nonzero != general.dropped_nonzero ||
        scan.exponent_at != general.exponent_at ||
        scan.exponent_has_digits != general.exponent_has_digits) {
      std::abort();
    }
    const auto rounded = quorbel::single_from_decimal(scan);
    const auto rounded_generally = quorbel::single_from_decimal_the_long_way(scan);
    if (rounded.has_value() != rounded_generally.has_value() ||
        (rounded && std::bit_cast<std::uint32_t>(*rounded) !=
                        std::bit_cast<std::uint32_t>(*rounded_generally))) {
      std::abort();
    }
  }
  return 0;
}
