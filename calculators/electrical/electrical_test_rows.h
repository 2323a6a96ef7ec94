#pragma once

// Screen rows that the tests of the electrical screens compare against.

#include <string>
#include <vector>

namespace quorbel::electrical_test {

inline const std::string kHeaderTitle = "                        ARVENDO's QUORBEL";
inline const std::string kHeaderRule = "                    ______________________________";

// Rows 1 to 5 of the main menu, enough to tell that it is on the screen.
inline const std::vector<std::string> kMainMenuTop = {
    "",
    "",
    "                           ARVENDO's QUORBEL",
    "                       ------------------------------",
    "                          1 - ANTENNA DESIGN MATH",
};

// The rows after a calculation: header, empty row, result line, try-again choice.
inline std::vector<std::string> result_screen(const std::string& result_line) {
  return {kHeaderTitle, kHeaderRule, "", result_line, "", "N - TRY AGAIN", "M - MAIN MENU", ""};
}

// The report of a formula's fault on an interactive screen, from the row after the entries.
inline std::vector<std::string> fault_rows(const std::string& message, const std::string& address) {
  return {"", message + " in module QUORBEL  at address " + address, "",
          "Hit any key to return to system", ""};
}

}  // namespace quorbel::electrical_test
