#pragma once

#include <string>
#include <string_view>

namespace quorbel::cli {

// `text` as one CSV field (RFC 4180): in double quotes, with each quote doubled, when it
// holds a comma, a quote or a line end; as it is otherwise.
void append_csv_field(std::string& out, std::string_view text);

// The end of a CSV record.
inline constexpr std::string_view kCsvRecordEnd = "\r\n";

}  // namespace quorbel::cli
