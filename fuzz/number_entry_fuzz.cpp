// libFuzzer target: any line of up to 255 bytes read as a number field, and as a unit
// entry that takes no unit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
  return 0;
}
