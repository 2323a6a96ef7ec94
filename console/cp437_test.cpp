#include "console/cp437.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace quorbel {
namespace {

// One whole UTF-8 character, or nothing when the text is anything else.
std::optional<char32_t> single_character(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte tells the length: 0xC3 starts two bytes, 0xE2 three. A text of another size is
  // refused, so missing and surplus bytes both fail.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (text.size() != length) return std::nullopt;
  // The shift leaves just the lead byte's payload bits, 0x1F for two bytes and 0x0F for three. For
  // "é", 0xC3 0xA9, that gives 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (c & 0x3F);
  }
  return value;
}

TEST(Cp437, EveryGlyphReadsBackAsItsCode) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::optional<char32_t> glyph = single_character(cp437_utf8(code));
    // This has to be an ASSERT, since the next line reads the optional's value.
    ASSERT_TRUE(glyph.has_value());
    // Code 0 and 32 are both a blank; the blank reads back as 32.
    EXPECT_EQ(cp437_from_unicode(*glyph), code == 0 ? 32 : code);
  }
}

// A terminal would act on such a byte instead of drawing it.
TEST(Cp437, NoGlyphIsAControlByte) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    for (const char byte : cp437_utf8(code)) {
      const auto b = static_cast<unsigned char>(byte);
      EXPECT_TRUE(b >= 32 && b != 127) << "byte " << int{b};
    }
  }
}

TEST(Cp437, GlyphsOfTheControlCodesAndTheUpperHalf) {
  struct Row {
    int code;
    const char* glyph;
  };
  const Row rows[] = {
      {0, " "},   {1, "☺"},   {2, "☻"},   {3, "♥"},   {7, "•"},        {8, "◘"},   {10, "◙"},
      {13, "♪"},  {15, "☼"},  {16, "►"},  {19, "‼"},  {20, "¶"},       {21, "§"},  {24, "↑"},
      {27, "←"},  {28, "∟"},  {31, "▼"},  {32, " "},  {65, "A"},       {126, "~"}, {127, "⌂"},
      {128, "Ç"}, {130, "é"}, {142, "Ä"}, {155, "¢"}, {158, "₧"},      {159, "ƒ"}, {169, "⌐"},
      {176, "░"}, {178, "▓"}, {179, "│"}, {186, "║"}, {191, "┐"},      {196, "─"}, {197, "┼"},
      {201, "╔"}, {205, "═"}, {206, "╬"}, {219, "█"}, {223, "▀"},      {224, "α"}, {225, "ß"},
      {227, "π"}, {230, "µ"}, {234, "Ω"}, {236, "∞"}, {241, "±"},      {248, "°"}, {249, "∙"},
      {250, "·"}, {251, "√"}, {253, "²"}, {254, "■"}, {255, "\u00a0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(cp437_utf8(row.code), row.glyph);
  }
}

TEST(Cp437, AsciiStandInsArePrintable) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const char c = cp437_ascii(code);
    EXPECT_TRUE(c >= 32 && c <= 126) << int{c};
    // Printable ASCII must stand for itself; only the other codes may get a look-alike.
    if (code >= 32 && code <= 126) {
      EXPECT_EQ(c, code);
    }
  }
}

TEST(Cp437, AsciiStandInsLookAlike) {
  struct Row {
    int code;
    char ascii;
  };
  const Row rows[] = {
      {0, ' '},   {24, '^'},  {25, 'v'},  {26, '>'},  {27, '<'},  {128, 'C'}, {130, 'e'},
      {132, 'a'}, {142, 'A'}, {154, 'U'}, {164, 'n'}, {179, '|'}, {185, '+'}, {186, '|'},
      {204, '+'}, {196, '-'}, {205, '-'}, {191, '+'}, {197, '+'}, {201, '+'}, {206, '+'},
      {217, '+'}, {176, '#'}, {219, '#'}, {223, '#'}, {241, '+'}, {242, '>'}, {243, '<'},
      {246, '/'}, {248, 'o'}, {253, '2'}, {255, ' '},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(cp437_ascii(row.code), row.ascii);
  }
}

TEST(Cp437, FromUnicode) {
  struct Row {
    char32_t character;
    int code;
  };
  // The rows with -1 cover controls, characters that the code page lacks, a surrogate and a value
  // beyond Unicode. 0x7F is among them although code 127 has a glyph: that glyph is reached
  // through U'⌂' only.
  const Row rows[] = {
      {U' ', 32},       {U'A', 65},       {U'~', 126},   {U'☺', 1},
      {U'▼', 31},       {U'⌂', 127},      {U'é', 130},   {U'═', 205},
      {U'\u00a0', 255}, {U'\u03b2', 225},  // beta, for the sharp s
      {U'\u03bc', 230}, {U'\u2126', 234},  // micro, ohm
      {0, -1},          {U'\t', -1},      {U'\x1b', -1}, {0x7F, -1},
      {U'€', -1},       {U'\u00e3', -1},  {0xD800, -1},  {0x10FFFF, -1},
      {0x110000, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<unsigned>(row.character));
    EXPECT_EQ(cp437_from_unicode(row.character), row.code);
  }
  for (char32_t c = 32; c < 127; ++c) EXPECT_EQ(cp437_from_unicode(c), static_cast<int>(c));
}

}  // namespace
}  // namespace quorbel

namespace quorbel {
namespace {

// ISO 8859-1: each byte is the Unicode character of its own value.
EightBitCharset latin1() {
  std::array<char32_t, 128> upper{};
  // This also fills the bytes 0x80 to 0x9F with C1 controls, which have no code, as the 0x9B case
  // below expects.
  for (std::size_t i = 0; i < upper.size(); ++i) upper[i] = static_cast<char32_t>(128 + i);
  return EightBitCharset(upper);
}

TEST(EightBitCharset, Latin1BytesTypeTheirCodesAndShowThem) {
  const EightBitCharset set = latin1();
  struct Case {
    const char* name;
    std::uint8_t byte;
    int code;
  };
  const Case cases[] = {
      {"e acute", 0xE9, 130},   {"u diaeresis", 0xFC, 129}, {"micro sign", 0xB5, 230},
      {"cent sign", 0xA2, 155}, {"a C1 control", 0x9B, -1}, {"no such glyph", 0xAE, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(set.code_of_byte(c.byte), c.code);
    // A result of -1 is no code, and cast to a byte it would ask for code 255.
    if (c.code >= 0) {
      EXPECT_EQ(set.byte_of_code(static_cast<std::uint8_t>(c.code)), c.byte);
    }
  }
  EXPECT_EQ(set.code_of_byte('A'), 'A');
  EXPECT_EQ(set.byte_of_code('A'), 'A');
  // 0xB0 is a code here, the light shade 176, not the Latin-1 byte of the same value.
  EXPECT_EQ(set.byte_of_code(0xB0), -1) << "a shade has no Latin-1 byte";
  EXPECT_EQ(set.byte_of_code(1), -1) << "a smiley has no Latin-1 byte";
  // Code 0 looks like a blank, yet the blank's byte belongs to code 32 alone.
  EXPECT_EQ(set.byte_of_code(0), -1);
}

TEST(EightBitCharset, ASetWithoutACharacterLeavesItsBytesOut) {
  std::array<char32_t, 128> upper{};
  // The table starts at byte 128, so 0xE9 has index 105. Every other entry stays 0, which means
  // that the byte has no character.
  upper[0xE9 - 128] = U'é';
  const EightBitCharset set(upper);
  EXPECT_EQ(set.code_of_byte(0xE9), 130);
  EXPECT_EQ(set.code_of_byte(0xFC), -1);
  // Code 129 is "ü", which Latin-1 shows with byte 0xFC; this set has nothing there.
  EXPECT_EQ(set.byte_of_code(129), -1);
}

}  // namespace
}  // namespace quorbel
