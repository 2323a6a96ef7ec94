#pragma once

#include <string>
#include <string_view>

namespace quorbel::cli {

// `text` as one CSV field (RFC 4180): in double quotes, with each quote doubled, when it
// holds a comma, a quote or a line end; as it is otherwise. A field that begins with =,
// +, @, a tab, a CR, or - without being a number gets an apostrophe in front, as the
// advice on formula injection has it, so that a spreadsheet shows it as text.
void append_csv_field(std::string& out, std::string_view text);

// The end of a CSV record.
inline constexpr std::string_view kCsvRecordEnd = "\r\n";

}  // namespace quorbel::cli
