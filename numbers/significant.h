#pragma once

#include <string>
#include <string_view>

namespace quorbel {

// Displays for quantities that two decimals would hide (picofarads, milliamperes): each
// rounds the exact binary value of a finite double, halves upward, so that a Single
// widened to double is rounded on its own exact value. Trailing zeros and a bare point
// are dropped and a leading zero is kept: "1.064", "0.6537", "1.5", "-10.64", "0".

// `digits` significant digits (1 to 17).
std::string format_significant(double value, int digits);

// The same with an SI prefix from p to G, chosen so that the rounded mantissa lies in
// [1, 1000); outside that range the end prefix takes a longer or shorter mantissa.
// "u" stands for micro, so that the text stays ASCII; the prefix is empty for none.
struct SiNumber {
  std::string digits;
  std::string_view prefix;
};
SiNumber format_si(double value, int digits = 4);

// `decimals` decimals (0 to 17): "13.98", "0.18", "14".
std::string format_decimals(double value, int decimals);

}  // namespace quorbel
