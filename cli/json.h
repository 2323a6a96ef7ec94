#pragma once

#include <string>
#include <string_view>

namespace quorbel::cli {

// `text` as a JSON string, quotes included, appended to `out`. The program's texts are
// bytes, not UTF-8: every byte outside printable ASCII is written as \u00XX (the byte
// read as Latin-1), so the output is valid JSON whatever was typed.
void append_json_string(std::string& out, std::string_view text);

}  // namespace quorbel::cli
