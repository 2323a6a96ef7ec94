#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calculators/resistor/exact_decimal.h"

namespace quorbel {

// The colour code of 3 to 6 bands: two or three digit bands, the multiplier (GOLD x0.1,
// SILVER x0.01, PINK x0.001 below BLACK), the tolerance band and the temperature
// coefficient. All in exact decimal arithmetic.

// What a band of a resistor stands for, in the order of the resistor.
enum class Band : std::size_t { first, second, third, multiplier, tolerance, tempco };
inline constexpr std::size_t kBandKinds = 6;

// How answers and usage name each kind of band.
inline constexpr std::array<std::string_view, kBandKinds> kBandLabels{
    "first band",      "second band",    "third band",
    "multiplier band", "tolerance band", "temperature coefficient band",
};

constexpr std::string_view band_label(Band band) {
  return kBandLabels[static_cast<std::size_t>(band)];
}

inline constexpr int kFewestBands = 3;
inline constexpr int kMostBands = 6;
inline constexpr std::string_view kBandCountRule = "the colour code has 3 to 6 bands";

// The bands of one count, and what stands where a request asks nothing.
struct BandLayout {
  std::span<const Band> bands;
  std::string_view tolerance;  // per cent: its band's default, or 20 without a band
  std::string_view tempco;     // ppm/K: its band's default; empty without a band
};

// The layout of `count` bands; nullptr outside 3 to 6.
const BandLayout* band_layout(int count);

// What a value is to be coded with. Empty texts take the layout's defaults.
struct BandRequest {
  int bands = 0;               // 0: as the others imply (6 with a tempco, 4 with a tolerance, 3)
  std::string_view tolerance;  // per cent, as typed: "5", "0.25", "5%"
  std::string_view tempco;     // ppm/K, as typed: "100"
};

// The count of bands a request stands for.
int bands_of(const BandRequest& request);

// The colours of one resistor, kept in place: a long table allocates nothing per value.
class BandColors {
 public:
  void push_back(std::string_view color) { colors_[size_++] = color; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::string_view operator[](std::size_t i) const { return colors_[i]; }
  const std::string_view* begin() const { return colors_.data(); }
  const std::string_view* end() const { return colors_.data() + size_; }
  operator std::span<const std::string_view>() const { return {colors_.data(), size_}; }

 private:
  std::array<std::string_view, kMostBands> colors_;
  std::size_t size_ = 0;
};

// The bands of a value, or why there are none. A value with more significant digits
// than the digit bands hold names the nearest values that fit on either side.
struct BandCode {
  BandColors colors;            // empty when refused
  std::span<const Band> bands;  // what each colour stands for
  // What the colours say: digits x 10^power ohms, the tolerance in per cent and the
  // temperature coefficient in ppm/K, as plain decimal text (empty without their band).
  std::uint64_t digits = 0;
  int power = 0;
  std::string_view tolerance;
  std::string_view tempco;
  std::string reason;
  std::string below;  // ohms, plain decimal text; empty when no value fits there
  std::string above;
};

BandCode ohms_to_band_code(ExactDecimal ohms, const BandRequest& request);
// The same from a plain decimal text ("4700", "4.7", "0.47").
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

// Colour names as users write them (canonical_color).
BandReading band_code_to_ohms(std::span<const std::string_view> colors);

}  // namespace quorbel
