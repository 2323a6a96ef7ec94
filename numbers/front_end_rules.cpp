/*
 * Rounds through round_to_cents and tests first entries, numeric or typed.
 */
#include "numbers/front_end_rules.h"

#include "numbers/cents.h"

namespace quorbel {

Single round2(Single x) {
  return round_to_cents(x);
}

bool passes_guard(Single first_entry) {
  return first_entry > 0;
}

// Compares the exact text: "0.0" and "-5" pass here, unlike their numbers.
bool passes_guard(std::string_view first_entry) {
  return first_entry != "0";
}

}  // namespace quorbel
