#include "calculators/rf/transmission_line.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calculators/frame/frame.h"
#include "calculators/frame/stored.h"
#include "calculators/rf/design_frequency.h"

namespace quorbel {

namespace {

constexpr FormulaSites site{kTransmissionLineSegment};

// A quarter of the antenna screen's 994, so both agree on the free-space wave.
constexpr Single kQuarterWaveFeetMhz = 248.5;

// One velocity factor and the two lengths it gives, in computing order.
struct VelocityFactor {
  Single factor;
  Single LineLengths::*quarter;
  Single LineLengths::*half;
};

constexpr std::array kFactors{
    VelocityFactor{0.75f, &LineLengths::quarter_075, &LineLengths::half_075},
    VelocityFactor{0.66f, &LineLengths::quarter_066, &LineLengths::half_066},
    VelocityFactor{0.8f, &LineLengths::quarter_080, &LineLengths::half_080},
    VelocityFactor{0.79f, &LineLengths::quarter_079, &LineLengths::half_079},
};

constexpr const VelocityFactor& k075 = kFactors[0];
constexpr const VelocityFactor& k066 = kFactors[1];
constexpr const VelocityFactor& k080 = kFactors[2];
constexpr const VelocityFactor& k079 = kFactors[3];

struct Cable {
  std::string_view label;  // 10 characters, so that every number starts in column 31
  const VelocityFactor& factor;
};

constexpr std::array kCables{
    Cable{"RG8       ", k066}, Cable{"RG8A      ", k066}, Cable{"RG8 FOAM  ", k080},
    Cable{"RG8X      ", k075}, Cable{"RG58      ", k066}, Cable{"RG58 FOAM ", k079},
    Cable{"RG58 A/B/C", k066}, Cable{"RG213     ", k066},
};

constexpr bool labels_are_10_wide() {
  for (const Cable& cable : kCables) {
    if (cable.label.size() != 10) return false;
  }
  return true;
}
static_assert(labels_are_10_wide());
static_assert(kCables.size() == kCableCount);

struct Section {
  std::string_view name;                         // 8 characters
  Single LineLengths::*VelocityFactor::*length;  // which of a factor's two lengths it lists
};

constexpr std::array kSections{
    Section{"1/4 WAVE", &VelocityFactor::quarter},
    Section{"1/2 WAVE", &VelocityFactor::half},
};

Single ask_frequency(Console& console) {
  show_title(console, 20, "   TRANSMISSION LINE MATH", "_____________________________");
  offer_main_menu(console);
  return console.prompt_number("ENTER THE FREQUENCY");
}

void show_section(Console& console, const LineLengths& line, const Section& section) {
  bool first = true;
  for (const Cable& cable : kCables) {
    console.print_text(first ? std::string(section.name) + Console::blanks(2) : Console::blanks(10),
                       Ending::stay);
    first = false;
    console.print_text(cable.label, Ending::stay);
    console.print_text(Console::blanks(10), Ending::stay);
    console.print_number(round2(line.*(cable.factor.*section.length)), Ending::new_line);
  }
}

void show_lengths(Console& console, Single frequency, const LineLengths& line) {
  print_design_frequency(console, frequency);
  for (const Section& section : kSections) show_section(console, line, section);
}

}  // namespace

// Each length one stored operation; a half wave is twice the stored quarter wave.
LineLengths line_lengths(Single frequency) {
  LineLengths line;
  std::uint16_t formula = 1;
  line.free_space_quarter = stored_quotient(kQuarterWaveFeetMhz, frequency, site(formula));
  for (const VelocityFactor& velocity : kFactors) {
    ++formula;
    line.*velocity.quarter =
        store(wide(velocity.factor) * wide(line.free_space_quarter), site(formula));
    ++formula;
    line.*velocity.half = store(Wide::from_int(2) * wide(line.*velocity.quarter), site(formula));
  }
  return line;
}

std::array<CableLengths, kCableCount> cable_lengths(const LineLengths& line) {
  std::array<CableLengths, kCableCount> cables{};
  for (std::size_t i = 0; i < kCableCount; ++i) {
    const Cable& cable = kCables[i];
    std::string_view name = cable.label;
    name.remove_suffix(name.size() - (name.find_last_not_of(' ') + 1));
    cables[i] = {name, line.*cable.factor.quarter, line.*cable.factor.half};
  }
  return cables;
}

Screen transmission_line(Context& context) {
  Console& console = context.console;
  const Single frequency = ask_frequency(console);
  if (!passes_guard(frequency)) return Screen::main_menu;
  show_header(console);
  show_lengths(console, frequency, line_lengths(frequency));
  return ask_again(context, transmission_line);
}

}  // namespace quorbel
