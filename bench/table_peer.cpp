// The yardsticks for the command line's tables: for each form of entry, the plain C loop
// a user would write for it (fgets, strtof or the obvious hand parse, the formula in
// float, printf), in the layout of the same `quorbel CALCULATION -`. They round and show
// numbers as the C library does, not as QUORBEL must; only their speed is compared.
//
// Usage: quorbel_table_peer FORM, with FORM one of antenna, prefixed, resistance,
// metric, colours, colour-notation, coil. Lines end in LF, or in CR with --cr.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void antenna_lengths(float mhz) {
  const float full = 994.0f / mhz;
  std::printf(
      "full wave\t%.2f\tft\n3/4 wave\t%.2f\tft\n1/2 wave\t%.2f\tft\n1/4 wave\t%.2f\tft\n"
      "1/10 wave\t%.2f\tft\ndipole leg\t%.2f\tft\nradial\t%.2f\tft\n\n",
      static_cast<double>(full), static_cast<double>(full * 0.75f), static_cast<double>(full / 2),
      static_cast<double>(full / 4), static_cast<double>(full / 10),
      static_cast<double>(234.0f / mhz), static_cast<double>(240.0f / mhz));
}

// 7150k, 7.15M, 0.00715G
float frequency_with_prefix(const char* text) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (*end == 'k') return value / 1000;
  if (*end == 'G') return value * 1000;
  return value;
}

// 4k7, 470R, R47, 2M2: the letter stands for the point and scales the value.
float resistor_notation(const char* text) {
  float whole = 0;
  float fraction = 0;
  float place = 1;
  float scale = 1;
  bool after_letter = false;
  for (const char* p = text; *p != '\0' && *p != ' ' && *p != '\n'; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (after_letter) {
        place /= 10;
        fraction += static_cast<float>(*p - '0') * place;
      } else {
        whole = whole * 10 + static_cast<float>(*p - '0');
      }
    } else {
      scale = *p == 'k' ? 1e3f : *p == 'M' ? 1e6f : 1;
      after_letter = true;
    }
  }
  return (whole + fraction) * scale;
}

void current(const char* text) {
  char* end = nullptr;
  const float volts = std::strtof(text, &end);
  const float ohms = resistor_notation(end + 1);
  std::printf("current\t%.2f\tA\n\n", static_cast<double>(volts / ohms));
}

void horizon(const char* text) {
  char* end = nullptr;
  float feet = std::strtof(text, &end);
  if (*end == 'm') feet = feet / 0.3048f;
  std::printf("maximum horizontal distance\t%.2f\tmi\n\n",
              static_cast<double>(std::sqrt(3.99f * feet / 2)));
}

const char* const kColours[] = {"BLACK", "BROWN", "RED",    "ORANGE", "YELLOW",
                                "GREEN", "BLUE",  "VIOLET", "GRAY",   "WHITE"};
const int kE3[] = {10, 22, 47};
const int kE6[] = {10, 15, 22, 33, 47, 68};
const int kE12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};

template <int n>
bool in(const int (&series)[n], int value) {
  for (int v : series) {
    if (v == value) return true;
  }
  return false;
}

void colours(long ohms) {
  int multiplier = 0;
  while (ohms >= 100) {
    ohms /= 10;
    ++multiplier;
  }
  const int value = static_cast<int>(ohms);
  const char* series = in(kE3, value)    ? "E3"
                       : in(kE6, value)  ? "E6"
                       : in(kE12, value) ? "E12"
                                         : "E24";
  std::printf(
      "first band\t%s\t\nsecond band\t%s\t\nmultiplier band\t%s\t\nsmallest E-series\t%s\t\n\n",
      kColours[value / 10], kColours[value % 10], kColours[multiplier], series);
}

void coil(const char* text) {
  char* end = nullptr;
  const float diameter = std::strtof(text, &end);
  const float length = std::strtof(end, &end);
  const float turns = std::strtof(end, &end);
  std::printf("inductance\t%.2f\tuH\n\n", static_cast<double>(diameter * diameter * turns * turns /
                                                              (18 * diameter + 40 * length)));
}

void plain_frequency(const char* text) {
  antenna_lengths(std::strtof(text, nullptr));
}
void prefixed_frequency(const char* text) {
  antenna_lengths(frequency_with_prefix(text));
}
void colours_of_digits(const char* text) {
  colours(std::strtol(text, nullptr, 10));
}
void colours_of_notation(const char* text) {
  colours(std::lround(resistor_notation(text)));
}

struct Form {
  std::string_view name;
  void (*answer)(const char* line);
};
constexpr Form kForms[] = {
    {"antenna", plain_frequency},
    {"prefixed", prefixed_frequency},
    {"resistance", current},
    {"metric", horizon},
    {"colours", colours_of_digits},
    {"colour-notation", colours_of_notation},
    {"coil", coil},
};

}  // namespace

int main(int argc, char** argv) {
  const Form* form = nullptr;
  for (const Form& f : kForms) {
    if (argc > 1 && f.name == argv[1]) form = &f;
  }
  if (form == nullptr) {
    std::fprintf(stderr, "usage: %s FORM [--cr]\n", argv[0]);
    return 2;
  }
  const int end = argc > 2 && std::strcmp(argv[2], "--cr") == 0 ? '\r' : '\n';
  char* line = nullptr;
  std::size_t size = 0;
  while (getdelim(&line, &size, end, stdin) > 0) form->answer(line);
  std::free(line);
  return 0;
}
