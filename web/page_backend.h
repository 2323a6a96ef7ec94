#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"
#include "console/key_loop.h"
#include "console/screen_output.h"

namespace quorbel {

// The browser's clock, which the page reads instead of steady_clock: its C library call
// can fail, and so brings the library's whole error reporting, printf and all, along.
KeyDecoder::Clock::time_point page_now();

// Keys typed on the page, which hands them over as the bytes a terminal sends; the
// terminal's own decoder reads them. Every wait suspends the program until the page
// delivers a byte, so an idle page costs nothing.
class PageKeys : public KeySource, private KeyBytes {
 public:
  PageKeys() : decoder_(KeyDecoder::Options{.utf8 = true}) {}

  // The page never sends "no key": a poll waits like `wait`, there is nothing to spin for.
  KeyEvent poll() override { return next(); }
  KeyEvent wait() override { return next(); }
  bool key_waiting() override;
  void discard() override;
  bool is_terminal() const override { return true; }
  // Gives the page back until the pause is over.
  void pause(std::chrono::milliseconds duration) override;

 private:
  KeyEvent next();
  // Moves what the page holds into the decoder, first waiting up to `timeout_ms`
  // (negative: for ever) for something to arrive.
  void take_bytes(int timeout_ms);
  void feed_arrived(KeyDecoder&) override { take_bytes(0); }
  Clock::time_point now() const override { return page_now(); }
  void wait_and_feed(KeyDecoder& decoder,
                     std::optional<std::chrono::milliseconds> timeout) override;

  static constexpr int kKeysPerCheck = 64;
  KeyDecoder decoder_;
  int keys_unchecked_ = 0;
};

// The painter's bytes for the page's terminal, handed over once per update.
class PageSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { pending_.append(bytes); }
  void flush() override;

 private:
  std::string pending_;
};

// The screen on the page, which also draws the resistor a colour-code result names,
// until the screen is cleared. While typed keys wait, as through a long paste, the
// screen is painted at most once a frame: what a key shows only to have the next key
// change it costs the page without reaching anyone's eyes.
class PageOutput : public ScreenOutput {
 public:
  PageOutput(Display& display, KeySource& keys) : ScreenOutput(display), keys_(keys) {}
  void present(CursorMark mark) override;
  void finish() override { ScreenOutput::present({}); }
  void clear() override;
  void show_resistor(std::string_view first, std::string_view second,
                     std::string_view multiplier) override;

 private:
  using Clock = KeyDecoder::Clock;
  static constexpr std::chrono::milliseconds kFrame{16};
  KeySource& keys_;
  Clock::time_point painted_at_{};
};

}  // namespace quorbel
