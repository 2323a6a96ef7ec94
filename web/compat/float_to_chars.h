// Forced into every translation unit of the WebAssembly build: the C++ library that
// ships with Debian's emscripten has no std::to_chars for doubles. The shortest digits
// that read back as the same double come from the C library's correctly rounded %.*e,
// tried from one digit up; then laid out fixed, scientific, or (no format named) the
// shorter of the two, as std::to_chars does.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if !defined(__cpp_lib_to_chars) || defined(QUORBEL_COMPAT_CHECK)
namespace quorbel_compat {

struct Shortest {
  std::string digits;  // no leading or trailing zeros, but "0" for zero
  int exponent = 0;    // the first digit's power of ten
};

inline Shortest shortest_digits(double value) {
  char text[40];
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  Shortest found;
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at >= '0' && *at <= '9') found.digits += *at;
  }
  found.exponent = std::atoi(at + 1);
  while (found.digits.size() > 1 && found.digits.back() == '0') found.digits.pop_back();
  return found;
}

// A whole number is written with all its digits, exactly, as std::to_chars writes it.
inline std::string fixed_text(double value, const Shortest& number) {
  const int count = static_cast<int>(number.digits.size());
  if (number.exponent < 0) return "0." + std::string(-number.exponent - 1, '0') + number.digits;
  if (number.exponent + 1 >= count) {
    std::string whole(number.exponent + 2, '\0');
    whole.resize(
        static_cast<std::size_t>(std::snprintf(whole.data(), whole.size() + 1, "%.0f", value)));
    return whole;
  }
  return number.digits.substr(0, number.exponent + 1) + "." +
         number.digits.substr(number.exponent + 1);
}

inline std::string scientific_text(const Shortest& number) {
  std::string text = number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += "." + number.digits.substr(1);
  const int power = number.exponent < 0 ? -number.exponent : number.exponent;
  text += number.exponent < 0 ? "e-" : "e+";
  if (power < 10) text += '0';
  return text + std::to_string(power);
}

inline std::to_chars_result put(char* first, char* last, bool negative, const std::string& text) {
  const std::size_t size = text.size() + (negative ? 1 : 0);
  if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
  if (negative) *first++ = '-';
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

inline std::to_chars_result float_to_chars(char* first, char* last, double value,
                                           std::chars_format format) {
  const bool negative = std::signbit(value);
  const double size = negative ? -value : value;
  if (size != size) return put(first, last, negative, "nan");
  if (size == __builtin_inf()) return put(first, last, negative, "inf");
  const Shortest number = shortest_digits(size);
  const std::string fixed = fixed_text(size, number);
  const std::string scientific = scientific_text(number);
  switch (format) {
    case std::chars_format::fixed:
      return put(first, last, negative, fixed);
    case std::chars_format::scientific:
      return put(first, last, negative, scientific);
    default:
      return put(first, last, negative, scientific.size() < fixed.size() ? scientific : fixed);
  }
}

}  // namespace quorbel_compat

#if !defined(QUORBEL_COMPAT_CHECK)
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return quorbel_compat::float_to_chars(first, last, value, chars_format::general);
}
// Fixed and scientific only: the program asks for no other.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::fixed && format != chars_format::scientific) {
    return {last, errc::invalid_argument};
  }
  return quorbel_compat::float_to_chars(first, last, value, format);
}
}  // namespace std
#endif
#endif
