#pragma once

#include <span>
#include <string>

#include "calculators/frame/command.h"

namespace quorbel {

// The screens' formulas worked through with a set of entries, each step as stored.
std::string work_antenna(std::span<const Entry> entries, const Settings& settings);
std::string work_coax(std::span<const Entry> entries, const Settings& settings);
std::string work_horizon(std::span<const Entry> entries, const Settings& settings);
std::string work_coil(std::span<const Entry> entries, const Settings& settings);

}  // namespace quorbel
