#include "shell/main_menu.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "calculators/calculators.h"

namespace quorbel {

namespace {

constexpr std::array kTitle{
    IndentedLine{23, "    ARVENDO's QUORBEL"},
    IndentedLine{23, "------------------------------"},
};

constexpr int kChoiceIndent = 26;
constexpr std::string_view kFinished = "X - FINISHED USING";

struct MenuKey {
  std::string_view key;
  std::optional<Screen> next;  // none: the end of the program
};

std::vector<MenuKey> menu_keys() {
  std::vector<MenuKey> keys;
  for (const Calculator& calculator : screen_calculators()) {
    if (on_menu(calculator)) keys.push_back({calculator.key, calculator.screens.front()});
  }
  keys.push_back({"X", std::nullopt});
  keys.push_back({"x", std::nullopt});
  return keys;
}

void draw_menu(Console& console) {
  console.clear_screen();
  empty_lines(console, 2);
  print_indented(console, kTitle);
  for (const Calculator& calculator : screen_calculators()) {
    if (on_menu(calculator)) print_indented(console, kChoiceIndent, calculator.menu_line);
  }
  print_indented(console, kChoiceIndent, kFinished);
}

}  // namespace

Screen main_menu(Context& context) {
  static const std::vector<MenuKey> keys = menu_keys();
  Console& console = context.console;
  draw_menu(console);
  const MenuKey& choice = poll_choice(console, keys);
  if (!choice.next) console.end_program();
  return *choice.next;
}

}  // namespace quorbel
