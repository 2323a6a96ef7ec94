#include "numbers/number_entry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace quorbel {
namespace {

using namespace std::string_view_literals;

std::uint32_t bits_of(Single value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Control characters made visible, for failure messages.
std::string visible(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// What a number line should give: the bits of the value, or a failure with its message.
struct NumberOutcome {
  std::optional<std::uint32_t> bits;
  EntryMessage message = EntryMessage::none;
};

NumberOutcome gives(Single value) {
  return {bits_of(value), EntryMessage::none};
}
NumberOutcome gives_bits(std::uint32_t bits) {
  return {bits, EntryMessage::none};
}
const NumberOutcome kRedo{std::nullopt, EntryMessage::none};
const NumberOutcome kOverflow{std::nullopt, EntryMessage::overflow};
const NumberOutcome kTypeMismatch{std::nullopt, EntryMessage::type_mismatch};

struct NumberRow {
  std::string_view typed;
  NumberOutcome expected;
};

void check_number_rows(const std::vector<NumberRow>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE("typed \"" + visible(row.typed) + "\"");
    const auto result = parse_number_entry(row.typed);
    if (row.expected.bits) {
      ASSERT_TRUE(result.value.has_value())
          << "failed with \"" << entry_message_text(result.message) << "\"";
      EXPECT_EQ(bits_of(*result.value), *row.expected.bits) << "got " << *result.value;
    } else {
      EXPECT_FALSE(result.value.has_value()) << "got " << result.value.value_or(0);
      EXPECT_EQ(result.message, row.expected.message);
    }
  }
}

TEST(NumberEntry, ListedEntries) {
  check_number_rows({
      {"14.2", gives(14.2f)},    {"", gives(0.0f)},
      {"   \t ", gives(0.0f)},   {"  7", gives(7.0f)},
      {"1 000", gives(1000.0f)}, {"- 5", gives(-5.0f)},
      {"-0", gives(0.0f)},       {"+.5", gives(0.5f)},
      {"1.5e3", gives(1500.0f)}, {"2D-3", gives(0.002f)},
      {"5E", gives(5.0f)},       {".", gives(0.0f)},
      {"E5", gives(0.0f)},       {"&H1F", gives(31.0f)},
      {"&hffff", gives(-1.0f)},  {"&17", gives(15.0f)},
      {"12!", gives(12.0f)},     {"12%", gives(12.0f)},
      {"12.5%", kTypeMismatch},  {"3.4E38", gives(3.4e38f)},
      {"1E39", kOverflow},       {"1E400", kOverflow},
      {"1E-50", gives(0.0f)},    {"abc", kRedo},
      {"12abc", kRedo},          {"1,5", kRedo},
      {"1.2.3", kRedo},
  });
}

TEST(NumberEntry, DecimalSyntax) {
  check_number_rows({
      {"-", gives(0.0f)},
      {"+", gives(0.0f)},
      {"-.", gives(0.0f)},
      {"-E5", gives(0.0f)},
      {"5E+", gives(5.0f)},
      {"5e-", gives(5.0f)},
      {"2d3", gives(2000.0f)},
      {"1.", gives(1.0f)},
      {"007", gives(7.0f)},
      {"-0.000", gives(0.0f)},
      {"0E99999", gives(0.0f)},
      {"1.5E3.", kRedo},
      {"1E2E3", kRedo},
      {"--5", kRedo},
      {"5-", kRedo},
      {"1 2 . 5 E - 1", gives(1.25f)},
      {"- 2.5e1", gives(-25.0f)},
      {"12\0"sv, kRedo},
  });
}

TEST(NumberEntry, Blanks) {
  check_number_rows({
      {"\t\n 42 \t\n", gives(42.0f)},
      {"4\r2", gives(42.0f)},  // a carriage return is a blank inside a decimal number
      {"1\t0\n0", gives(100.0f)},
      {"42\r", gives(42.0f)},
      {"\r42", gives(42.0f)},  // the decimal scan ignores it at its very start as well
      {"12 %", gives(12.0f)},  // blanks before a type character belong to the number
      {"12% ", gives(12.0f)},
      {"12%\r", kRedo},  // after the number only space, tab and line feed are skipped
      {"&H1F \t\n", gives(31.0f)},
      {"&H1F\r", kRedo},
      {"&H 1F", kRedo},  // no blanks inside an "&" number
      {"& H1F", kRedo},
      {"&H1F %", kRedo},
      {"\r&H1F", kRedo},  // not skipped before "&": a decimal with no digits, then "&"
  });
}

TEST(NumberEntry, ExactRounding) {
  check_number_rows({
      // A direct conversion to Single gives the next value up: the double step lands
      // exactly on a Single halfway point.
      {"1.00000005960464478", gives_bits(0x3F800000)},
      // Skipping the extended step gives 0x2B800011.
      {"9.0949649070651294E-13", gives_bits(0x2B800010)},
      // Rounds to a double at 2^128 - 2^103, which no longer fits a Single.
      {"3.4028235677973365E38", kOverflow},
      {"3.40282356779733661E38", kOverflow},
      {"3.4028235677973362E38", gives_bits(0x7F7FFFFF)},
      {"3.40282347E38", gives_bits(0x7F7FFFFF)},
      {"-3.40282347E38", gives_bits(0xFF7FFFFF)},
      {"1.17549435E-38", gives_bits(0x00800000)},
      {"1.1754942E-38", gives_bits(0x007FFFFF)},
      {"1.4E-45", gives_bits(0x00000001)},
      {"-1.4E-45", gives_bits(0x80000001)},
      // Just above half the least denormal, but the double step rounds it to the tie.
      {"7.006492321624086E-46", gives(0.0f)},
      {"-1E-50", gives(0.0f)},  // underflow to zero stays positive
      {"-7E-46", gives(0.0f)},
      {"1E308", kOverflow},
      {"1.7976931348623157E308", kOverflow},
      {"1E-400", gives(0.0f)},
      {"1E99999999999999999999", kOverflow},
      {"1E-99999999999999999999", gives(0.0f)},
      {"-1E99999999999999999999", kOverflow},
      {"0.00000000000000000000000000000000000000000000000000001E53", gives(1.0f)},
  });
}

TEST(NumberEntry, FurtherDigitsOnlyScale) {
  // The digits behind the first 18 significant ones are dropped, not rounded.
  const std::string long_zeros(300, '0');
  const std::string many_digits = "123456789012345678" + std::string(30, '9');
  const auto first_18 = parse_number_entry("123456789012345678E-10");
  ASSERT_TRUE(first_18.value.has_value());
  const auto fraction = parse_number_entry("0.000" + many_digits + "E20");
  ASSERT_TRUE(fraction.value.has_value());
  check_number_rows({
      {many_digits + "E-40", gives(*first_18.value)},
      {"1" + long_zeros, kOverflow},
      {"0." + long_zeros + "1", gives(0.0f)},
      {long_zeros + "1", gives(1.0f)},
      {"1." + long_zeros + "1", gives(1.0f)},
      {"0.000" + many_digits + "E20", gives(*fraction.value)},
      {"0.000123456789012345678E20", gives(*fraction.value)},
      // Reading the 19th digit, or rounding at the 18th, would cross a double halfway
      // point and give 0x41076CE3, as the exact value does.
      {"8.464083194732666909999999", gives_bits(0x41076CE2)},
      {"8.46408319473266691", gives_bits(0x41076CE3)},
  });
}

// However long the digits and the exponent, the value is the one they write: the
// exponent is summed with the place of the point exactly, never clamped first.
TEST(NumberEntry, AnyLengthOfDigitsAndExponentIsReadExactly) {
  const std::string zeros(100100, '0');
  const std::string huge_exponent(40, '9');
  check_number_rows({
      {"1" + zeros + "e-100095", gives(100000.0f)},
      {"0." + zeros + "1e100102", gives(10.0f)},
      {"0." + zeros + "15D+100101", gives(1.5f)},
      {"1" + zeros + "e-100138", gives(1e-38f)},
      {"1" + zeros + "e-100061", kOverflow},
      {"1" + zeros + "e-100062", gives(1e38f)},
      {"1e" + huge_exponent, kOverflow},
      {"1e-" + huge_exponent, gives(0.0f)},
      {"0." + zeros + "1e" + huge_exponent, kOverflow},
      {"1" + zeros + "e-" + huge_exponent, gives(0.0f)},
      {"0e" + huge_exponent, gives(0.0f)},
  });
}

// Short entries take a way of one rounding; it must give, bit for bit, what the three
// roundings of the long way give. Every mantissa below 2^17 at every scale around the
// short way's (the rest of the 7-digit ones are the long check's), and the edges.
DecimalScan scanned_decimal(std::uint64_t digits, int scale, bool negative = false) {
  DecimalScan field;
  field.negative = negative;
  field.digits = digits;
  field.kept = static_cast<int>(std::to_string(digits).size());
  field.scale = scale;
  return field;
}

std::uint32_t long_way_bits(std::uint64_t digits, int scale, bool negative = false) {
  return bits_of(*single_from_decimal_the_long_way(scanned_decimal(digits, scale, negative)));
}

TEST(NumberEntry, ShortEntriesReadAsTheLongWayReadsThem) {
  std::int64_t mismatches = 0;
  const auto check = [&mismatches](std::uint64_t digits, int scale) {
    const DecimalScan field = scanned_decimal(digits, scale);
    const auto got = single_from_decimal(field);
    const auto expected = single_from_decimal_the_long_way(field);
    ASSERT_TRUE(got && expected);
    if (bits_of(*got) != bits_of(*expected) && ++mismatches <= 10) {
      ADD_FAILURE() << digits << "E" << scale << ": " << bits_of(*got) << " against "
                    << bits_of(*expected);
    }
  };
  for (int scale = -10; scale <= 10; ++scale) {
    for (std::uint64_t digits = 1; digits < (1U << 17); ++digits) check(digits, scale);
    for (std::uint64_t digits = (1U << 24) - 300; digits < (1U << 24) + 300; ++digits) {
      check(digits, scale);
    }
    for (std::uint64_t digits = 9'999'700; digits < 10'000'300; ++digits) check(digits, scale);
  }
  EXPECT_EQ(mismatches, 0);
  // Through the whole entry reader too, sign and prefix included.
  check_number_rows({
      {"7.150", gives_bits(long_way_bits(7150, -3))},
      {"-16777.215", gives_bits(long_way_bits(16777215, -3, true))},
      {"1677721.5E8", gives_bits(long_way_bits(16777215, 7))},
      {"-0.0000001", gives_bits(long_way_bits(1, -7, true))},
  });
}

bool same_scan(const DecimalScan& a, const DecimalScan& b) {
  return a.negative == b.negative && a.has_sign == b.has_sign && a.has_point == b.has_point &&
         a.has_digits == b.has_digits && a.digits == b.digits && a.kept == b.kept &&
         a.dropped_nonzero == b.dropped_nonzero && a.scale == b.scale &&
         a.exponent_at == b.exponent_at && a.exponent_has_digits == b.exponent_has_digits &&
         a.end == b.end;
}

// Plain entries take a short way through the decimal scanner; every text of up to five
// characters that matter to it, and long runs of digits, scan as the general way scans.
TEST(DecimalScanner, ShortWayScansAsTheGeneralWay) {
  constexpr std::string_view kAlphabet = "0159.+- \tEdk,";
  std::vector<std::string> texts{"",
                                 "12345678901234567",
                                 "123456789012345678",
                                 "1234567890.12345678",
                                 "0.00000000000000000000123",
                                 "00000000000000000000012",
                                 "7.150",
                                 "4k7",
                                 "3.05m"};
  std::vector<std::string> shorter{""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : shorter) {
      for (const char c : kAlphabet) longer.push_back(text + c);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
    shorter = std::move(longer);
  }
  int mismatches = 0;
  for (const Blanks blanks : {Blanks::inside, Blanks::end}) {
    for (const std::string& text : texts) {
      if (!same_scan(scan_decimal(text, blanks), scan_decimal_the_long_way(text, blanks)) &&
          ++mismatches <= 10) {
        ADD_FAILURE() << "\"" << visible(text) << "\" scans otherwise";
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << 2 * texts.size();
}

TEST(NumberEntry, BasedNumbers) {
  check_number_rows({
      {"&H8000", gives(-32768.0f)},
      {"&H7FFF", gives(32767.0f)},
      {"&H10000", gives(65536.0f)},
      {"&HFFFFFFFF", gives(-1.0f)},
      {"&H80000000", gives(-2147483648.0f)},
      {"&H7FFFFFFF", gives(2147483648.0f)},  // nearest Single
      {"&-17", gives(-15.0f)},
      {"&O17", gives(15.0f)},
      {"&o+17", gives(15.0f)},
      {"&h-1", gives(-1.0f)},
      {"&H-8000", gives(-32768.0f)},
      // The sign applies to the 32-bit pattern, which then picks the 16-bit reading.
      {"&H-FFFF0001", gives(-1.0f)},
      {"&H-FFFFFFFF", gives(1.0f)},
      {"&H000000000001", gives(1.0f)},
      {"&", gives(0.0f)},
      {"&H", gives(0.0f)},
      {"&O-", gives(0.0f)},
      {"&H-0", gives(0.0f)},
      {"&H100000000", kOverflow},
      {"&37777777777", gives(-1.0f)},
      {"&40000000000", kOverflow},
      {"&HFFFFFFFFF", kOverflow},
      {"&8", kRedo},
      {"&H1G", kRedo},
      {"&H1.5", kRedo},
      {"&O9", kRedo},
      {"&H--1", kRedo},
  });
}

TEST(NumberEntry, TypeCharacters) {
  check_number_rows({
      {"12#", gives(12.0f)},
      {"12.5!", gives(12.5f)},
      {"1E3#", gives(1000.0f)},
      {"32767%", gives(32767.0f)},
      {"-32768%", gives(-32768.0f)},
      {"32768%", kTypeMismatch},
      {"-32769%", kTypeMismatch},
      {"1E2%", kTypeMismatch},
      {"5.%", kTypeMismatch},
      {"%", gives(0.0f)},
      {"2147483647&", gives(2147483648.0f)},
      {"-2147483648&", gives(-2147483648.0f)},
      {"2147483648&", kTypeMismatch},
      {"1234567890123456789&", kTypeMismatch},
      {"12.0&", kTypeMismatch},
      {"&HFFFF%", gives(-1.0f)},
      {"&H10000%", kTypeMismatch},
      {"&HFFFFFFFF&", gives(-1.0f)},
      {"&H1F!", gives(31.0f)},
      {"12!!", kRedo},
      {"12%!", kRedo},
      {"12&H1", kRedo},
      {"1E39%", kOverflow},  // the value is refused before the type character is looked at
  });
}

TEST(NumberEntry, MessageTexts) {
  EXPECT_EQ(entry_message_text(EntryMessage::overflow), "Overflow");
  EXPECT_EQ(entry_message_text(EntryMessage::type_mismatch), "Type mismatch");
  EXPECT_EQ(entry_message_text(EntryMessage::none), "");
}

struct TextRow {
  std::string_view typed;
  std::optional<std::string_view> expected;  // empty: "Redo from start"
};

TEST(TextEntry, Entries) {
  const TextRow rows[] = {
      {"4700", "4700"},
      {"  4700  ", "4700"},
      {"red", "red"},
      {"\"RED, GREEN\"", "RED, GREEN"},
      {"\" RED \"", " RED "},
      {"\"RED", "RED"},
      {"\"RED\"  ", "RED"},
      {"RE\"D", "RE\"D"},
      {"4,700", std::nullopt},
      {"\"RED\"X", std::nullopt},
      {"", ""},
      {" \t\n ", ""},
      {"\t\n red", "red"},
      {"red\t", "red\t"},  // only spaces are trimmed at the end
      {"red \t ", "red \t"},
      {"\r red", "\r red"},  // a carriage return is not skipped in front
      {"\"\"", ""},
      {"\"", ""},
      {"\"a,b", "a,b"},
      {"\"RED\" \t\n", "RED"},
      {"\"RED\"\r", std::nullopt},
      {"\"RED\",", std::nullopt},
      {"\"RED\" \"", std::nullopt},
      {",", std::nullopt},
      {"red,", std::nullopt},
      {"a\"b,c\"", std::nullopt},  // a quote after the first character is plain
      {"RED GREEN", "RED GREEN"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("typed \"" + visible(row.typed) + "\"");
    const auto result = parse_text_entry(row.typed);
    EXPECT_EQ(result.message, EntryMessage::none);
    if (row.expected) {
      ASSERT_TRUE(result.value.has_value());
      EXPECT_EQ(*result.value, *row.expected);
    } else {
      EXPECT_FALSE(result.value.has_value()) << "got \"" << visible(*result.value) << "\"";
    }
  }
}

// ---------------------------------------------------------------------------
// Differential check against the C library on a host whose long double is the x87
// extended format: strtold rounds correctly to it.

// A decimal number as digits * 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// Exact decimal expansion of a growing integer, least significant digit first.
class DecimalDigits {
 public:
  explicit DecimalDigits(std::uint64_t v) {
    do {
      digits_.push_back(static_cast<std::uint8_t>(v % 10));
      v /= 10;
    } while (v != 0);
  }
  void multiply(std::uint64_t factor) {  // factor < 2^32
    std::uint64_t carry = 0;
    for (auto& d : digits_) {
      const std::uint64_t p = d * factor + carry;
      d = static_cast<std::uint8_t>(p % 10);
      carry = p / 10;
    }
    for (; carry != 0; carry /= 10) digits_.push_back(static_cast<std::uint8_t>(carry % 10));
  }
  void add_one() {
    for (auto& d : digits_) {
      if (++d < 10) return;
      d = 0;
    }
    digits_.push_back(1);
  }
  void multiply_power(std::uint64_t base, int count, std::uint64_t chunk_base, int chunk) {
    for (; count >= chunk; count -= chunk) multiply(chunk_base);
    for (; count > 0; --count) multiply(base);
  }
  std::string text() const {
    std::string out;
    for (auto it = digits_.rbegin(); it != digits_.rend(); ++it)
      out += static_cast<char>('0' + *it);
    return out;
  }

 private:
  std::vector<std::uint8_t> digits_;
};

// (significand + half) * 2^exponent, written out exactly.
Decimal exact_decimal(std::uint64_t significand, bool plus_half, int exponent) {
  DecimalDigits n(significand);
  if (plus_half) {
    n.multiply(2);
    n.add_one();
    --exponent;
  }
  Decimal out;
  if (exponent >= 0) {
    n.multiply_power(2, exponent, std::uint64_t{1} << 30, 30);
  } else {
    n.multiply_power(5, -exponent, 1220703125, 13);  // 5^13
    out.exponent = exponent;
  }
  out.digits = n.text();
  return out;
}

struct Reference {
  bool overflow = false;
  std::uint32_t bits = 0;
};

// The rule written with the C library: 18 significant digits, strtold, then double, then
// float; the Overflow limits checked on the double.
Reference reference_for(const Decimal& d) {
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  std::string digits = d.digits.substr(first);
  std::int64_t exponent = d.exponent;
  if (digits.size() > 18) {
    exponent += static_cast<std::int64_t>(digits.size() - 18);
    digits.resize(18);
  }
  const std::string text = digits + "E" + std::to_string(exponent);
  const long double wide = std::strtold(text.c_str(), nullptr);
  const double narrow = static_cast<double>(wide);
  if (std::isinf(narrow) || std::fabs(narrow) >= 0x1.ffffffp127) return {true, 0};
  const float single = static_cast<float>(narrow);
  if (single == 0.0f) return {};
  return {false, bits_of(single) | (d.negative ? 0x80000000U : 0U)};
}

class CaseMaker {
 public:
  explicit CaseMaker(std::uint64_t seed) : rng_(seed) {}

  Decimal next() {
    const int kind = pick(0, 99);
    Decimal d = kind < 30   ? random_decimal()
                : kind < 60 ? near_boundary()
                : kind < 85 ? near_chained_tie()
                            : near_limit();
    d.negative = pick(0, 2) == 0;
    return d;
  }

  // A line that spells d, with point, exponent letters and blanks chosen at random.
  std::string spell(const Decimal& d) {
    std::string line;
    if (d.negative) {
      line += "-";
    } else if (pick(0, 4) == 0) {
      line += "+";
    }
    std::string mantissa =
        std::string(static_cast<std::size_t>(pick(0, 5) == 0 ? pick(1, 3) : 0), '0') + d.digits;
    std::int64_t exponent = d.exponent;
    if (pick(0, 2) != 0) {
      const int n = static_cast<int>(mantissa.size());
      const int point = pick(0, n);
      mantissa = mantissa.substr(0, static_cast<std::size_t>(point)) + '.' +
                 mantissa.substr(static_cast<std::size_t>(point));
      exponent += n - point;
    }
    line += mantissa;
    if (exponent != 0 || pick(0, 3) == 0) {
      line += "EeDd"[pick(0, 3)];
      if (exponent < 0) {
        line += "-";
      } else if (pick(0, 2) == 0) {
        line += "+";
      }
      if (pick(0, 9) == 0) line += "00";
      line += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    sprinkle_blanks(line);
    if (pick(0, 9) == 0) line += "!#"[pick(0, 1)];
    if (pick(0, 9) == 0) line = " \t" + line + " \n";
    return line;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::uint64_t bits(int count) {
    const std::uint64_t v = rng_();
    return count >= 64 ? v : v & ((std::uint64_t{1} << count) - 1);
  }

  void sprinkle_blanks(std::string& line) {
    if (pick(0, 4) != 0) return;
    for (int i = pick(1, 3); i > 0; --i) {
      const auto at = static_cast<std::size_t>(pick(1, static_cast<int>(line.size())));
      line.insert(at, 1, " \t\r\n"[pick(0, 3)]);
    }
  }

  std::string random_digits(int count) {
    std::string out(static_cast<std::size_t>(count), '0');
    for (auto& c : out) c = static_cast<char>('0' + pick(0, 9));
    out[0] = static_cast<char>('1' + pick(0, 8));
    return out;
  }

  Decimal random_decimal() {
    const int length_kind = pick(0, 9);
    const int length = length_kind < 3 ? pick(1, 8) : length_kind < 7 ? pick(17, 19) : pick(20, 40);
    Decimal d;
    d.digits = pick(0, 49) == 0 ? std::string(static_cast<std::size_t>(length), '0')
                                : random_digits(length);
    const int range = pick(0, 19);
    std::int64_t leading = 0;
    if (range < 16) {
      leading = pick(-50, 40);
    } else if (range < 19) {
      leading = pick(-6000, 6000);
    } else {
      leading = static_cast<std::int64_t>(bits(50)) * (pick(0, 1) ? 1 : -1);
    }
    d.exponent = leading - length + 1;
    return d;
  }

  // A value of a binary format, or the halfway point above it, written exactly and then
  // cut or nudged in its last digits.
  Decimal near_boundary() {
    static constexpr int kPrecisions[] = {24, 53, 64};
    const int precision = kPrecisions[pick(0, 2)];
    const int region = pick(0, 9);
    int top = 0;
    if (region < 5) {
      top = pick(-150, 128);
    } else if (region < 7) {
      top = pick(120, 128);
    } else if (region < 9) {
      top = pick(-160, -120);
    } else {
      top = pick(1010, 1024);
    }
    std::uint64_t significand = boundary_significand(precision);
    int exponent = top - precision + 1;
    if (precision == 24 && top < -126 && pick(0, 1) == 0) {  // a Single denormal
      significand = bits(23);
      exponent = -149;
    }
    Decimal d = exact_decimal(significand, pick(0, 9) < 7, exponent);
    nudge(d);
    return d;
  }

  // (significand + half) * 2^exponent
  struct Dyadic {
    std::uint64_t significand;
    bool plus_half;
    int exponent;
  };

  // The halfway point of the next wider format right beside a halfway point: where the
  // wider format rounds first, this is where it decides the narrower result.
  Dyadic tie_beside(const Dyadic& tie, int precision) {
    const std::uint64_t odd = 2 * tie.significand + 1;  // tie = odd * 2^(exponent - 1)
    const int widen = precision - static_cast<int>(std::bit_width(odd));
    const std::uint64_t wide = odd << widen;
    return {pick(0, 1) == 0 ? wide : wide - 1, true, tie.exponent - 1 - widen};
  }

  // A Single halfway point, the double halfway point beside it, and the extended one
  // beside that: the values where each rounding step of the chain matters.
  Decimal near_chained_tie() {
    Dyadic tie{};
    if (pick(0, 4) == 0) {
      tie = {bits(23), true, -149};  // between Single denormals
    } else {
      tie = {(std::uint64_t{1} << 23) | bits(23), true, pick(-149, 104)};
    }
    const int depth = pick(0, 2);
    if (depth >= 1) tie = tie_beside(tie, 53);
    if (depth >= 2) tie = tie_beside(tie, 64);
    Decimal d = exact_decimal(tie.significand, tie.plus_half, tie.exponent);
    nudge(d);
    return d;
  }

  std::uint64_t boundary_significand(int precision) {
    const std::uint64_t top_bit = std::uint64_t{1} << (precision - 1);
    const std::uint64_t all_ones = top_bit | (top_bit - 1);
    switch (pick(0, 5)) {
      case 0:
        return all_ones;
      case 1:
        return top_bit;
      case 2:
        return top_bit + static_cast<std::uint64_t>(pick(1, 8));
      case 3:
        return all_ones - static_cast<std::uint64_t>(pick(1, 8));
      default:
        return top_bit | bits(precision - 1);
    }
  }

  void nudge(Decimal& d) {
    if (pick(0, 3) == 0) return;  // exact
    const auto keep = static_cast<std::size_t>(pick(15, 21));
    if (d.digits.size() > keep) {
      d.exponent += static_cast<std::int64_t>(d.digits.size() - keep);
      d.digits.resize(keep);
    }
    char& last = d.digits.back();
    const int step = pick(-1, 1);
    if (last + step >= '0' && last + step <= '9') last = static_cast<char>(last + step);
  }

  // Around the largest Single, the Overflow threshold, the double limit and the
  // denormal edges.
  Decimal near_limit() {
    struct Point {
      std::uint64_t significand;
      int exponent;
    };
    static constexpr Point kPoints[] = {
        {(1U << 24) - 1, 104},                // largest Single
        {(1U << 25) - 1, 103},                // 2^128 - 2^103
        {1, 128},                             // 2^128
        {(std::uint64_t{1} << 53) - 1, 971},  // largest double
        {(std::uint64_t{1} << 54) - 1, 970},  // halfway to 2^1024
        {1, -149},
        {1, -150},
        {3, -151},
        {1, -126},
        {(1U << 24) - 1, -150},  // halfway below 2^-126
    };
    const Point& p = kPoints[pick(0, 9)];
    Decimal d = exact_decimal(p.significand, false, p.exponent);
    nudge(d);
    return d;
  }

  std::mt19937_64 rng_;
};

std::int64_t differential_cases() {
  const char* text = std::getenv("QUORBEL_DIFF_CASES");
  if (text == nullptr) return 300000;
  return std::max<std::int64_t>(1, std::strtoll(text, nullptr, 10));
}

TEST(NumberEntryDifferential, AgreesWithExtendedStrtold) {
  if (LDBL_MANT_DIG != 64) {
    GTEST_SKIP() << "long double is not the x87 extended format here (LDBL_MANT_DIG is "
                 << LDBL_MANT_DIG << "), so strtold is no reference";
  }
  const std::int64_t cases = differential_cases();
  CaseMaker maker(0x5155'4F52'4245'4C00ULL);
  std::int64_t mismatches = 0;
  std::int64_t overflows = 0;
  std::int64_t zeros = 0;
  for (std::int64_t i = 0; i < cases; ++i) {
    const Decimal d = maker.next();
    const std::string line = maker.spell(d);
    const Reference expected = reference_for(d);
    const auto result = parse_number_entry(line);
    const bool agrees = expected.overflow
                            ? !result.value && result.message == EntryMessage::overflow
                            : result.value && bits_of(*result.value) == expected.bits;
    overflows += expected.overflow ? 1 : 0;
    zeros += !expected.overflow && expected.bits == 0 ? 1 : 0;
    if (!agrees && ++mismatches <= 10) {
      ADD_FAILURE() << "case " << i << ": \"" << visible(line) << "\" expected "
                    << (expected.overflow ? std::string("Overflow")
                                          : "bits " + std::to_string(expected.bits))
                    << ", got "
                    << (result.value ? "bits " + std::to_string(bits_of(*result.value))
                                     : std::string(entry_message_text(result.message)));
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << cases << " cases";
  // The mix must reach both ends, or the check says little about them.
  EXPECT_GT(overflows, cases / 100);
  EXPECT_GT(zeros, cases / 100);
  std::cout << "[          ] " << cases << " cases, " << mismatches << " mismatches, " << overflows
            << " overflows, " << zeros << " zeros\n";
}

}  // namespace
}  // namespace quorbel
