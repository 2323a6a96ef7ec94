/*
 * Checks that a key, its text and its code agree, and that a character key never equals a scan key
 * of the same code. The delicate texts are those with a 0 byte, which must count as a character
 * and not end the text, and those that have no key's form.
 */
#include "console/key_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel {
namespace {

using namespace std::string_view_literals;

TEST(Key, ComparesWithKeyTextsCharacterForCharacter) {
  struct Case {
    const char* name;
    Key key;
    std::string_view text;
    bool equal;
  };
  // Key::from_text reads "ab" as no key, so that row passes only because the comparison also wants
  // both sides empty or neither. A lone zero byte is a character key, not the absence of one.
  const Case cases[] = {
      {"the Right arrow is no M", scan_key(scan::right), "M", false},
      {"the Right arrow's text", scan_key(scan::right), "\0M"sv, true},
      {"M is no Right arrow", char_key('M'), "\0M"sv, false},
      {"M", char_key('M'), "M", true},
      {"no key is the empty text", Key{}, "", true},
      {"no key is no zero byte", Key{}, "\0"sv, false},
      {"the zero byte of redirected input", char_key(0), "\0"sv, true},
      {"F1 is no key of its scan code's character", scan_key(scan::f1), ";", false},
      {"a text of no key's form", Key{}, "ab", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key == c.text, c.equal);
    // The key's own text must give the same verdict as the comparison operator.
    EXPECT_EQ(c.key.text() == c.text, c.equal);
  }
  // Literals count to their end, not to their first 0 byte.
  EXPECT_TRUE(scan_key(scan::right) == "\0M");
  // If the literal were read only to its first 0 byte, it would be empty and equal to no key.
  EXPECT_FALSE(Key{} == "\0M");
  EXPECT_TRUE("x" == char_key('x'));
  EXPECT_TRUE(scan_key(scan::right) != "M");
}

TEST(Key, CodesOfOneKindOnly) {
  EXPECT_EQ(scan_key(scan::right).char_code(), std::nullopt);
  EXPECT_EQ(scan_key(scan::right).scan_code(), scan::right);
  EXPECT_EQ(char_key('M').char_code(), 'M');
  EXPECT_EQ(char_key('M').scan_code(), std::nullopt);
  EXPECT_EQ(Key{}.char_code(), std::nullopt);
  EXPECT_EQ(Key{}.scan_code(), std::nullopt);
  EXPECT_TRUE(Key{}.empty());
  // Being empty depends on the kind of key, not on its code being 0.
  EXPECT_FALSE(char_key(0).empty());
}

TEST(Key, TextAndBackForEveryCode) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const Key character = char_key(static_cast<std::uint8_t>(code));
    const Key scan = scan_key(static_cast<std::uint8_t>(code));
    EXPECT_EQ(character.text(), std::string(1, static_cast<char>(code)));
    // The list form keeps the leading 0 byte, where a C string would end at it.
    EXPECT_EQ(scan.text(), std::string({'\0', static_cast<char>(code)}));
    EXPECT_EQ(Key::from_text(character.text()), character);
    EXPECT_EQ(Key::from_text(scan.text()), scan);
    EXPECT_NE(character, scan);
  }
  EXPECT_EQ(Key::from_text(""), Key{});
  EXPECT_EQ(Key::from_text("ab"), Key{});
}

}  // namespace
}  // namespace quorbel
