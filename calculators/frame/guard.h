#pragma once

#include <string_view>

#include "numbers/single.h"

namespace quorbel {

// The guard on a calculator's first entry: true when the calculation goes on (on a
// screen, false leads back to the main menu; the command line reports it).
bool passes_guard(Single first_entry);
bool passes_guard(std::string_view first_entry);

}  // namespace quorbel
