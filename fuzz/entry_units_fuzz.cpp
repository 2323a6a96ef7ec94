// libFuzzer target: an entry with a unit (the first byte picks the quantity and --metres),
// and the same text as ohms for the colour code and the preferred values.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calculators/resistor/band_codes.h"
#include "calculators/resistor/e_series.h"
#include "calculators/resistor/exact_decimal.h"
#include "numbers/decimal_scan.h"
#include "numbers/entry_units.h"

namespace {

void check_unit_entry(std::string_view text, quorbel::Quantity quantity, bool metres) {
  const quorbel::UnitEntry entry = quorbel::parse_unit_entry(text, quantity, metres);
  if (!entry.refusal.empty() && entry.number.value) std::abort();
  if (entry.number.value && !std::isfinite(*entry.number.value)) std::abort();
  // The short ways of the common shapes read every entry as the general reading does.
  const quorbel::UnitEntry general = quorbel::parse_unit_entry_the_long_way(text, quantity, metres);
  if (general.number.value.has_value() != entry.number.value.has_value() ||
      (entry.number.value && std::bit_cast<std::uint32_t>(*entry.number.value) !=
                                 std::bit_cast<std::uint32_t>(*general.number.value)) ||
      general.number.message != entry.number.message || general.refusal != entry.refusal ||
      general.read_in != entry.read_in) {
    std::abort();
  }
  const quorbel::UnitReading reading = quorbel::read_units(text, quantity, metres);
  const quorbel::UnitReading general_reading =
      quorbel::read_units_the_long_way(text, quantity, metres);
  if (reading.kind != general_reading.kind || reading.text != general_reading.text ||
      reading.read_in != general_reading.read_in || reading.reason != general_reading.reason) {
    std::abort();
  }
  if (reading.kind == quorbel::UnitReading::Kind::shifted ||
      reading.kind == quorbel::UnitReading::Kind::plain) {
    const auto direct = quorbel::parse_number_entry(reading.text);
    if (direct.value != entry.number.value || direct.message != entry.number.message) std::abort();
  }
}

// The number field reads every exact decimal, within its range or as too large for it,
// and as zero only where it is zero or below half the smallest Single.
void check_readers_agree(std::string_view text) {
  const auto exact = quorbel::parse_exact_decimal(text);
  if (!exact) return;
  const auto number = quorbel::parse_number_entry(text);
  if (!number.value) {
    if (number.message != quorbel::EntryMessage::overflow) std::abort();
    return;
  }
  if (*number.value < 0) std::abort();
  const bool zero = exact->coefficient == 0;
  const int leading = quorbel::digit_count(exact->coefficient) + exact->exponent - 1;
  if (zero ? *number.value != 0 : *number.value == 0 && leading >= -45) std::abort();
}

// A value coded in bands reads back as itself.
void check_band_code(std::string_view text, int bands) {
  const quorbel::BandCode code = quorbel::ohms_to_band_code(text, {bands, "", ""});
  if (code.colors.empty()) return;
  const quorbel::BandReading reading = quorbel::band_code_to_ohms(code.colors);
  const auto value = quorbel::parse_exact_decimal(text);
  if (!value || reading.ohms != quorbel::decimal_text(*value)) std::abort();
}

// The neighbours bracket the value; only at the edges of the range the readers hold may
// one lie beyond it.
void check_series(std::string_view text) {
  for (const quorbel::ESeries series : quorbel::all_series()) {
    const auto around = quorbel::series_neighbours(series, text);
    if (!around) continue;
    const auto below = quorbel::parse_exact_decimal(around->below);
    const auto above = quorbel::parse_exact_decimal(around->above);
    const auto value = *quorbel::parse_exact_decimal(text);
    const int leading = quorbel::digit_count(value.coefficient) + value.exponent - 1;
    if (!below && leading != quorbel::kUnderflowPower + 1) std::abort();
    if (!above && leading != quorbel::kOverflowPower - 1) std::abort();
    if (below && quorbel::compare(*below, value) >= 0) std::abort();
    if (above && quorbel::compare(*above, value) <= 0) std::abort();
  }
}

// Every quantity, `name` the last of them, each with and without --metres, each band count.
constexpr unsigned kQuantities = static_cast<unsigned>(quorbel::Quantity::name) + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 256) return -1;  // a selector byte and at most a line
  const unsigned selector = data[0];
  const auto quantity = static_cast<quorbel::Quantity>(selector % kQuantities);
  const bool metres = (selector / kQuantities) % 2 != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  check_unit_entry(text, quantity, metres);
  check_band_code(text, 3 + static_cast<int>(selector / (2 * kQuantities) % 4));
  check_series(text);
  check_readers_agree(text);
  return 0;
}
