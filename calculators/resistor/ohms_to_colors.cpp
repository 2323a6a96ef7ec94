/*
 * Runs the screen that turns a typed resistance into three colour bands. The entry is not read as
 * a number: its first two characters are looked up as digits and its length gives the multiplier.
 * The outcome is decided once, in the order short entry, bad digit, too long, and a table then
 * supplies the empty rows and the message for it. The screen only prompts, shows what it gets and
 * hands over to the question whether to go on.
 */
#include "calculators/resistor/ohms_to_colors.h"

#include <array>
#include <cstdint>
#include <optional>

#include "calculators/frame/frame.h"
#include "calculators/resistor/color_tables.h"
#include "calculators/resistor/resistor_title.h"
#include "numbers/wide.h"

namespace quorbel {

namespace {

constexpr std::string_view kPrompt = "THE RESISTANCE YOU WANT IN OHMS";
constexpr std::string_view kBandLabel = "THE RESISTOR COLOR BANDS ARE: ";
constexpr std::string_view kBandSeparator = "/ ";

constexpr std::uint16_t kExponentFormula = 1;

// The band line stands below three empty rows, the short-entry message below two.
constexpr int kRowsAboveBands = 3;

struct OutcomeRow {
  BandsOutcome outcome;
  int rows_above;
  std::string_view message;
};

// Rows are found by their outcome, so their order is free except for the first, which row_of falls
// back to.
constexpr std::array kOutcomes{
    OutcomeRow{BandsOutcome::bands, kRowsAboveBands, ""},
    OutcomeRow{BandsOutcome::below_ten_ohms, 2, "CANNOT PROCESS VALUE LESS THAN 10 OHMS"},
    OutcomeRow{BandsOutcome::not_digits, kRowsAboveBands,
               "ENTER THE VALUE IN WHOLE OHMS, DIGITS ONLY"},
    OutcomeRow{BandsOutcome::too_large, kRowsAboveBands,
               "VALUE TOO LARGE FOR THREE BANDS (1,000,000,000 OHMS OR MORE)"},
};

const OutcomeRow& row_of(BandsOutcome outcome) {
  for (const OutcomeRow& row : kOutcomes) {
    if (row.outcome == outcome) return row;
  }
  return kOutcomes.front();
}

// An empty string stands for a colour that was not found, and outcome_of tests for just that.
std::string text_or_empty(std::optional<std::string_view> found) {
  return std::string(found.value_or(std::string_view{}));
}

// A short entry keeps its own message first; then the two digits the bands are read
// from; only then the length beyond the multipliers.
BandsOutcome outcome_of(const ColorBands& bands, Single count) {
  // The length decides, not the value: 05 has two characters and is not treated as below ten.
  if (count < 2) return BandsOutcome::below_ten_ohms;
  if (bands.first.empty() || bands.second.empty()) return BandsOutcome::not_digits;
  if (bands.multiplier.empty()) return BandsOutcome::too_large;
  return BandsOutcome::bands;
}

void show_bands(Console& console, const ColorBands& bands) {
  console.print_text(kBandLabel, Ending::stay);
  console.print_text(bands.first, Ending::stay);
  console.print_text(kBandSeparator, Ending::stay);
  console.print_text(bands.second, Ending::stay);
  console.print_text(kBandSeparator, Ending::stay);
  console.print_text(bands.multiplier, Ending::new_line);
  console.show_resistor(bands.first, bands.second, bands.multiplier);
}

}  // namespace

ColorBands ohms_to_bands(std::string_view entry) {
  ColorBands bands;
  bands.first = text_or_empty(digit_to_color(entry.substr(0, 1)));
  // substr throws when its start lies beyond the end, so an empty entry must not reach it with 1.
  bands.second = text_or_empty(digit_to_color(entry.size() > 1 ? entry.substr(1, 1) : ""));
  const Single count = static_cast<Single>(entry.size());
  const FaultSite site{kOhmsToColorsSegment, kExponentFormula};
  // Two characters are the digit bands and the rest count as zeros: 4700 has 4 characters, so the
  // exponent is 2 and the bands are yellow, violet and red. A single character gives -1, but
  // outcome_of looks at the count first, so the multiplier does not matter then.
  const Single exponent = store(wide(count) + Wide::from_int(-2), site);
  bands.multiplier = text_or_empty(multiplier_color(exponent));
  bands.outcome = outcome_of(bands, count);
  return bands;
}

std::string_view message_of(BandsOutcome outcome) {
  return row_of(outcome).message;
}

Screen ohms_to_colors(Context& context) {
  Console& console = context.console;
  show_resistor_title(console);
  empty_lines(console, 2);
  const std::string entry = console.prompt_text(kPrompt);
  // An entry the guard stops goes back to the main menu with no bands and no message from here.
  if (!passes_guard(entry)) return Screen::main_menu;
  const ColorBands bands = ohms_to_bands(entry);
  const OutcomeRow& outcome = row_of(bands.outcome);
  empty_lines(console, outcome.rows_above);
  if (bands.outcome == BandsOutcome::bands) {
    show_bands(console, bands);
  } else {
    console.print_text(outcome.message, Ending::new_line);
  }
  // The screen passes itself on, so that it can be run again for another value.
  return ask_again(context, ohms_to_colors);
}

}  // namespace quorbel
