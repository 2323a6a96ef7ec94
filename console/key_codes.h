#pragma once

#include <cstdint>
#include <string>

namespace quorbel {

// A key text: one character for a key that produces one (1 to 255), or the byte 0
// followed by the PC scan code for a key that produces none. Empty: no key.
using KeyText = std::string;

inline KeyText scan_key(std::uint8_t scan_code) { return KeyText{'\0', static_cast<char>(scan_code)}; }
inline KeyText char_key(std::uint8_t code) { return KeyText(1, static_cast<char>(code)); }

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
// Alt with a letter: the scan code of the letter's key (Alt-Q 16 ... Alt-M 50).
std::uint8_t alt_letter(char letter);  // 'a'..'z' or 'A'..'Z'; 0 for anything else
}  // namespace scan

}  // namespace quorbel
