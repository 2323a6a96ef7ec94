#include "calculators/electrical/efficiency.h"

#include <array>

#include "calculators/frame/frame.h"
#include "calculators/frame/stored.h"
#include "numbers/wide.h"

namespace quorbel {

namespace {

constexpr std::array kTitle{
    IndentedLine{26, "EFFICIENCY FORMULA"},
    IndentedLine{20, "------------------------------"},
};

constexpr const char* kOutputPrompt = "ENTER THE POWER OUTPUT IN WATTS: ";
constexpr const char* kInputPrompt = "ENTER THE POWER INPUT IN WATTS:  ";

constexpr FormulaSites site{kEfficiencySegment};

}  // namespace

// The percentage comes from the stored ratio, not from a fresh quotient.
Efficiency efficiency_of(Single output_power, Single input_power) {
  Efficiency result;
  result.ratio = stored_quotient(output_power, input_power, site(1));
  result.percentage = store(Wide::from_int(100) * wide(result.ratio), site(2));
  return result;
}

Screen efficiency(Context& context) {
  Console& console = context.console;
  const Calculation& calculation = efficiency_commands().front();
  console.clear_screen();
  print_indented(console, kTitle);
  offer_main_menu(console);
  const Single output_power = console.prompt_number(kOutputPrompt);
  if (fails_guard(calculation, output_power)) return Screen::main_menu;
  const Single input_power = console.prompt_number(kInputPrompt);
  // Both results are stored before anything is shown, so a fault is reported below
  // the entries.
  Results percentage;
  compute_numbers(calculation, {output_power, input_power}, percentage);
  show_result(console, 1, calculation.results.front(), percentage.values().front().number);
  return ask_again(context, efficiency);
}

}  // namespace quorbel
