#include "cli/printable.h"

#include "cli/utf8.h"

namespace quorbel::cli {

namespace {

bool is_control(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The embeddings, overrides and isolates that reorder the text after them on the
// terminal: a complaint would show the entry other than it was typed.
bool is_bidi_control(char32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string printable(std::string_view field) {
  std::string text;
  text.reserve(field.size());
  std::size_t at = 0;
  while (at < field.size()) {
    const Utf8Character character = utf8_character_at(field, at);
    if (character.length == 0) {
      text += '?';
      ++at;
      continue;
    }
    const bool shown = !is_control(character.code) && !is_bidi_control(character.code);
    if (shown) {
      text.append(field.substr(at, character.length));
    } else {
      text += '?';
    }
    at += character.length;
  }
  return text;
}

}  // namespace quorbel::cli
