#include "terminal/locale_encoding.h"

#include <langinfo.h>

#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace quorbel {

namespace {

// The locale's name as the C library looks it up for LC_CTYPE.
std::string ctype_locale_name() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// Each byte from 128 to 255 as the C library's conversion reads it in this locale.
std::optional<EightBitCharset> locale_charset() {
#ifdef __STDC_ISO_10646__
  if (MB_CUR_MAX != 1) return std::nullopt;
  std::array<char32_t, 128> upper_half{};
  bool any = false;
  for (std::size_t i = 0; i < upper_half.size(); ++i) {
    const char byte = static_cast<char>(128 + i);
    std::mbstate_t state{};
    wchar_t wide = 0;
    if (std::mbrtowc(&wide, &byte, 1, &state) != 1) continue;
    upper_half[i] = static_cast<char32_t>(wide);
    any = true;
  }
  if (any) return EightBitCharset(upper_half);
#endif
  return std::nullopt;
}

}  // namespace

bool names_utf8(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c != '-' && c != '_')
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded.find(".utf8") != std::string::npos;
}

Encoding terminal_encoding() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return {names_utf8(ctype_locale_name()), {}};
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return {true, {}};
  return {false, locale_charset()};
}

}  // namespace quorbel
