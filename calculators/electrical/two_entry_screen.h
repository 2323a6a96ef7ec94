#pragma once

#include <string_view>

#include "calculators/frame/frame.h"

namespace quorbel {

// The plain function of a calculation: the two entries in prompt order to the result.
using Formula = Single (*)(Single, Single);

// A calculation screen of a sub-menu: two entries under its title, the quantity worked
// out from them, then its line under the program header and the try-again choice,
// whose N leads back to the sub-menu.
struct TwoEntryCalculation {
  Screen sub_menu;
  void (*draw_title)(Console&);  // on the cleared screen, ending above the first prompt
  std::string_view first_prompt;
  std::string_view second_prompt;
  Formula formula;
  std::string_view result_text;
  std::string_view unit;
};

Screen run_calculation(Context& context, const TwoEntryCalculation& calculation);

}  // namespace quorbel
