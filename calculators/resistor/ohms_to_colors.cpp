#include "calculators/resistor/ohms_to_colors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calculators/resistor/color_tables.h"
#include "calculators/resistor/resistor_title.h"

namespace quorbel {

namespace {

constexpr std::string_view kPrompt = "THE RESISTANCE YOU WANT IN OHMS";
constexpr std::string_view kBandLabel = "THE RESISTOR COLOR BANDS ARE: ";
constexpr std::string_view kBandSeparator = "/ ";
constexpr std::string_view kBelowTenOhms = "CANNOT PROCESS VALUE LESS THAN 10 OHMS";
constexpr std::string_view kDigitsOnly = "ENTER THE VALUE IN WHOLE OHMS, DIGITS ONLY";
constexpr std::string_view kTooLarge =
    "VALUE TOO LARGE FOR THREE BANDS (1,000,000,000 OHMS OR MORE)";

constexpr std::uint16_t kExponentFormula = 1;

// The band line stands below three empty rows, the short-entry message below two.
constexpr int kRowsAboveBands = 3;
constexpr int kRowsAboveShortEntryMessage = 2;

std::string text_or_empty(std::optional<std::string_view> found) {
  return std::string(found.value_or(std::string_view{}));
}

void look_up_bands(Workspace::Resistor& values) {
  values.first_character = values.entry.substr(0, 1);
  values.second_character = values.entry.size() > 1 ? values.entry.substr(1, 1) : std::string();
  values.band1 = text_or_empty(digit_to_color(values.first_character));
  values.band2 = text_or_empty(digit_to_color(values.second_character));
  values.count = static_cast<Single>(values.entry.size());
  const FaultSite site{segment_of(Screen::ohms_to_colors), kExponentFormula};
  values.exponent = store(wide(values.count) + Wide::from_int(-2), site);
  values.multiplier = text_or_empty(multiplier_color(values.exponent));
}

struct Message {
  int rows_above;
  std::string_view text;
};

// Why no bands can be shown, if so. A short entry keeps its own message first; then
// the two digits the bands are read from; only then the length beyond the multipliers.
std::optional<Message> message_instead_of_bands(const Workspace::Resistor& values) {
  if (values.count < 2) return Message{kRowsAboveShortEntryMessage, kBelowTenOhms};
  if (values.band1.empty() || values.band2.empty()) return Message{kRowsAboveBands, kDigitsOnly};
  if (values.multiplier.empty()) return Message{kRowsAboveBands, kTooLarge};
  return std::nullopt;
}

void show_empty_rows(Console& console, int count) {
  for (int i = 0; i < count; ++i) console.end_line();
}

void show_bands(Console& console, const Workspace::Resistor& values) {
  show_empty_rows(console, kRowsAboveBands);
  console.print_text(kBandLabel, Ending::stay);
  console.print_text(values.band1, Ending::stay);
  console.print_text(kBandSeparator, Ending::stay);
  console.print_text(values.band2, Ending::stay);
  console.print_text(kBandSeparator, Ending::stay);
  console.print_text(values.multiplier, Ending::new_line);
}

}  // namespace

Screen ohms_to_colors(Context& context) {
  reset_workspace(context.workspace);
  Console& console = context.console;
  Workspace::Resistor& values = context.workspace.resistor;
  show_resistor_title(console);
  show_empty_rows(console, 2);
  values.entry = console.prompt_text(kPrompt);
  if (!passes_guard(values.entry)) return Screen::main_menu;
  look_up_bands(values);
  if (const std::optional<Message> message = message_instead_of_bands(values)) {
    show_empty_rows(console, message->rows_above);
    console.print_text(message->text, Ending::new_line);
  } else {
    show_bands(console, values);
  }
  return ask_again(context, Screen::ohms_to_colors);
}

}  // namespace quorbel
