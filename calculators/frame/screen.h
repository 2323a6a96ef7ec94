#pragma once

namespace quorbel {

struct Context;

// One state of the screen loop, named by the function that runs it: the function draws
// the screen, takes its entries and yields the screen that follows. Its working values
// are locals of that function, so every try starts from a fresh set; that is all the
// reset of the workspace amounts to.
class Screen {
 public:
  using Function = Screen (*)(Context&);

  // A screen function is the screen it runs, so a calculator names a screen by its function.
  constexpr Screen(Function run) : run_(run) {}

  // The main menu, which lies above the calculators: they name it through this.
  static const Screen main_menu;

  constexpr Function function() const { return run_; }
  friend constexpr bool operator==(Screen, Screen) = default;

 private:
  Function run_;
};

inline constexpr Screen Screen::main_menu{nullptr};

}  // namespace quorbel
