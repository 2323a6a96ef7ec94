#include "cli/json.h"

#include <cstdint>

#include "cli/utf8.h"

namespace quorbel::cli {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_escape(std::string& out, std::uint32_t unit) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// Above the Basic Multilingual Plane a code point is a surrogate pair, as JSON has it.
void append_code_point(std::string& out, char32_t code) {
  if (code < 0x10000) return append_escape(out, code);
  const std::uint32_t above = code - 0x10000;
  append_escape(out, 0xD800 + (above >> 10));
  append_escape(out, 0xDC00 + (above & 0x3FF));
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
      ++at;
    } else if (byte < 0x20 || byte == 0x7F) {
      append_escape(out, byte);
      ++at;
    } else if (byte < 0x80) {
      out += c;
      ++at;
    } else if (const Utf8Character character = utf8_character_at(text, at); character.length > 0) {
      append_code_point(out, character.code);
      at += character.length;
    } else {
      // A byte that begins no character stands for itself alone.
      append_code_point(out, kReplacement);
      ++at;
    }
  }
  out += '"';
}

}  // namespace quorbel::cli
