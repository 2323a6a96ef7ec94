#include "cli/json.h"

#include <cstdint>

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

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence at `at` (no overlong form, no
// surrogate, nothing above U+10FFFF) and its length; a length of 0 when there is none.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};

// The lead bytes of the sequences of two, three and four bytes.
struct Lead {
  unsigned char first, last;
  std::size_t length;
  unsigned char bits;  // of the code point in the lead byte
  char32_t lowest;     // below it the sequence is overlong
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};

Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const Lead* lead = nullptr;
  for (const Lead& row : kLeads) {
    if (byte >= row.first && byte <= row.last) lead = &row;
  }
  if (lead == nullptr) return {};
  const std::size_t length = lead->length;
  char32_t code = byte & lead->bits;
  if (at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!is_continuation(next)) return {};
    code = (code << 6) | (next & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < lead->lowest || surrogate || code > 0x10FFFF) return {};
  return {code, length};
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
    } else if (const Decoded decoded = decode(text, at); decoded.length > 0) {
      append_code_point(out, decoded.code);
      at += decoded.length;
    } else {
      // A byte that begins no character stands for itself alone.
      append_code_point(out, kReplacement);
      ++at;
    }
  }
  out += '"';
}

}  // namespace quorbel::cli
