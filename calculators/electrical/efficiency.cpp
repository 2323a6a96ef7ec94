#include "calculators/electrical/efficiency.h"

#include <array>

#include "calculators/electrical/two_entry_screen.h"
#include "numbers/wide.h"

namespace quorbel {

namespace {

constexpr std::array kTitle{
    IndentedLine{26, "EFFICIENCY FORMULA"},
    IndentedLine{20, "------------------------------"},
};

constexpr const char* kOutputPrompt = "ENTER THE POWER OUTPUT IN WATTS: ";
constexpr const char* kInputPrompt = "ENTER THE POWER INPUT IN WATTS:  ";

constexpr FaultSite kRatioSite{segment_of(Screen::efficiency), 1};
constexpr FaultSite kPercentageSite{segment_of(Screen::efficiency), 2};

// Both results are stored as Singles before anything is shown, so a fault is reported
// below the entries; the percentage comes from the stored ratio, not a fresh quotient.
void compute(Workspace::Electrical& values) {
  values.ratio = stored_quotient(values.output_power, values.input_power, kRatioSite);
  values.percentage = store(Wide::from_int(100) * wide(values.ratio), kPercentageSite);
}

}  // namespace

Screen efficiency(Context& context) {
  reset_workspace(context.workspace);
  Console& console = context.console;
  Workspace::Electrical& values = context.workspace.electrical;
  console.clear_screen();
  write_lines(console, kTitle);
  console.print_text(kMainMenuHint, Ending::new_line);
  empty_lines(console, 2);
  values.output_power = console.prompt_number(kOutputPrompt);
  if (!passes_guard(values.output_power)) return Screen::main_menu;
  values.input_power = console.prompt_number(kInputPrompt);
  compute(values);
  show_result(console, "THE EFFICIENCY IS: ", values.percentage, "%");
  return ask_again(context, Screen::efficiency);
}

}  // namespace quorbel
