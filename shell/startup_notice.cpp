#include "shell/startup_notice.h"

#include <array>
#include <string_view>

namespace quorbel {

namespace {

constexpr std::string_view kAddressIndent = "                            ";  // 28 columns

// Row by row from row 1; an empty text is an empty row.
constexpr std::array<std::string_view, 20> kNotice{
    "",
    "             ARVENDO's Shareware",
    "",
    "             QUORBEL",
    "",
    "A collection of handy routines for the amateur radio operator and the",
    "short-wave listener. You may copy it and pass it on freely, as long as it",
    "is passed on whole, unchanged, and without any charge for it.",
    "",
    "",
    "If you find QUORBEL useful, a contribution of 10 dollars is asked for.",
    "It helps to keep the program alive and is most appreciated.",
    "",
    "Send your contribution to:  ARVENDO Software",
    "                            123 Any Street",
    "                            Anytown, ST 00000",
    "                            Example Country",
    "thank you",
    "",
    "(press any key to continue)",
};

static_assert(kNotice[14].substr(0, 28) == kAddressIndent);
static_assert(kNotice[13].substr(0, 28) == "Send your contribution to:  ");

}  // namespace

Screen startup_notice(Context& context) {
  Console& console = context.console;
  console.clear_screen();
  for (std::string_view row : kNotice) console.print_text(row, Ending::new_line);
  while (console.poll_key().empty()) {
  }
  return Screen::main_menu;
}

}  // namespace quorbel
