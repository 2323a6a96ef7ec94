#pragma once

// The calculator screens' checks, with what needs the whole program: its main menu and
// its runs from the start-up notice.

#include <string>
#include <vector>

#include "calculators/frame/testkit/screen_checks.h"
#include "tests/child_process.h"
#include "tests/goldens.h"
#include "tests/scripted_run.h"

namespace quorbel::testing {

// Rows 1 to 5 of the main menu, enough to tell it from every other screen.
inline const std::vector<std::string> kMainMenuTop(kMainMenuRows.begin(),
                                                   kMainMenuRows.begin() + 5);

}  // namespace quorbel::testing
