/*
 * Builds the explanation as one growing string: the constructor writes the heading and later calls
 * append finished lines, so the order of calls is the order of the text. Calculated steps and
 * numeric results share line(), which leaves its line open so that the caller can add how the
 * value was stored or shown. Held values are written by held_digits, separately from the rounded
 * text that a result is shown as.
 */
#include "calculators/frame/worked_steps.h"

#include <array>
#include <charconv>

#include "numbers/cents.h"
#include "numbers/number_format.h"
#include "numbers/significant.h"

namespace quorbel {

WorkedSteps::WorkedSteps(std::string_view heading) : text_(heading) {
  text_ += '\n';
}

void WorkedSteps::entry(std::string_view name, Single value, std::string_view unit) {
  text_.append("  ").append(name).append(" = ").append(held_digits(value));
  if (!unit.empty()) text_.append(" ").append(unit);
  text_ += '\n';
}

// Writes no line feed, so the caller must end the line. An empty formula drops its " = " as well:
// "  name = value unit".
void WorkedSteps::line(std::string_view name, std::string_view formula, std::string_view value,
                       std::string_view unit) {
  text_.append("  ").append(name).append(" = ");
  if (!formula.empty()) text_.append(formula).append(" = ");
  text_.append(value);
  if (!unit.empty()) text_.append(" ").append(unit);
}

void WorkedSteps::step(std::string_view name, std::string_view formula, double value,
                       std::string_view unit) {
  line(name, formula, held_digits(value), unit);
  text_ += '\n';
}

void WorkedSteps::stored(std::string_view name, std::string_view formula, Single value,
                         std::string_view unit) {
  line(name, formula, held_digits(value), unit);
  text_.append(", stored\n");
}

void WorkedSteps::result(std::string_view name, std::string_view formula, double value,
                         ShownAs rule, std::string_view unit) {
  line(name, formula, held_digits(value), unit);
  const ShownQuantity shown = show_quantity(value, rule, unit);
  text_.append(", shown ").append(shown.digits);
  if (!shown.unit.empty()) text_.append(" ").append(shown.unit);
  text_ += '\n';
}

void WorkedSteps::stored_result(std::string_view name, std::string_view formula, Single value,
                                std::string_view unit) {
  line(name, formula, held_digits(value), unit);
  const NumberText text = number_text(round2(value));
  std::string_view shown = text.view();
  if (shown.front() == ' ') shown.remove_prefix(1);
  text_.append(", stored, shown ");
  // The sign goes out first so that the 0 lands between it and a bare point: "-.46" becomes
  // "-0.46".
  if (shown.front() == '-') {
    text_ += '-';
    shown.remove_prefix(1);
  }
  if (shown.front() == '.') text_ += '0';
  text_.append(shown);
  if (!unit.empty()) text_.append(" ").append(unit);
  text_ += '\n';
}

void WorkedSteps::text_result(std::string_view name, std::string_view how, std::string_view shown) {
  text_.append("  ").append(name).append(" = ").append(how).append(", shown ").append(shown);
  text_ += '\n';
}

void WorkedSteps::note(std::string_view text) {
  text_.append("  ").append(text).append("\n");
}

std::string held_digits(double value) {
  std::array<char, 32> digits{};
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so the buffer cannot run out.
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return {digits.data(), end};
}

std::string held_digits(Single value) {
  return format_significant(value, 9);
}

}  // namespace quorbel
