// libFuzzer target: an entry with a unit (the first byte picks the quantity and --metres),
// and the same text as ohms for the colour code and the preferred values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calculators/resistor/band_codes.h"
#include "calculators/resistor/e_series.h"
#include "calculators/resistor/exact_decimal.h"
#include "numbers/entry_units.h"

namespace {

void check_unit_entry(std::string_view text, quorbel::Quantity quantity, bool metres) {
  const quorbel::UnitEntry entry = quorbel::parse_unit_entry(text, quantity, metres);
  if (!entry.refusal.empty() && entry.number.value) std::abort();
  if (entry.number.value && !std::isfinite(*entry.number.value)) std::abort();
  const quorbel::UnitReading reading = quorbel::read_units(text, quantity, metres);
  if (reading.kind == quorbel::UnitReading::Kind::shifted ||
      reading.kind == quorbel::UnitReading::Kind::plain) {
    const auto direct = quorbel::parse_number_entry(reading.text);
    if (direct.value != entry.number.value || direct.message != entry.number.message) std::abort();
  }
}

// A value coded in bands reads back as itself.
void check_band_code(std::string_view text, int bands) {
  const quorbel::BandCode code = quorbel::ohms_to_band_code(text, {bands, "", ""});
  if (code.colors.empty()) return;
  const quorbel::BandReading reading = quorbel::band_code_to_ohms(code.colors);
  const auto value = quorbel::parse_exact_decimal(text);
  if (!value || reading.ohms != quorbel::decimal_text(*value)) std::abort();
}

void check_series(std::string_view text) {
  for (const quorbel::ESeries series : quorbel::all_series()) {
    const auto around = quorbel::series_neighbours(series, text);
    if (!around) continue;
    const auto below = *quorbel::parse_exact_decimal(around->below);
    const auto above = *quorbel::parse_exact_decimal(around->above);
    const auto value = *quorbel::parse_exact_decimal(text);
    if (quorbel::compare(below, value) >= 0 || quorbel::compare(above, value) <= 0) std::abort();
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
  return 0;
}
