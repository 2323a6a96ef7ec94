#include "cli/printable.h"

namespace quorbel::cli {

namespace {

bool is_c0_control(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

bool is_c1_control(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F;
}

// How many continuation bytes a UTF-8 lead byte announces; 0 for any other byte.
int continuations_after(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return 1;
  if (byte >= 0xE0 && byte <= 0xEF) return 2;
  if (byte >= 0xF0 && byte <= 0xF4) return 3;
  return 0;
}

bool is_continuation(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xBF;
}

}  // namespace

std::string printable(std::string_view field) {
  std::string text;
  text.reserve(field.size());
  int continuations = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    const bool encoded_c1 = byte == 0xC2 && i + 1 < field.size() &&
                            is_c1_control(static_cast<unsigned char>(field[i + 1]));
    if (encoded_c1) {
      text += '?';
      ++i;
      continuations = 0;
    } else if (continuations > 0 && is_continuation(byte)) {
      text += field[i];
      --continuations;
    } else if (is_c0_control(byte) || is_c1_control(byte)) {
      text += '?';
      continuations = 0;
    } else {
      text += field[i];
      continuations = continuations_after(byte);
    }
  }
  return text;
}

}  // namespace quorbel::cli
