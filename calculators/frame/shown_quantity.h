#pragma once

#include <string>
#include <string_view>

namespace quorbel {

// How a result is shown. `stored` is the screens' way: a Single through round2 and the
// number display. The others are for results computed in binary64: each rounds the
// double's exact value, halves upward, so the text is the correctly rounded one of what
// was computed.
enum class ShownAs {
  stored,
  length,    // feet (or metres, miles, kilometres): two decimals, then at most seven digits
  decibels,  // two decimals
  si,        // four significant digits with a prefix from p to G
  plain,     // four significant digits, no prefix (SWR, velocity factor, turns)
  whole,     // an integer, as it is
};

// A result's digits and its unit with the prefix the digits were given, and that
// prefix's power of ten (-12 for p).
struct ShownQuantity {
  std::string digits;
  std::string unit;
  int power = 0;
};

// `value` in `unit` shown by `rule`.
ShownQuantity show_quantity(double value, ShownAs rule, std::string_view unit);

// The value in the unit of a shown quantity whose prefix has `power`: the fewest digits
// that read back as the same double, with the point moved on the text (exact).
std::string unrounded_text(double value, int power);

// Two decimals, halves upward, then the number display's seven significant digits: fixed
// notation up to seven digits before the point, exponent notation (1.234568E+07) beyond.
// A 0 stands in front of a bare point, as on the command line: "0.46", "-0.46".
std::string length_text(double value);

// For a tape measure: feet, inches and eighths of an inch, to the nearest eighth (halves
// away from zero): "32 ft 8 3/4 in", "0 ft 5 1/2 in", "-1 ft 0 in".
std::string feet_and_inches(double feet);

}  // namespace quorbel
