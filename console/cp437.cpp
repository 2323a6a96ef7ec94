#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace quorbel {

namespace {

// The glyph of every code. Code 0 is drawn as a blank, like the PC's display does.
// clang-format off
constexpr char32_t kGlyphs[256] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Stand-ins for the codes below 32: arrows become their ASCII look-alikes.
constexpr char kAsciiLow[] = " oo****o#o#????*><|!PS_|^v><L-^v";
// Stand-ins for 127 to 255: accents dropped, lines as + - |, shades and blocks as #.
// (The row of 160 is cut in two so that no trigraph forms.)
constexpr char kAsciiHigh[] =
    "?"                  // 127
    "CueaaaaceeeiiiAA"   // 128
    "EaAooouuyOUcLYPf"   // 144
    "aiounNao?--?" "?!<>"  // 160
    "###|++++++|+++++"   // 176
    "++++-++++++++-++"   // 192
    "+++++++++++#####"   // 208
    "aBGpSsutFOOd8oen"   // 224
    "=+><()/~o..vn2# ";  // 240
// clang-format on
static_assert(sizeof(kAsciiLow) == 32 + 1);
static_assert(sizeof(kAsciiHigh) == 129 + 1);

struct Utf8 {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
};

constexpr Utf8 encode_utf8(char32_t c) {
  Utf8 out;
  auto put = [&out](unsigned value) { out.bytes[out.size++] = static_cast<char>(value); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}

constexpr std::array<Utf8, 256> encode_all() {
  std::array<Utf8, 256> all{};
  for (std::size_t code = 0; code < all.size(); ++code) all[code] = encode_utf8(kGlyphs[code]);
  return all;
}
constexpr std::array<Utf8, 256> kUtf8 = encode_all();

// Characters that look the same as a glyph and that people type for it: beta for the
// sharp s, the micro and ohm signs of the SI and the electrical formulas, empty set, element.
constexpr std::pair<char32_t, std::uint8_t> kAliases[] = {
    {U'\u03B2', 225}, {U'\u03BC', 230}, {U'\u2126', 234}, {U'\u2205', 237}, {U'\u2208', 238},
};

using Reverse = std::array<std::pair<char32_t, std::uint8_t>, 255 + std::size(kAliases)>;

// Code 0 shares its blank with 32 and is left out, so the blank reads back as 32.
constexpr Reverse build_reverse() {
  Reverse table{};
  std::size_t n = 0;
  for (int code = 1; code < 256; ++code) {
    table[n++] = {kGlyphs[code], static_cast<std::uint8_t>(code)};
  }
  for (const auto& alias : kAliases) table[n++] = alias;
  std::sort(table.begin(), table.end());
  return table;
}
constexpr Reverse kReverse = build_reverse();

constexpr bool all_distinct(const Reverse& table) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i - 1].first == table[i].first) return false;
  }
  return true;
}
static_assert(all_distinct(kReverse), "two codes share a glyph");

}  // namespace

std::string_view cp437_utf8(std::uint8_t code) {
  const Utf8& glyph = kUtf8[code];
  return {glyph.bytes.data(), glyph.size};
}

char cp437_ascii(std::uint8_t code) {
  if (code < 32) return kAsciiLow[code];
  if (code < 127) return static_cast<char>(code);
  return kAsciiHigh[code - 127];
}

EightBitCharset::EightBitCharset(const std::array<char32_t, 128>& upper_half) {
  bytes_.fill(-1);
  // Printable ASCII is the same in every such set; the controls' glyphs are in none.
  for (int code = 32; code < 127; ++code) bytes_[code] = static_cast<std::int16_t>(code);
  for (std::size_t i = 0; i < upper_half.size(); ++i) {
    const int code = upper_half[i] == 0 ? -1 : cp437_from_unicode(upper_half[i]);
    codes_[i] = static_cast<std::int16_t>(code);
    if (code >= 128 && bytes_[code] < 0) bytes_[code] = static_cast<std::int16_t>(128 + i);
  }
}

int cp437_from_unicode(char32_t character) {
  // The controls have glyphs of their own above; as characters they stand for nothing.
  if (character < 32 || character == 127) return -1;
  const auto* at = std::lower_bound(kReverse.begin(), kReverse.end(),
                                    std::pair<char32_t, std::uint8_t>{character, 0});
  if (at == kReverse.end() || at->first != character) return -1;
  return at->second;
}

}  // namespace quorbel
