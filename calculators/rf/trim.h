#pragma once

#include <optional>

#include "calculators/frame/command.h"
#include "numbers/single.h"

namespace quorbel {

// An element that resonates at `now` MHz, `length` long, cut or lengthened to resonate at
// `wanted` MHz: the length scales with the wavelength.
struct TrimmedElement {
  double new_length = 0;  // length x now / wanted
  double change = 0;      // length - new length: a cut when above 0, an addition below
};

std::optional<Refusal> refuse_trim(Single now, Single wanted, Single length);
TrimmedElement trim_element(Single now, Single wanted, Single length);

}  // namespace quorbel
