// libFuzzer target: the measurement calculations' own entries (an inductance, a
// capacitance or a frequency; a power level) read, and where they are taken, worked
// through their formulas and shown.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calculators/frame/shown_quantity.h"
#include "calculators/rf/power_level.h"
#include "calculators/rf/prefixed_entry.h"
#include "calculators/rf/resonance.h"

namespace {

// Aborts unless the value is finite, gives digits under each listed rule and has a feet-and-inches
// text. The unit passed is "W" whatever the value measures, since only the digits are looked at.
void check_shown(double value) {
  if (!std::isfinite(value)) std::abort();
  for (const quorbel::ShownAs rule : {quorbel::ShownAs::length, quorbel::ShownAs::decibels,
                                      quorbel::ShownAs::si, quorbel::ShownAs::plain}) {
    if (quorbel::show_quantity(value, rule, "W").digits.empty()) std::abort();
  }
  if (quorbel::feet_and_inches(value).empty()) std::abort();
}

quorbel::ComponentReading checked_component(std::string_view text) {
  quorbel::ComponentReading part = quorbel::read_component(text);
  const auto& reading = part.reading;
  // Exactly one of value and refusal must be present: both give true == true, neither gives false
  // == false, and either case aborts.
  if (reading.value.has_value() == !reading.refusal.empty()) std::abort();
  if (reading.value && !std::isfinite(*reading.value)) std::abort();
  return part;
}

void check_level(std::string_view text) {
  const quorbel::PowerLevelReading reading = quorbel::read_power_level(text);
  if (reading.entry.has_value() == !reading.refusal.empty()) std::abort();
  // A refusal is a valid outcome, so it ends the check; power_level() is reached only with entries
  // that refuse_power_level() lets through.
  if (!reading.entry || quorbel::refuse_power_level(*reading.entry)) return;
  for (const bool vhf : {false, true}) {
    const quorbel::PowerLevel level = quorbel::power_level(*reading.entry, vhf);
    // Written as !(watts > 0) so that a NaN fails too; empty() must come before front(), which
    // needs a character.
    if (!(level.watts > 0) || level.s_meter.empty() || level.s_meter.front() != 'S') std::abort();
    for (const double value : {level.watts, level.dbm, level.dbw, level.volts}) check_shown(value);
  }
}

void check_parts(const quorbel::ComponentReading& first, const quorbel::ComponentReading& second) {
  if (!first.reading.value || !second.reading.value) return;
  if (!quorbel::refuse_resonance(first, second)) {
    const quorbel::Resonance found = quorbel::resonance(first, second);
    // The quantity found must differ in kind from both given ones.
    if (found.found == first.kind || found.found == second.kind || !(found.value > 0)) {
      std::abort();
    }
    check_shown(found.value);
  }
  // Reactance is tried only with the frequency as second entry, independently of whether the
  // resonance was refused.
  if (second.kind == quorbel::Component::frequency &&
      !quorbel::refuse_reactance(first, *second.reading.value)) {
    check_shown(quorbel::reactance(first, *second.reading.value));
  }
}

}  // namespace

// Two entries split at the first byte 0; the first alone is also read as a power level.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Returning -1 keeps the input out of libFuzzer's corpus.
  if (size > 512) return -1;  // two entries of a line
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view first = input.substr(0, split);
  // With no 0 byte the second entry is empty; with one at the very end, split + 1 equals the size,
  // which substr still accepts.
  const std::string_view second = split == std::string_view::npos ? "" : input.substr(split + 1);
  check_level(first);
  check_parts(checked_component(first), checked_component(second));
  return 0;
}
