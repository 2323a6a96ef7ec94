#pragma once

#include <string>
#include <string_view>

namespace quorbel::cli {

// An argument as a complaint or a CSV cell names it: every control character (the C1
// controls U+0080 to U+009F included), each byte that begins no UTF-8 character and the
// bidirectional controls (U+202A to U+202E, U+2066 to U+2069) become '?', so that the
// text stays one line, cannot drive the terminal and reads in the order it was typed.
std::string printable(std::string_view field);

}  // namespace quorbel::cli
