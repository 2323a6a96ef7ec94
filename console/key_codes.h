#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel {

// A key text: one character for a key that produces one, or the byte 0 followed by
// the PC scan code for a key that produces none. Empty: no key.
using KeyText = std::string;

class Key;
constexpr Key char_key(std::uint8_t code);
constexpr Key scan_key(std::uint8_t scan_code);

// One polled key. Kept apart from its text so that no scan code passes for a
// character: the Right arrow's scan code is the code of "M", yet its key is no "M".
class Key {
 public:
  constexpr Key() = default;  // no key

  // The key of a key text; a text of no key's form gives no key.
  static constexpr Key from_text(std::string_view text);

  constexpr bool empty() const { return kind_ == Kind::none; }
  // The code of a key that produces a character; nothing for any other key.
  constexpr std::optional<std::uint8_t> char_code() const { return code_if(Kind::character); }
  // The scan code of a key that produces no character; nothing for any other key.
  constexpr std::optional<std::uint8_t> scan_code() const { return code_if(Kind::scan); }

  KeyText text() const;

  friend constexpr bool operator==(Key, Key) = default;
  // Against a key text, every character counted: "M" is not the Right arrow, and a
  // literal's leading 0 byte is not the end of it.
  template <std::size_t N>
  friend constexpr bool operator==(Key key, const char (&literal)[N]) {
    return key.has_text(std::string_view(literal, N - 1));
  }
  friend constexpr bool operator==(Key key, std::string_view text) { return key.has_text(text); }

 private:
  enum class Kind : std::uint8_t { none, character, scan };
  friend constexpr Key char_key(std::uint8_t code);
  friend constexpr Key scan_key(std::uint8_t scan_code);
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}

  constexpr std::optional<std::uint8_t> code_if(Kind kind) const {
    if (kind_ != kind) return std::nullopt;
    return code_;
  }
  // Every text of no key's form reads as no key, yet only the empty text is no key.
  constexpr bool has_text(std::string_view text) const {
    return from_text(text) == *this && text.empty() == empty();
  }

  Kind kind_ = Kind::none;
  std::uint8_t code_ = 0;
};

constexpr Key char_key(std::uint8_t code) {
  return Key(Key::Kind::character, code);
}
constexpr Key scan_key(std::uint8_t scan_code) {
  return Key(Key::Kind::scan, scan_code);
}

constexpr Key Key::from_text(std::string_view text) {
  if (text.size() == 1) return char_key(static_cast<std::uint8_t>(text[0]));
  if (text.size() == 2 && text[0] == '\0') return scan_key(static_cast<std::uint8_t>(text[1]));
  return {};
}

inline KeyText Key::text() const {
  if (kind_ == Kind::none) return {};
  if (kind_ == Kind::character) return KeyText(1, static_cast<char>(code_));
  return KeyText{'\0', static_cast<char>(code_)};
}

// PC scan codes of the keys that produce no character.
namespace scan {
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t shift_f1 = 84;  // to 93; Shift-F11 135, Shift-F12 136
inline constexpr std::uint8_t shift_f11 = 135;
inline constexpr std::uint8_t ctrl_f1 = 94;  // to 103; Ctrl-F11 137, Ctrl-F12 138
inline constexpr std::uint8_t ctrl_f11 = 137;
inline constexpr std::uint8_t alt_f1 = 104;  // to 113; Alt-F11 139, Alt-F12 140
inline constexpr std::uint8_t alt_f11 = 139;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t shift_tab = 15;
inline constexpr std::uint8_t ctrl_print_screen = 114;
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_page_down = 118;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t ctrl_page_up = 132;
inline constexpr std::uint8_t ctrl_2 = 3;
inline constexpr std::uint8_t alt_1 = 120;  // Alt-1 to Alt-9, Alt-0: 120 to 129
inline constexpr std::uint8_t alt_minus = 130;
inline constexpr std::uint8_t alt_equals = 131;
// The three letter rows of the PC keyboard and the scan code of each row's first key.
struct LetterRow {
  std::string_view letters;
  std::uint8_t first_code;
  constexpr std::uint8_t last_code() const {
    return static_cast<std::uint8_t>(first_code + letters.size() - 1);
  }
};
inline constexpr LetterRow kLetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
// Alt with a letter: the scan code of the letter's key (Alt-Q 16 ... Alt-M 50).
std::uint8_t alt_letter(char letter);  // 'a'..'z' or 'A'..'Z'; 0 for anything else
}  // namespace scan

}  // namespace quorbel
