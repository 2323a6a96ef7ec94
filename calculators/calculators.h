#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "calculators/frame/command.h"
#include "calculators/frame/screen.h"

namespace quorbel {

// One calculator as the program sees it: the main-menu key that opens it, its line on
// that menu, and its screens. Each screen's segment in error addresses is the
// calculator's first segment plus the screen's place in `screens`; the numbers are
// fixed, since users may have noted an address. `commands` gives its calculations on
// the command line (described beside its plain function and screens). A calculator of
// the command line only has no key, no menu line and no screens.
struct Calculator {
  std::string_view key = {};  // empty: the command line's only
  std::string_view menu_line = {};
  std::uint16_t first_segment = 0;
  std::array<Screen::Function, 4> screens = {};  // the first is the one the key opens
  std::span<const Calculation> (*commands)();
};

// True when the main menu offers `calculator`.
constexpr bool on_menu(const Calculator& calculator) {
  return !calculator.key.empty() && calculator.screens.front() != nullptr;
}

// Every calculator, in the order of the main menu.
std::span<const Calculator> calculators();

// The calculators with screens, as the main menu and the screens read them: the same
// rows, without their calculations on the command line (`commands` gives none), so that
// a program of the screens alone, the page, links none of the command line's.
std::span<const Calculator> screen_calculators();

// The command line's calculation of that name, or nullptr.
const Calculation* find_calculation(std::string_view name);

// The segment of a calculator screen; 0 for a function that is none of them.
std::uint16_t calculator_segment(Screen::Function screen);

}  // namespace quorbel
