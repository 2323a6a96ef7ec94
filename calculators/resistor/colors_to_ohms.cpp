/*
 * Turns three typed colour names into the text of a resistor value, or into the message shown in
 * its place. bands_to_ohms does this without a console: it looks the names up in the colour tables
 * and lets message_instead_of_value pick the first band at fault. colors_to_ohms is the screen
 * around it, which asks for the bands, prints one of the two outcomes and offers another try. The
 * value stays text throughout, joined from table strings with no arithmetic.
 */
#include "calculators/resistor/colors_to_ohms.h"

#include <algorithm>
#include <optional>

#include "calculators/frame/frame.h"
#include "calculators/resistor/color_tables.h"
#include "calculators/resistor/resistor_title.h"

namespace quorbel {

namespace {

constexpr std::string_view kUpperCaseNotice = "COLORS MUST BE ENTERED IN UPPER CASE";
constexpr std::string_view kFirstPrompt = "ENTER THE COLOR OF THE FIRST BAND ";
constexpr std::string_view kSecondPrompt = "ENTER THE COLOR OF THE SECOND BAND";
constexpr std::string_view kThirdPrompt = "ENTER THE COLOR OF THE THIRD BAND ";
constexpr std::string_view kValueLabel = "THE RESISTOR VALUE IS: ";
constexpr std::string_view kOhms = " OHMS";
constexpr std::string_view kUnknownColor = "UNKNOWN COLOR \"";
constexpr std::string_view kAfterEntry = "\": ";
constexpr std::string_view kNotMultiplier = "GRAY AND WHITE ARE NOT MULTIPLIER COLORS HERE";
constexpr std::string_view kNotDigitColor = "USE THE DIGIT COLORS, BLACK TO WHITE";

// Keeps the unknown-colour message within one row whatever was typed.
constexpr std::size_t kShownEntryLength = 20;
constexpr std::string_view kCut = "...";
// The longest message has 15 + 20 + 3 + 3 + 36 = 77 characters; wording that reaches 80 stops the
// build here.
static_assert(kUnknownColor.size() + kShownEntryLength + kCut.size() + kAfterEntry.size() +
                  std::max(kUpperCaseNotice.size(), kNotDigitColor.size()) <
              80);

constexpr int kRowsAboveValue = 3;

// An empty optional means the name was not found, which an empty text could not tell: BLACK as
// multiplier is found and adds no zeros.
struct Lookups {
  std::optional<std::string_view> digit1;
  std::optional<std::string_view> digit2;
  std::optional<std::string_view> zeros;
};

bool has_lower_case(std::string_view entry) {
  return std::any_of(entry.begin(), entry.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Names the rule the entry broke: the case of its letters, or the names themselves.
std::string unknown_color_message(std::string_view entry) {
  const std::string_view rule = has_lower_case(entry) ? kUpperCaseNotice : kNotDigitColor;
  return std::string(kUnknownColor) + entry_as_shown(entry) + std::string(kAfterEntry) +
         std::string(rule);
}

// Why no value can be shown, if so: the first band that was not understood. A digit
// colour in the third band is a known name, only not a multiplier.
std::string message_instead_of_value(std::string_view color1, std::string_view color2,
                                     std::string_view color3, const Lookups& found) {
  if (!found.digit1) return unknown_color_message(color1);
  if (!found.digit2) return unknown_color_message(color2);
  // Both digits were found above, so an empty return means that the whole value can be shown.
  if (found.zeros) return {};
  if (color_to_digit(color3)) return std::string(kNotMultiplier);
  return unknown_color_message(color3);
}

void show_value(Console& console, const ResistorValue& values) {
  console.print_text(kValueLabel, Ending::stay);
  console.print_text(values.digit1, Ending::stay);
  console.print_text(values.digit2, Ending::stay);
  // Separators come with this text, so YELLOW VIOLET GREEN reads 4700,000: "47" followed by
  // "00,000".
  console.print_text(values.zeros, Ending::stay);
  console.print_text(kOhms, Ending::new_line);
}

}  // namespace

std::string entry_as_shown(std::string_view entry) {
  std::string shown(entry.substr(0, kShownEntryLength));
  for (char& c : shown) {
    // Bytes above 0x7F fail this test whether char is signed or not: they are either negative or
    // greater than '~'.
    const bool printable = c >= ' ' && c <= '~';
    if (!printable || c == '"') c = '?';
  }
  // Goes by the length as typed: 20 characters stay whole, 21 become 20 and the dots.
  if (entry.size() > kShownEntryLength) shown += kCut;
  return shown;
}

ResistorValue bands_to_ohms(std::string_view color1, std::string_view color2,
                            std::string_view color3) {
  const Lookups found{color_to_digit(color1), color_to_digit(color2), color_to_zeros(color3)};
  ResistorValue value;
  // A digit that was not found becomes empty text, by which screen_value on the command line knows
  // the band to refuse.
  value.digit1 = found.digit1.value_or(std::string_view{});
  value.digit2 = found.digit2.value_or(std::string_view{});
  value.zeros = found.zeros.value_or(std::string_view{});
  value.message = message_instead_of_value(color1, color2, color3, found);
  return value;
}

Screen colors_to_ohms(Context& context) {
  Console& console = context.console;
  show_resistor_title(console);
  console.end_line();
  console.print_text(kUpperCaseNotice, Ending::new_line);
  empty_lines(console, 2);
  const std::string color1 = console.prompt_text(kFirstPrompt);
  // Only the first entry can lead back to the menu; a 0 typed for a later band is reported as an
  // unknown colour.
  if (!passes_guard(color1)) return Screen::main_menu;
  const std::string color2 = console.prompt_text(kSecondPrompt);
  const std::string color3 = console.prompt_text(kThirdPrompt);
  const ResistorValue value = bands_to_ohms(color1, color2, color3);
  empty_lines(console, kRowsAboveValue);
  if (value.message.empty()) {
    show_value(console, value);
    console.show_resistor(color1, color2, color3);
  } else {
    console.print_text(value.message, Ending::new_line);
  }
  return ask_again(context, colors_to_ohms);
}

}  // namespace quorbel
