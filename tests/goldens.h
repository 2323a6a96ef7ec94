#pragma once

// Screens written out by hand, for the tests that compare the program with them: in
// process and in a real terminal alike.

#include <string>
#include <vector>

namespace quorbel::testing {

inline constexpr const char* kNoticeEnd = "(press any key to continue)";

// The start-up notice, all 25 rows.
inline const std::vector<std::string> kNoticeRows = {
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
    kNoticeEnd,
    "",
    "",
    "",
    "",
    "",
};

// The main menu, from its first row to its last line: the one golden of it, which every
// test of the menu reads. The transcripts show it too; when a calculator joins the menu,
// tests/data/transcripts/regenerate writes them again from the program, to be read over.
inline const std::vector<std::string> kMainMenuRows = {
    "",
    "",
    "                           ARVENDO's QUORBEL",
    "                       ------------------------------",
    "                          1 - ANTENNA DESIGN MATH",
    "                          2 - TRANSMISSION LINE MATH",
    "                          3 - OHM'S LAW",
    "                          4 - POWER FORMULAS",
    "                          5 - EFFICIENCY FORMULA",
    "                          6 - RADIO HORIZON",
    "                          7 - OHMS TO RESISTOR COLORS",
    "                          8 - COLOR CODES TO OHMS",
    "                          9 - AIR COIL INDUCTANCE",
    "                          X - FINISHED USING",
};

// The row of the menu's last line, counted from 1.
inline int main_menu_last_row() {
  return static_cast<int>(kMainMenuRows.size());
}

}  // namespace quorbel::testing
