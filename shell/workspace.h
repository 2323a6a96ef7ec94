#pragma once

#include <string>

namespace quorbel {

// The shell's own working value: each calculator keeps its values to itself, one
// fresh set for every try.
struct Workspace {
  std::string key;  // the last key polled by a menu or the try-again choice
};

}  // namespace quorbel
