#pragma once

#include <string_view>

namespace quorbel {

// The numbers of the errors this program reports.
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorTypeMismatch = 13;
inline constexpr int kErrorInputPastEnd = 62;

// The message that names an error in the error report and in a refused entry, for
// example "Division by zero"; "Unprintable error" for a number without a message.
std::string_view error_text(int error_number);

}  // namespace quorbel
