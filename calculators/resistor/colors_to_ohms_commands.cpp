#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "calculators/resistor/color_tables.h"
#include "calculators/resistor/colors_to_ohms.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{
    EntryDescription{.name = "BAND",
                     .label = "first band",
                     .unit = "",
                     .quantity = Quantity::colour_name,
                     .choices = digit_colors},
    EntryDescription{.name = "BAND",
                     .label = "second band",
                     .unit = "",
                     .quantity = Quantity::colour_name,
                     .choices = digit_colors},
    EntryDescription{.name = "BAND",
                     .label = "multiplier band",
                     .unit = "",
                     .quantity = Quantity::multiplier_colour_name,
                     .choices = multiplier_colors},
};

constexpr std::array kResults{ResultDescription{"resistor value", "ohm"}};

// Colour names are taken in any case here; the screen's table has them in upper case.
std::string upper_case(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

std::optional<Refusal> ohms(std::span<const Entry> entries, Results& results) {
  const ResistorValue value = bands_to_ohms(
      upper_case(entries[0].text), upper_case(entries[1].text), upper_case(entries[2].text));
  if (value.digit1.empty()) return Refusal{0, "not a colour"};
  if (value.digit2.empty()) return Refusal{1, "not a colour"};
  if (!value.message.empty()) return Refusal{2, "not a multiplier colour (BLACK to VIOLET)"};
  results.add_text(value.ohms());
  return std::nullopt;
}

constexpr std::array kCommands{
    Calculation{.name = "ohms",
                .summary = "three resistor colour bands to ohms",
                .kind = EntryKind::text,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = colors_to_ohms,
                .compute = ohms},
};

}  // namespace

std::span<const Calculation> colors_to_ohms_commands() {
  return kCommands;
}

}  // namespace quorbel
