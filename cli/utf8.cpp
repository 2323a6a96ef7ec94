#include "cli/utf8.h"

namespace quorbel::cli {

namespace {

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The lead bytes of the sequences of two, three and four bytes.
struct Lead {
  unsigned char first, last;
  std::size_t length;
  unsigned char bits;  // of the code point in the lead byte
  char32_t lowest;     // below it the sequence is overlong
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};

}  // namespace

Utf8Character utf8_character_at(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {byte, 1};
  const Lead* lead = nullptr;
  for (const Lead& row : kLeads) {
    if (byte >= row.first && byte <= row.last) lead = &row;
  }
  if (lead == nullptr || at + lead->length > text.size()) return {};
  char32_t code = byte & lead->bits;
  for (std::size_t i = 1; i < lead->length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!is_continuation(next)) return {};
    code = (code << 6) | (next & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < lead->lowest || surrogate || code > 0x10FFFF) return {};
  return {code, lead->length};
}

}  // namespace quorbel::cli
