// libFuzzer target: any bytes as a JSON string, a complaint's text and a CSV cell, the
// three ways typed text leaves the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/csv.h"
#include "cli/json.h"
#include "cli/printable.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A JSON string of printable ASCII with valid escapes, surrogates in pairs; what it
// reads as, for ASCII only.
std::string read_json_string(std::string_view json) {
  check(json.size() >= 2 && json.front() == '"' && json.back() == '"');
  std::string ascii;
  bool high = false;  // a high surrogate waits for its low half
  for (std::size_t i = 1; i + 1 < json.size(); ++i) {
    const auto c = static_cast<unsigned char>(json[i]);
    check(c >= 0x20 && c < 0x7F && c != '"');
    if (c != '\\') {
      check(!high);
      ascii += static_cast<char>(c);
      continue;
    }
    ++i;
    check(i + 1 < json.size());
    if (json[i] == '"' || json[i] == '\\') {
      check(!high);
      ascii += json[i];
      continue;
    }
    check(json[i] == 'u' && i + 4 < json.size());
    unsigned unit = 0;
    for (int k = 1; k <= 4; ++k) {
      const int digit = hex_digit(json[i + static_cast<std::size_t>(k)]);
      check(digit >= 0);
      unit = unit * 16 + static_cast<unsigned>(digit);
    }
    i += 4;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    check(low == high);
    high = unit >= 0xD800 && unit <= 0xDBFF;
    if (unit < 0x80) ascii += static_cast<char>(unit);
    // The escape of a printable ASCII character is never needed.
    check(unit < 0x20 || unit == 0x7F || unit >= 0x80);
  }
  check(!high);
  return ascii;
}

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string json;
  quorbel::cli::append_json_string(json, text);
  const std::string ascii = read_json_string(json);
  if (is_ascii(text)) check(ascii == text);

  const std::string shown = quorbel::cli::printable(text);
  check(quorbel::cli::printable(shown) == shown);
  for (const char c : shown) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  check(shown.find("\xe2\x80\xae") == std::string::npos);

  std::string cell;
  quorbel::cli::append_csv_field(cell, shown);
  if (cell.empty()) return 0;
  const char first = cell.front() == '"' && cell.size() > 1 ? cell[1] : cell.front();
  check(first != '=' && first != '+' && first != '@' && first != '\t');
  return 0;
}
