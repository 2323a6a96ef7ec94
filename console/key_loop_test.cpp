#include "console/key_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace quorbel {
namespace {

using std::chrono::milliseconds;

// Bytes on a clock of the test's own: each arrival comes at its time, and a wait moves the
// clock on to the next arrival or to the end of the wait, whichever is first.
class BytesOnATestClock : public KeyBytes {
 public:
  struct Arrival {
    int at_ms;
    std::string bytes;
  };
  explicit BytesOnATestClock(std::vector<Arrival> arrivals)
      : arrivals_(arrivals.begin(), arrivals.end()) {}

  void feed_arrived(KeyDecoder& decoder) override {
    ++arrived_feeds;
    feed_due(decoder);
  }
  void wait_and_feed(KeyDecoder& decoder, std::optional<milliseconds> timeout) override {
    waits.push_back(timeout);
    const int until = timeout ? now_ms_ + static_cast<int>(timeout->count()) : 1 << 30;
    if (!arrivals_.empty() && arrivals_.front().at_ms <= until) {
      now_ms_ = std::max(now_ms_, arrivals_.front().at_ms);
    } else {
      now_ms_ = until;
    }
    feed_due(decoder);
  }
  Clock::time_point now() const override { return Clock::time_point{} + milliseconds(now_ms_); }

  // Time passes with the program busy elsewhere: nothing is read meanwhile.
  void pass(int ms) { now_ms_ += ms; }

  int arrived_feeds = 0;
  std::vector<std::optional<milliseconds>> waits;
  int now_ms() const { return now_ms_; }

 private:
  void feed_due(KeyDecoder& decoder) {
    while (!arrivals_.empty() && arrivals_.front().at_ms <= now_ms_) {
      decoder.feed(arrivals_.front().bytes, now());
      arrivals_.pop_front();
    }
  }
  std::deque<Arrival> arrivals_;
  int now_ms_ = 0;
};

Key next(KeyDecoder& decoder, KeyBytes& bytes) {
  for (int round = 0; round < 100; ++round) {
    if (std::optional<Key> key = take_or_wait(decoder, bytes)) return *key;
  }
  ADD_FAILURE() << "no key after 100 rounds";
  return {};
}

TEST(KeyLoop, AReadyKeyIsTakenWithoutAWait) {
  KeyDecoder decoder;
  BytesOnATestClock bytes({});
  decoder.feed("ab", bytes.now());
  EXPECT_EQ(next(decoder, bytes), char_key('a'));
  EXPECT_EQ(next(decoder, bytes), char_key('b'));
  EXPECT_TRUE(bytes.waits.empty());
}

TEST(KeyLoop, WithNothingHeldTheWaitLastsUntilAByteComes) {
  KeyDecoder decoder;
  BytesOnATestClock bytes({{5000, "x"}});
  EXPECT_EQ(next(decoder, bytes), char_key('x'));
  ASSERT_EQ(bytes.waits.size(), 1u);
  EXPECT_FALSE(bytes.waits[0].has_value()) << "a wait with a deadline while nothing is held";
}

TEST(KeyLoop, ALoneEscWaitsUntilItsDeadlineThenIsTheEscKey) {
  KeyDecoder decoder;
  BytesOnATestClock bytes({{0, "\x1b"}, {1000, "y"}});
  bytes.feed_arrived(decoder);
  EXPECT_EQ(next(decoder, bytes), char_key(27));
  ASSERT_FALSE(bytes.waits.empty());
  EXPECT_EQ(bytes.waits[0], KeyDecoder::kEscWait);
  EXPECT_EQ(bytes.now_ms(), 25);
  EXPECT_EQ(next(decoder, bytes), char_key('y'));
}

// A program busy writing reads the rest of a sequence late: what has already come goes
// in before the held bytes are decided, so the key is an arrow, not Esc and "[A".
TEST(KeyLoop, TheRestOfASequenceThatCameLateIsFedBeforeTheDeadline) {
  KeyDecoder decoder;
  BytesOnATestClock bytes({{0, "\x1b"}, {10, "[A"}});
  bytes.feed_arrived(decoder);
  bytes.pass(40);  // busy writing past the Esc's deadline
  EXPECT_EQ(next(decoder, bytes), scan_key(72));
  EXPECT_EQ(bytes.arrived_feeds, 2);
  EXPECT_TRUE(bytes.waits.empty()) << "waited although the rest had come";
}

}  // namespace
}  // namespace quorbel
