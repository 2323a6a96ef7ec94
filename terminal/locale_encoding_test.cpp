#include "terminal/locale_encoding.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace quorbel {
namespace {

TEST(LocaleEncoding, ANameSaysUtf8InItsUsualSpellings) {
  struct Case {
    const char* name;
    bool utf8;
  };
  const Case cases[] = {
      {"en_US.UTF-8", true},
      {"de_DE.utf8", true},
      {"C.UTF-8", true},
      {"fr_FR.UTF-8@euro", true},
      {"en_US.ISO-8859-1", false},
      {"C", false},
      {"POSIX", false},
      {"", false},
      {"UTF-8", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names_utf8(c.name), c.utf8);
  }
}

// Each case sets the environment as a user's shell would, before the one look-up.
TEST(LocaleEncoding, AMissingLocaleNamedUtf8IsUtf8AndTheCLocaleIsNot) {
  struct Case {
    const char* lc_all;
    bool utf8;
  };
  for (const Case& c : {Case{"xx_NOWHERE.UTF-8", true}, Case{"C", false},
                        Case{"xx_NOWHERE.ISO-8859-1", false}, Case{"C.UTF-8", true}}) {
    SCOPED_TRACE(c.lc_all);
    ASSERT_EQ(::setenv("LC_ALL", c.lc_all, 1), 0);
    const Encoding encoding = terminal_encoding();
    EXPECT_EQ(encoding.utf8, c.utf8);
    EXPECT_FALSE(encoding.charset.has_value()) << "an ASCII or UTF-8 terminal has no 8-bit set";
  }
}

}  // namespace
}  // namespace quorbel
