#pragma once

namespace quorbel {

// The characters every entry reader agrees on.

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Blanks around a typed line.
constexpr bool is_line_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// Inside a decimal number a carriage return is ignored as well, so these may stand
// anywhere in it.
constexpr bool is_blank(char c) {
  return is_line_blank(c) || c == '\r';
}

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace quorbel
