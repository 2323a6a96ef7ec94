#pragma once

#include <string>
#include <string_view>

namespace quorbel::cli {

// `text` as a JSON string, quotes included, appended to `out`, in ASCII: each UTF-8
// character outside printable ASCII as the \u escape of its code point (a surrogate pair
// above U+FFFF), a byte that begins no character as \ufffd. A reader thus gets back the
// text that was typed, whatever the bytes.
void append_json_string(std::string& out, std::string_view text);

// The last member of every object the program writes: the version of its layout, which
// changes only when a reader would have to (docs/quorbel.schema.json describes it).
inline constexpr std::string_view kJsonFormatField = "\"format\":1";

}  // namespace quorbel::cli
