#include "cli/unrounded.h"

#include <array>
#include <charconv>
#include <cmath>

#include "numbers/cents.h"
#include "numbers/significant.h"

namespace quorbel::cli {

namespace {

struct Prefix {
  std::string_view text;
  int exponent;
};

// From p to G, as format_si chooses them.
constexpr std::array<Prefix, 8> kPrefixes{
    {{"p", -12}, {"n", -9}, {"u", -6}, {"m", -3}, {"", 0}, {"k", 3}, {"M", 6}, {"G", 9}}};

// The units of the results that a prefix suits; feet, miles, per cent and ppm/K do not.
constexpr std::array<std::string_view, 6> kPrefixedUnits{"A", "V", "W", "ohm", "H", "m"};

const Prefix* prefix_of_exponent(int exponent) {
  for (const Prefix& prefix : kPrefixes) {
    if (prefix.exponent == exponent) return &prefix;
  }
  return nullptr;
}

const Prefix* prefix_of_text(std::string_view text) {
  for (const Prefix& prefix : kPrefixes) {
    if (prefix.text == text) return &prefix;
  }
  return nullptr;
}

// A unit as a prefix and a unit that takes prefixes ("uH": u and H); no prefix at all
// when it takes none.
struct SplitUnit {
  const Prefix* prefix = nullptr;
  std::string_view base;
};

SplitUnit split_unit(std::string_view unit) {
  for (const std::string_view base : kPrefixedUnits) {
    if (!unit.ends_with(base)) continue;
    const Prefix* prefix = prefix_of_text(unit.substr(0, unit.size() - base.size()));
    if (prefix != nullptr) return {prefix, base};
  }
  return {};
}

}  // namespace

SiText si_text(Single stored, std::string_view unit) {
  const double value = stored;
  const SplitUnit split = split_unit(unit);
  if (split.prefix != nullptr) {
    // The unit's own prefix joins the chosen one, so that no value is scaled (and
    // rounded) before it is shown: 7068 uH is 7.068 mH.
    const SiNumber si = format_si(value, kSiDigits);
    const Prefix* chosen = prefix_of_text(si.prefix);
    const Prefix* joined =
        chosen == nullptr ? nullptr : prefix_of_exponent(chosen->exponent + split.prefix->exponent);
    if (joined != nullptr) return {si.digits, std::string(joined->text).append(split.base)};
  }
  return {format_significant(value, kSiDigits), std::string(unit)};
}

std::string si_words(Single stored, std::string_view unit) {
  SiText text = si_text(stored, unit);
  if (!text.unit.empty()) text.digits.append(" ").append(text.unit);
  return text.digits;
}

bool rounding_hides(Single stored) {
  const double exact = stored;
  // From 1.001 up, cents move a value by at most 0.005 and a last place: less than 0.5 %.
  if (std::fabs(exact) >= 1.001 && std::isfinite(exact)) return false;
  const double shown = round2(stored);
  if (exact == 0) return false;
  if (shown == 0) return true;
  return std::fabs(shown - exact) > 0.005 * std::fabs(exact);
}

std::string shortest_digits(Single stored) {
  // The shortest text that reads back as the same float, fixed or with an exponent,
  // whichever is shorter: a JSON number either way.
  std::array<char, 64> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), stored);
  return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

}  // namespace quorbel::cli
