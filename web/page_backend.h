#pragma once

#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"
#include "console/screen_output.h"

namespace quorbel {

// Keys typed on the page, which hands them over as the bytes a terminal sends; the
// terminal's own decoder reads them. Every wait suspends the program until the page
// delivers a byte, so an idle page costs nothing.
class PageKeys : public KeySource {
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

  KeyDecoder decoder_;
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
// until the screen is cleared.
class PageOutput : public ScreenOutput {
 public:
  using ScreenOutput::ScreenOutput;
  void clear() override;
  void show_resistor(std::string_view first, std::string_view second,
                     std::string_view multiplier) override;
};

}  // namespace quorbel
