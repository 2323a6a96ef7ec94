#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel {

// The colour code of 3 to 6 bands: two or three digit bands, the multiplier (GOLD x0.1,
// SILVER x0.01, PINK x0.001 below BLACK), the tolerance band and the temperature
// coefficient. All in exact decimal arithmetic.

// What a value is to be coded with. Empty texts take the usual bands: 5 % with 4 bands,
// 1 % with 5 and 6, 100 ppm/K with 6; 3 bands have no tolerance band (20 %).
struct BandRequest {
  int bands = 4;
  std::string_view tolerance;  // per cent, as typed: "5", "0.25"
  std::string_view tempco;     // ppm/K, as typed: "100"
};

// The bands of a value, or why there are none. A value with more significant digits
// than the digit bands hold names the nearest values that fit on either side.
struct BandCode {
  std::vector<std::string_view> colors;  // empty when refused
  std::string reason;
  std::string below;  // ohms, plain decimal text; empty when no value fits there
  std::string above;
};

// `ohms` is a plain decimal text ("4700", "4.7", "0.47"), as the entry gives it.
BandCode ohms_to_band_code(std::string_view ohms, const BandRequest& request);

// What 3 to 6 bands say: the value in ohms, its tolerance, the temperature coefficient
// and the range the tolerance allows, each as plain decimal text.
struct BandReading {
  std::string ohms;
  std::string tolerance;  // per cent
  std::string tempco;     // ppm/K; empty below 6 bands
  std::string lowest;
  std::string highest;
  std::string reason;    // why the bands were refused; the rest is empty then
  std::size_t band = 0;  // which band the reason is about
};

// Colour names in any case; GREY stands for GRAY and PURPLE for VIOLET.
BandReading band_code_to_ohms(std::span<const std::string_view> colors);

}  // namespace quorbel
