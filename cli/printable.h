#pragma once

#include <string>
#include <string_view>

namespace quorbel::cli {

// An argument as a complaint names it: every control character, the C1 controls
// (U+0080 to U+009F, as a raw byte or UTF-8 encoded) included, becomes '?', so that the
// complaint stays one line and cannot drive the terminal.
std::string printable(std::string_view field);

}  // namespace quorbel::cli
