#pragma once

#include <string>
#include <string_view>

#include "shell/frame.h"

namespace quorbel {

// Three colour bands, typed as upper-case names, to the resistance in ohms as a text.
Screen colors_to_ohms(Context& context);

// An entry as the screen names it in a message: at most 20 characters followed by
// "...", with control characters and double quotes shown as "?".
std::string entry_as_shown(std::string_view entry);

}  // namespace quorbel
