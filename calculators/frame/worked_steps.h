#pragma once

#include <string>
#include <string_view>

#include "calculators/frame/shown_quantity.h"
#include "numbers/single.h"

namespace quorbel {

// The text of `explain CALCULATION ENTRY...`: a formula worked through with the user's
// numbers, one line a step, each value as the program holds it, the results with the
// text they are shown as.
class WorkedSteps {
 public:
  explicit WorkedSteps(std::string_view heading);
  // An entry as read: "  f = 7.05 MHz, held as the Single 7.05000019".
  void entry(std::string_view name, Single value, std::string_view unit);
  // "  name = formula = value unit", the value a double or a Single as held.
  void step(std::string_view name, std::string_view formula, double value,
            std::string_view unit = {});
  void stored(std::string_view name, std::string_view formula, Single value,
              std::string_view unit = {});
  // A step that is a result: its value, then ", shown 0.46 ft".
  void result(std::string_view name, std::string_view formula, double value, ShownAs rule,
              std::string_view unit);
  // A stored Single that is a result: ", stored, shown 10.78 uH" (round2, the display).
  void stored_result(std::string_view name, std::string_view formula, Single value,
                     std::string_view unit);
  // A result that is a text: "  name = how, shown S9+10 dB".
  void text_result(std::string_view name, std::string_view how, std::string_view shown);
  // A line of words.
  void note(std::string_view text);
  const std::string& text() const { return text_; }

 private:
  void line(std::string_view name, std::string_view formula, std::string_view value,
            std::string_view unit);
  std::string text_;
};

// The shortest digits that read back as the same double ("0.04", "5.0118723362727224e-11").
std::string held_digits(double value);

// Nine significant digits, which tell every Single apart ("7.05000019").
std::string held_digits(Single value);

}  // namespace quorbel
