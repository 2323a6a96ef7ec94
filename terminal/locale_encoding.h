#pragma once

#include <optional>
#include <string_view>

#include "console/cp437.h"

namespace quorbel {

// The terminal's encoding as the locale tells it. A locale that is not installed (common
// in containers and over SSH) but whose name says UTF-8 still means a UTF-8 terminal.
struct Encoding {
  bool utf8 = false;
  std::optional<EightBitCharset> charset;  // a single-byte set other than ASCII
};

// Sets the C library's LC_CTYPE from the environment and tells the terminal's encoding.
Encoding terminal_encoding();

// True when a locale's name says UTF-8 ("en_US.UTF-8", "de_DE.utf8").
bool names_utf8(std::string_view name);

}  // namespace quorbel
