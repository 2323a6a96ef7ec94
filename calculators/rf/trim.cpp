#include "calculators/rf/trim.h"

#include "calculators/rf/positive_entries.h"

namespace quorbel {

std::optional<Refusal> refuse_trim(Single now, Single wanted, Single length) {
  return refuse_unless_positive({now, wanted, length});
}

// length x now is exact in a double (two 24-bit significands); the quotient rounds once.
TrimmedElement trim_element(Single now, Single wanted, Single length) {
  TrimmedElement element;
  element.new_length = double{length} * double{now} / double{wanted};
  element.change = double{length} - element.new_length;
  return element;
}

}  // namespace quorbel
