// Checks the number field's reading of short decimals, short ways included, against the
// extended format and the double alone: every mantissa of up to seven digits at every
// scale from -10 to 10, bit for bit.
//
// Usage: short_decimal_exhaustive [start [count [threads [stride]]]]
// The cases are numbered mantissa * 21 + (scale + 10); start and count accept decimal or
// 0x-prefixed hexadecimal; the default is all of them on 6 threads. A stride above 1
// checks every stride-th case of the range only: the short slice of the default test run.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "numbers/number_entry.h"

namespace {

constexpr uint64_t kScales = 21;  // -10 .. 10
constexpr uint64_t kMantissas = 10'000'000;

std::atomic<uint64_t> mismatches{0};
std::atomic<uint64_t> first_mismatch{UINT64_MAX};

quorbel::DecimalScan scanned(uint64_t index) {
  quorbel::DecimalScan field;
  field.digits = index / kScales;
  field.kept = static_cast<int>(std::to_string(field.digits).size());
  field.scale = static_cast<int64_t>(index % kScales) - 10;
  return field;
}

uint32_t bits(std::optional<quorbel::Single> value) {
  return value ? std::bit_cast<uint32_t>(*value) : UINT32_MAX;
}

// The tables' reading of the same digits, infinite where the field overflows.
std::optional<quorbel::Single> from_digits(const quorbel::DecimalScan& field) {
  const quorbel::Single value = quorbel::single_from_digits(field.digits, field.scale, false);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

void check_range(uint64_t begin, uint64_t end, uint64_t stride) {
  for (uint64_t index = begin; index < end; index += stride) {
    const quorbel::DecimalScan field = scanned(index);
    const uint32_t expected = bits(quorbel::single_from_decimal_the_long_way(field));
    if (bits(quorbel::single_from_decimal(field)) != expected ||
        bits(from_digits(field)) != expected) {
      ++mismatches;
      uint64_t seen = first_mismatch.load();
      while (index < seen && !first_mismatch.compare_exchange_weak(seen, index)) {
      }
    }
  }
}

uint64_t parse_argument(const char* text, uint64_t fallback) {
  return text == nullptr ? fallback : std::strtoull(text, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr uint64_t kAllCases = kMantissas * kScales;
  // Mantissa 0 is no short decimal: the numbering starts at 1.
  const uint64_t start =
      std::clamp(parse_argument(argc > 1 ? argv[1] : nullptr, kScales), kScales, kAllCases);
  const uint64_t count =
      std::min(parse_argument(argc > 2 ? argv[2] : nullptr, kAllCases), kAllCases - start);
  const uint64_t threads =
      std::clamp<uint64_t>(parse_argument(argc > 3 ? argv[3] : nullptr, 6), 1, 64);
  const uint64_t stride = std::max<uint64_t>(parse_argument(argc > 4 ? argv[4] : nullptr, 1), 1);
  const uint64_t samples = (count + stride - 1) / stride;

  std::vector<std::thread> workers;
  // Each share a whole number of strides, so that the threads together keep the stride.
  const uint64_t share = std::max<uint64_t>((samples + threads - 1) / threads, 1) * stride;
  for (uint64_t begin = start; begin < start + count; begin += share) {
    workers.emplace_back(check_range, begin, std::min(begin + share, start + count), stride);
  }
  for (std::thread& worker : workers) worker.join();

  if (mismatches != 0) {
    const quorbel::DecimalScan field = scanned(first_mismatch.load());
    std::printf("first mismatch %" PRIu64 "E%" PRId64 ": got 0x%08" PRIX32 ", expected 0x%08" PRIX32
                "\n",
                field.digits, field.scale, bits(quorbel::single_from_decimal(field)),
                bits(quorbel::single_from_decimal_the_long_way(field)));
  }
  std::printf("checked %" PRIu64 " decimals, %" PRIu64 " mismatches\n", samples, mismatches.load());
  return mismatches == 0 ? 0 : 1;
}
