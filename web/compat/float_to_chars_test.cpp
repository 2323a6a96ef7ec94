// The page's std::to_chars for doubles against the host's, which has its own: the same
// characters in every format, for the doubles whose digits are hardest to get right and
// for many drawn at random from every range of exponents.
#define QUORBEL_COMPAT_CHECK
#include "web/compat/float_to_chars.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

constexpr std::array kFormats{std::chars_format::fixed, std::chars_format::scientific,
                              std::chars_format::general};

std::string host_text(double value, std::chars_format format) {
  std::array<char, 400> buffer{};
  const auto end = format == std::chars_format::general
                       ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value)
                       : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  return {buffer.data(), end.ptr};
}

std::string page_text(double value, std::chars_format format) {
  std::array<char, 400> buffer{};
  const auto end =
      quorbel_compat::float_to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  EXPECT_EQ(end.ec, std::errc{});
  return {buffer.data(), end.ptr};
}

// General: the shorter of fixed and scientific, as the page writes it; the host's
// general format is the same rule.
void expect_as_host(double value) {
  for (const std::chars_format format : kFormats) {
    ASSERT_EQ(page_text(value, format), host_text(value, format))
        << std::bit_cast<std::uint64_t>(value) << " in format " << static_cast<int>(format);
  }
}

TEST(PageToChars, HardDoublesAreWrittenAsTheHostWritesThem) {
  constexpr std::array kValues{0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.1,
                               0.2,
                               0.3,
                               1.0 / 3,
                               2.0 / 3,
                               5e-324,
                               -5e-324,
                               1e-323,
                               DBL_MIN,
                               DBL_MAX,
                               -DBL_MAX,
                               1e23,
                               9007199254740992.0,
                               9007199254740993.0,
                               18014398509481984.0,
                               1e15,
                               1e16,
                               1e17,
                               1e21,
                               1e22,
                               123456789012345680.0,
                               5e-7,
                               1e-5,
                               0.000123,
                               139.02,
                               7.15,
                               2.5,
                               0.5,
                               1.5,
                               100.0,
                               1024.0,
                               4.35,
                               2.675,
                               2.2250738585072014e-308,
                               9.5367431640625e-7,
                               0.3e-300,
                               8.41e21};
  for (const double value : kValues) expect_as_host(value);
  // Beside the smallest normal and the largest.
  for (const double value :
       {std::nextafter(DBL_MIN, 0.0), std::nextafter(DBL_MIN, 1.0), std::nextafter(DBL_MAX, 0.0)}) {
    expect_as_host(value);
  }
  // Every power of two and of ten the type holds: the rounding intervals that are uneven.
  for (int power = -1074; power <= 1023; ++power) expect_as_host(std::ldexp(1.0, power));
  for (int power = -323; power <= 308; ++power) expect_as_host(std::pow(10.0, power));
}

TEST(PageToChars, RandomDoublesOfEveryExponentAreWrittenAsTheHostWritesThem) {
  std::mt19937_64 random(20270102);
  for (int i = 0; i < 20000; ++i) {
    const auto value = std::bit_cast<double>(random() & 0x7fffffffffffffffu);
    if (std::isfinite(value)) expect_as_host(value);
  }
  // Doubles of a few digits, as the calculators' results mostly are.
  std::uniform_int_distribution<int> digits(0, 999999), power(-12, 12);
  for (int i = 0; i < 20000; ++i) expect_as_host(digits(random) * std::pow(10.0, power(random)));
}

TEST(PageToChars, NotANumberAndInfinityAreNamed) {
  EXPECT_EQ(page_text(INFINITY, std::chars_format::fixed), "inf");
  EXPECT_EQ(page_text(-INFINITY, std::chars_format::scientific), "-inf");
  EXPECT_EQ(page_text(NAN, std::chars_format::general), "nan");
}

TEST(PageToChars, ATooSmallBufferIsRefused) {
  std::array<char, 4> buffer{};
  const auto end = quorbel_compat::float_to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                  139.02, std::chars_format::fixed);
  EXPECT_EQ(end.ec, std::errc::value_too_large);
  EXPECT_EQ(end.ptr, buffer.data() + buffer.size());
}

}  // namespace
