/*
 * Widens both operands, does the one operation and narrows to a Single only when storing the
 * result.
 */
#include "calculators/frame/stored.h"

namespace quorbel {

Single stored_quotient(Single dividend, Single divisor, FaultSite site) {
  return store(divide(wide(dividend), wide(divisor), site), site);
}

Single stored_product(Single a, Single b, FaultSite site) {
  return store(wide(a) * wide(b), site);
}

}  // namespace quorbel
