#pragma once

#include <optional>
#include <span>

#include "calculators/frame/command.h"

namespace quorbel {

// The command line's adaptor to a formula of two entries and one result.
template <Single (*formula)(Single, Single)>
std::optional<Refusal> two_entry_command(std::span<const Entry> entries, const Settings&,
                                         Results& results) {
  results.add_number(formula(entries[0].number, entries[1].number));
  return std::nullopt;
}

}  // namespace quorbel
