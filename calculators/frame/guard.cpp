/*
 * Lets a calculation go on when a numeric first entry is above zero, or a text one is anything but
 * exactly "0".
 */
#include "calculators/frame/guard.h"

namespace quorbel {

bool passes_guard(Single first_entry) {
  return first_entry > 0;
}

bool passes_guard(std::string_view first_entry) {
  return first_entry != "0";
}

}  // namespace quorbel
