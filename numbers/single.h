#pragma once

#include <limits>

namespace quorbel {

// Every number the program reads, computes, stores or shows.
using Single = float;
static_assert(std::numeric_limits<Single>::is_iec559 && sizeof(Single) == 4,
              "Single must be IEEE-754 binary32");

}  // namespace quorbel
