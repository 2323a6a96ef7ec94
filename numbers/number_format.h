#pragma once

#include <string>

#include "numbers/single.h"

namespace quorbel {

// The display form of a number: the sign character (blank or "-") and the body,
// at most seven significant digits, fixed or exponent notation; no trailing blank.
// Examples: " 139.02", "-.25", " 1.234568E+07", " 1E-08", " 0".
std::string format_number(Single value);

}  // namespace quorbel
