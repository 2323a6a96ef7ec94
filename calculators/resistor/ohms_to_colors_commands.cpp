#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "calculators/resistor/ohms_to_colors.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{kOhmsEntry};

constexpr std::array kResults{
    ResultDescription{"first band", ""},
    ResultDescription{"second band", ""},
    ResultDescription{"multiplier band", ""},
};

// The screen's own message, as a reason after the entry it is about.
std::string reason_from(std::string_view message) {
  std::string reason(message);
  std::transform(reason.begin(), reason.end(), reason.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return reason;
}

// The screen counts characters (47.5 has four, so 4700 ohms); a script that types
// 47.5, 47K or 4k7 means something else, so here only whole ohms in digits are taken.
bool whole_ohms(std::string_view entry) {
  entry.remove_prefix(std::min(entry.find_first_not_of(' '), entry.size()));
  return !entry.empty() && std::all_of(entry.begin(), entry.end(),
                                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::optional<Refusal> colors(std::span<const Entry> entries, Results& results) {
  if (!whole_ohms(entries[0].text)) {
    return Refusal{0, reason_from(message_of(BandsOutcome::not_digits))};
  }
  const ColorBands bands = ohms_to_bands(entries[0].text);
  if (bands.outcome != BandsOutcome::bands) {
    return Refusal{0, reason_from(message_of(bands.outcome))};
  }
  results.add_text(bands.first);
  results.add_text(bands.second);
  results.add_text(bands.multiplier);
  return std::nullopt;
}

constexpr std::array kCommands{
    Calculation{.name = "colors",
                .summary = "ohms to the three resistor colour bands",
                .kind = EntryKind::text,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = ohms_to_colors,
                .compute = colors},
};

}  // namespace

std::span<const Calculation> ohms_to_colors_commands() {
  return kCommands;
}

}  // namespace quorbel
