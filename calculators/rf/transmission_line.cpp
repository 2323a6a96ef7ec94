/*
 * Computes quarter-wave and half-wave lengths of coaxial cable from a frequency and shows them as
 * a table. The free-space quarter wave is stored first, each velocity factor scales it, and each
 * half wave doubles a stored quarter wave. The cables hold no lengths themselves: they refer to
 * one of four factors, whose member pointers pick the fields of LineLengths. The screen and the
 * command line share these functions, so both start from the same stored values.
 */
#include "calculators/rf/transmission_line.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "calculators/frame/frame.h"
#include "calculators/frame/stored.h"
#include "calculators/rf/design_frequency.h"

namespace quorbel {

namespace {

// Gives each stored operation its own error address: site(3) is reported as 0004:0003.
constexpr FormulaSites site{kTransmissionLineSegment};

// A quarter of the antenna screen's 994, so both agree on the free-space wave.
constexpr Single kQuarterWaveFeetMhz = 248.5;

// One velocity factor and the two lengths it gives, in computing order.
struct VelocityFactor {
  Single factor;
  // Pointers to members let one loop fill the named fields of LineLengths and one function read
  // them back.
  Single LineLengths::*quarter;
  Single LineLengths::*half;
};

// The order decides the error addresses: formulas 2 and 3 belong to 0.75, 4 and 5 to 0.66, and so
// on up to 9. It also fixes the indexes of the four references below.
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
  // Refers to an element of kFactors, so cables with the same factor share one pair of lengths.
  const VelocityFactor& factor;
};

constexpr std::array kCables{
    Cable{"RG8       ", k066}, Cable{"RG8A      ", k066}, Cable{"RG8 FOAM  ", k080},
    Cable{"RG8X      ", k075}, Cable{"RG58      ", k066}, Cable{"RG58 FOAM ", k079},
    Cable{"RG58 A/B/C", k066}, Cable{"RG213     ", k066},
};

// Checked at compile time, because show_section prints labels without padding: 8 for the section
// name, 2 blanks, 10 for the label and 10 blanks make the 30 columns before the number.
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
    // Only the first row carries the section name; the others get 10 blanks, as wide as the name
    // and its 2 blanks.
    console.print_text(first ? std::string(section.name) + Console::blanks(2) : Console::blanks(10),
                       Ending::stay);
    first = false;
    console.print_text(cable.label, Ending::stay);
    console.print_text(Console::blanks(10), Ending::stay);
    // The section picks the factor's quarter or half pointer, and that pointer picks the field of
    // line. Rounding happens only here, so the stored lengths keep their full precision.
    console.print_number(round2(line.*(cable.factor.*section.length)), Ending::new_line);
  }
}

void show_lengths(Console& console, Single frequency, const LineLengths& line) {
  print_design_frequency(console, frequency);
  for (const Section& section : kSections) show_section(console, line, section);
}

Single free_space_quarter(Single frequency) {
  return stored_quotient(kQuarterWaveFeetMhz, frequency, site(1));
}

// The quarter wave at one factor is one stored operation on the stored free-space quarter
// wave; the half wave is twice the stored quarter wave. `formula` numbers the first.
std::pair<Single, Single> quarter_and_half(Single free_space, Single factor,
                                           std::uint16_t formula) {
  // The product is stored before it is doubled, so an overflow of the quarter wave is reported
  // under its own number, ahead of the half wave's.
  const Single quarter = store(wide(factor) * wide(free_space), site(formula));
  return {quarter,
          store(Wide::from_int(2) * wide(quarter), site(static_cast<std::uint16_t>(formula + 1)))};
}

}  // namespace

LineLengths line_lengths(Single frequency) {
  LineLengths line;
  line.free_space_quarter = free_space_quarter(frequency);
  // Formula 1 is the free-space quarter wave; each factor then takes two numbers.
  std::uint16_t formula = 2;
  for (const VelocityFactor& velocity : kFactors) {
    std::tie(line.*velocity.quarter, line.*velocity.half) =
        quarter_and_half(line.free_space_quarter, velocity.factor, formula);
    formula = static_cast<std::uint16_t>(formula + 2);
  }
  return line;
}

FactorLengths lengths_at_factor(Single frequency, Single velocity_factor) {
  FactorLengths lengths;
  lengths.free_space_quarter = free_space_quarter(frequency);
  // Any factor uses formulas 2 and 3 here. The factor's range is not checked; velocity_factor_fits
  // is the test for that.
  std::tie(lengths.quarter_wave, lengths.half_wave) =
      quarter_and_half(lengths.free_space_quarter, velocity_factor, 2);
  return lengths;
}

bool velocity_factor_fits(Single factor) {
  return factor > 0 && factor <= 1;
}

std::array<std::string_view, kCableCount> cable_names() {
  std::array<std::string_view, kCableCount> names{};
  for (std::size_t i = 0; i < kCableCount; ++i) {
    std::string_view name = kCables[i].label;
    // Drops only trailing blanks, so the 10 characters of "RG8 FOAM  " become 8 and the blank
    // inside stays. The views point into string literals and stay valid after the return.
    name.remove_suffix(name.size() - (name.find_last_not_of(' ') + 1));
    names[i] = name;
  }
  return names;
}

std::array<CableLengths, kCableCount> cable_lengths(const LineLengths& line) {
  std::array<CableLengths, kCableCount> cables{};
  const auto names = cable_names();
  for (std::size_t i = 0; i < kCableCount; ++i) {
    const Cable& cable = kCables[i];
    // The plain dots bind before the pointer-to-member operator, so cable.factor.quarter is found
    // first and then applied to line.
    cables[i] = {names[i], line.*cable.factor.quarter, line.*cable.factor.half,
                 cable.factor.factor};
  }
  return cables;
}

Screen transmission_line(Context& context) {
  Console& console = context.console;
  const Single frequency = ask_frequency(console);
  // The guard comes from the first command of transmission_line_commands, so the screen and that
  // command go by the same description.
  if (fails_guard(transmission_line_commands().front(), frequency)) return Screen::main_menu;
  show_header(console);
  // The lengths are computed after the header is drawn but before show_lengths prints anything, so
  // a fault leaves the header without a partial table.
  show_lengths(console, frequency, line_lengths(frequency));
  return ask_again(context, transmission_line);
}

}  // namespace quorbel
