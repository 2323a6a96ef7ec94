#pragma once

#include <span>
#include <string>

#include "calculators/frame/command.h"

namespace quorbel {

// The screens' formulas worked through with a set of entries, each step as stored.
std::string work_current(std::span<const Entry> entries, const Settings& settings);
std::string work_voltage(std::span<const Entry> entries, const Settings& settings);
std::string work_resistance(std::span<const Entry> entries, const Settings& settings);
std::string work_power_vi(std::span<const Entry> entries, const Settings& settings);
std::string work_power_vr(std::span<const Entry> entries, const Settings& settings);
std::string work_power_ir(std::span<const Entry> entries, const Settings& settings);
std::string work_efficiency(std::span<const Entry> entries, const Settings& settings);

}  // namespace quorbel
