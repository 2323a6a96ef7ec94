// Checks format_number for every 32-bit pattern against a slow, plainly exact
// model: the complete decimal expansion from printf, rounded by hand as digit text.
//
// Usage: format_number_exhaustive [start [count [threads [stride]]]]
// start and count accept decimal or 0x-prefixed hexadecimal; the default is all
// 2^32 patterns on 6 threads. A stride above 1 checks every stride-th pattern of the
// range only: the short slice of the default test run.

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "numbers/number_format.h"

namespace {

// Every finite float has at most 112 significant decimal digits; ask for more so
// the expansion printf gives is always complete.
constexpr int kPrintedDecimals = 130;

// The sign is kept apart. The first digit stands right after the point, so 123.45 is digits
// "12345" with point 3.
struct DigitText {
  std::string digits;  // d1 d2 ..., no point
  int point;           // magnitude = 0.d1d2... x 10^point
};

DigitText exact_expansion(float magnitude) {
  char buffer[kPrintedDecimals + 16];
  std::snprintf(buffer, sizeof buffer, "%.*e", kPrintedDecimals, static_cast<double>(magnitude));
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  DigitText result;
  result.digits = text.substr(0, 1) + text.substr(2, e - 2);
  // printf puts the point after the first digit and DigitText before it, hence the added one: 150
  // prints as 1.5...e+02 and gets point 3.
  result.point = std::atoi(text.c_str() + e + 1) + 1;
  return result;
}

// Keeps `keep` digits; the next one, when 5 or more, adds one with carry.
void round_at(DigitText& number, std::size_t keep) {
  if (number.digits.size() <= keep) return;
  const bool up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (!up) return;
  // Nines turn to zeros on the way left. If the carry runs off the front, as with "9996" kept to
  // 3, "000" becomes "1000", loses its last zero and the point moves up one.
  std::size_t i = keep;
  while (i > 0 && number.digits[i - 1] == '9') number.digits[--i] = '0';
  if (i == 0) {
    number.digits = "1" + number.digits;
    number.digits.pop_back();
    ++number.point;
  } else {
    ++number.digits[i - 1];
  }
}

void drop_trailing_zeros(DigitText& number) {
  while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
}

// Digit at the decimal place `power` (10^power), '0' outside the digit string.
char digit_at_place(const DigitText& number, int power) {
  const int index = number.point - 1 - power;
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

std::string fixed_text(const DigitText& number) {
  const int last = number.point - static_cast<int>(number.digits.size());
  std::string text;
  // Runs no times when point is 0 or less, so no zero stands before the decimal point: "5" with
  // point -1 comes out as ".05".
  for (int power = number.point - 1; power >= 0; --power) text += digit_at_place(number, power);
  if (last < 0) {
    text += '.';
    for (int power = -1; power >= last; --power) text += digit_at_place(number, power);
  }
  return text;
}

std::string exponent_text(const DigitText& number) {
  std::string text = number.digits.substr(0, 1);
  if (number.digits.size() > 1) {
    text += '.';
    text.append(number.digits, 1);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%+03d", number.point - 1);
  return text + exponent;
}

std::string model_format(uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  const std::string sign = (bits >> 31) != 0 ? "-" : " ";
  DigitText number;
  if ((bits & 0x7F800000U) == 0x7F800000U) {
    // The special values pass as digit text and skip the rounding. With point 1, fixed_text sets
    // the decimal point after the 1, giving 1.#INF.
    number.digits = (bits & 0x007FFFFFU) == 0 ? "1#INF" : bits == 0xFFC00000U ? "1#IND" : "1#NAN";
    number.point = 1;
  } else if (value == 0.0F) {
    return " 0";
  } else {
    number = exact_expansion(value < 0 ? -value : value);
    // The two roundings must stay apart, as one straight to 7 digits can differ: 12345674999999996
    // becomes 12345675 at 16 digits and then 1234568, where a single rounding gives 1234567.
    round_at(number, 16);
    drop_trailing_zeros(number);
    round_at(number, 7);
    drop_trailing_zeros(number);
  }
  const int last = number.point - static_cast<int>(number.digits.size());
  // Fixed form has at most seven places on either side of the point: .0000001 stays fixed,
  // .00000015 needs an eighth place and becomes 1.5E-07, and ten million becomes 1E+07.
  const bool fixed = number.point <= 7 && last >= -7;
  return sign + (fixed ? fixed_text(number) : exponent_text(number));
}

struct Mismatch {
  uint32_t bits;
  std::string got;
  std::string expected;
};

// One Checker is shared by all the workers: the counters are atomic, so main can read them during
// the run, and kept_ is touched only under mutex_.
class Checker {
 public:
  static constexpr std::size_t kKeptMismatches = 20;

  void check_range(uint64_t begin, uint64_t end, uint64_t stride) {
    uint64_t batch = 0;
    // Counted in 64 bits because end may be 2^32, where a 32-bit counter would wrap and never
    // stop.
    for (uint64_t pattern = begin; pattern < end; pattern += stride) {
      const auto bits = static_cast<uint32_t>(pattern);
      const std::string got = quorbel::format_number(std::bit_cast<float>(bits));
      const std::string expected = model_format(bits);
      if (got != expected) record({bits, got, expected});
      // The shared counter is touched once per 65536 patterns, so the threads seldom contend for
      // it.
      if (++batch == kBatch) {
        checked_ += batch;
        batch = 0;
      }
    }
    // An unfilled batch must be added too, or main would wait forever for checked() to reach
    // samples.
    checked_ += batch;
  }

  uint64_t checked() const { return checked_; }
  uint64_t mismatches() const { return mismatches_; }

  std::vector<Mismatch> first_mismatches() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Workers record in no fixed order. The kept ones are the first recorded, not necessarily the
    // lowest patterns.
    std::sort(kept_.begin(), kept_.end(),
              [](const Mismatch& a, const Mismatch& b) { return a.bits < b.bits; });
    return kept_;
  }

 private:
  static constexpr uint64_t kBatch = 1 << 16;

  void record(Mismatch mismatch) {
    ++mismatches_;
    std::lock_guard<std::mutex> lock(mutex_);
    if (kept_.size() < kKeptMismatches) kept_.push_back(std::move(mismatch));
  }

  std::atomic<uint64_t> checked_{0};
  std::atomic<uint64_t> mismatches_{0};
  std::mutex mutex_;
  std::vector<Mismatch> kept_;
};

uint64_t parse_argument(const char* text, uint64_t fallback) {
  return text == nullptr ? fallback : std::strtoull(text, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr uint64_t kAllPatterns = uint64_t{1} << 32;
  const uint64_t start = std::min(parse_argument(argc > 1 ? argv[1] : nullptr, 0), kAllPatterns);
  const uint64_t count =
      std::min(parse_argument(argc > 2 ? argv[2] : nullptr, kAllPatterns), kAllPatterns - start);
  const uint64_t threads =
      std::clamp<uint64_t>(parse_argument(argc > 3 ? argv[3] : nullptr, 6), 1, 64);
  const uint64_t stride = std::max<uint64_t>(parse_argument(argc > 4 ? argv[4] : nullptr, 1), 1);
  // Rounded up, since the first pattern is always taken: count 10 with stride 4 checks offsets 0,
  // 4 and 8.
  const uint64_t samples = (count + stride - 1) / stride;

  Checker checker;
  std::vector<std::thread> workers;
  // Each share a whole number of strides, so that the threads together keep the stride.
  const uint64_t share = std::max<uint64_t>((samples + threads - 1) / threads, 1) * stride;
  // Those 3 samples on 2 threads make a share of 8: one worker takes offsets 0 and 4, the other 8.
  for (uint64_t begin = start; begin < start + count; begin += share) {
    const uint64_t end = std::min(begin + share, start + count);
    workers.emplace_back(
        [&checker, begin, end, stride] { checker.check_range(begin, end, stride); });
  }

  const auto started = std::chrono::steady_clock::now();
  // At least 1, as a step of 0 would keep the loop that advances next_report from ending.
  const uint64_t report_step = std::max<uint64_t>(samples / 32, 1);
  uint64_t next_report = report_step;
  while (checker.checked() < samples) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (checker.checked() >= next_report && checker.checked() < samples) {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
      std::printf("progress: %" PRIu64 " of %" PRIu64 " patterns, %" PRIu64 " mismatches, %lld s\n",
                  checker.checked(), samples, checker.mismatches(),
                  static_cast<long long>(seconds));
      std::fflush(stdout);
      while (next_report <= checker.checked()) next_report += report_step;
    }
  }
  // A worker adds its last count before its thread ends, so a full count does not replace the
  // join; destroying an unjoined thread would terminate the program.
  for (std::thread& worker : workers) worker.join();

  for (const Mismatch& mismatch : checker.first_mismatches()) {
    std::printf("mismatch 0x%08" PRIX32 ": got \"%s\", expected \"%s\"\n", mismatch.bits,
                mismatch.got.c_str(), mismatch.expected.c_str());
  }
  std::printf("checked %" PRIu64 " patterns, %" PRIu64 " mismatches\n", checker.checked(),
              checker.mismatches());
  return checker.mismatches() == 0 ? 0 : 1;
}
