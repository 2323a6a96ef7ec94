#pragma once

#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"
#include "console/screen_model.h"
#include "console/screen_painter.h"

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

 private:
  KeyEvent next();
  // Moves what the page holds into the decoder, first waiting up to `timeout_ms`
  // (negative: for ever) for something to arrive.
  void take_bytes(int timeout_ms);

  KeyDecoder decoder_;
};

// Shows the screen model in the page's terminal: the painter's bytes for what changed,
// and the cursor mark in the program's shapes. The page is always 80 x 25.
class PageDisplay : public Display {
 public:
  PageDisplay() : painter_(true) {}

  void present(const ScreenModel& model, CursorMark mark) override;
  void bell() override { pending_ += '\a'; }
  // The last screen stays, with the cursor shown in the page's own shape.
  void finish(const ScreenModel& model);

 private:
  void place_cursor(const ScreenModel& model, CursorMark mark);
  void send();

  ScreenPainter painter_;
  ScreenModel::Grid shown_{};
  bool drawn_ = false;
  TerminalCursor at_;
  bool cursor_visible_ = true;                  // as the page starts
  CursorShape shape_ = CursorShape::underline;  // set each time the cursor is shown
  std::string pending_;
};

}  // namespace quorbel
