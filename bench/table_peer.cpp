// The yardstick for the command line's table: a plain C loop that reads a frequency a
// line with strtof, works out the antenna lengths in float and prints them with printf,
// in the layout of `quorbel antenna -`. It rounds and shows numbers as the C library
// does, not as QUORBEL must; only its speed is compared.

#include <cstdio>
#include <cstdlib>

int main() {
  char line[4100];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    const float mhz = std::strtof(line, nullptr);
    const float full = 994.0f / mhz;
    std::printf(
        "full wave\t%.2f\tft\n3/4 wave\t%.2f\tft\n1/2 wave\t%.2f\tft\n1/4 wave\t%.2f\tft\n"
        "1/10 wave\t%.2f\tft\ndipole leg\t%.2f\tft\nradial\t%.2f\tft\n\n",
        static_cast<double>(full), static_cast<double>(full * 0.75f), static_cast<double>(full / 2),
        static_cast<double>(full / 4), static_cast<double>(full / 10),
        static_cast<double>(234.0f / mhz), static_cast<double>(240.0f / mhz));
  }
  return 0;
}
