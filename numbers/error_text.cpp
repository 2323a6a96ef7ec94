/*
 * Maps an error number to its message through a linear search of a small constant table.
 */
#include "numbers/error_text.h"

#include <algorithm>
#include <array>

namespace quorbel {
namespace {

struct ErrorName {
  int number;
  std::string_view text;
};

constexpr std::array<ErrorName, 4> kErrorNames{{
    {kErrorOverflow, "Overflow"},
    {kErrorDivisionByZero, "Division by zero"},
    {kErrorTypeMismatch, "Type mismatch"},
    {kErrorInputPastEnd, "Input past end of file"},
}};

}  // namespace

std::string_view error_text(int error_number) {
  const auto name =
      std::find_if(kErrorNames.begin(), kErrorNames.end(),
                   [error_number](const ErrorName& e) { return e.number == error_number; });
  // Both outcomes view string literals, so the result never dangles; 7, for example, matches no
  // row and gives the fallback.
  return name == kErrorNames.end() ? "Unprintable error" : name->text;
}

}  // namespace quorbel
