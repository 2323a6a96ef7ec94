#pragma once

#include "numbers/single.h"
#include "numbers/wide.h"

namespace quorbel {

// A formula of one operation on two Singles, stored once as a Single; a fault is raised
// at `site` (a zero divisor, a result beyond a Single).
Single stored_quotient(Single dividend, Single divisor, FaultSite site);
Single stored_product(Single a, Single b, FaultSite site);

}  // namespace quorbel
