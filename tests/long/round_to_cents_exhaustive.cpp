// Checks round_to_cents, short way included, against the wide format's operations alone
// for every 32-bit pattern, bit for bit.
//
// Usage: round_to_cents_exhaustive [start [count [threads [stride]]]]
// start and count accept decimal or 0x-prefixed hexadecimal; the default is all
// 2^32 patterns on 6 threads. A stride above 1 checks every stride-th pattern of the
// range only: the short slice of the default test run.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "numbers/cents.h"

namespace {

std::atomic<uint64_t> mismatches{0};
std::atomic<uint64_t> first_mismatch{UINT64_MAX};

void check_range(uint64_t begin, uint64_t end, uint64_t stride) {
  for (uint64_t pattern = begin; pattern < end; pattern += stride) {
    const auto x = std::bit_cast<float>(static_cast<uint32_t>(pattern));
    const auto got = std::bit_cast<uint32_t>(quorbel::round_to_cents(x));
    const auto expected = std::bit_cast<uint32_t>(quorbel::round_to_cents_in_wide(x));
    if (got != expected) {
      ++mismatches;
      uint64_t seen = first_mismatch.load();
      while (pattern < seen && !first_mismatch.compare_exchange_weak(seen, pattern)) {
      }
    }
  }
}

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
  const uint64_t samples = (count + stride - 1) / stride;

  std::vector<std::thread> workers;
  // Each share a whole number of strides, so that the threads together keep the stride.
  const uint64_t share = std::max<uint64_t>((samples + threads - 1) / threads, 1) * stride;
  for (uint64_t begin = start; begin < start + count; begin += share) {
    workers.emplace_back(check_range, begin, std::min(begin + share, start + count), stride);
  }
  for (std::thread& worker : workers) worker.join();

  if (mismatches != 0) {
    const auto bits = static_cast<uint32_t>(first_mismatch.load());
    const float x = std::bit_cast<float>(bits);
    std::printf("first mismatch 0x%08" PRIX32 ": got 0x%08" PRIX32 ", expected 0x%08" PRIX32 "\n",
                bits, std::bit_cast<uint32_t>(quorbel::round_to_cents(x)),
                std::bit_cast<uint32_t>(quorbel::round_to_cents_in_wide(x)));
  }
  std::printf("checked %" PRIu64 " patterns, %" PRIu64 " mismatches\n", samples, mismatches.load());
  return mismatches == 0 ? 0 : 1;
}
