#include "web/page_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

// The page's side, in web/page.js: what was typed and not yet taken, and the terminal.
// clang-format off
EM_ASYNC_JS(void, page_wait_for_input, (int timeout_ms), {
  await Module.page.waitForInput(timeout_ms);
});
EM_JS(int, page_turn_due, (), {
  return Module.page.turnDue();
});
EM_JS(int, page_read_input, (char* buffer, int capacity), {
  return Module.page.readInput(HEAPU8, buffer, capacity);
});
EM_JS(void, page_drop_input, (), {
  Module.page.dropInput();
});
EM_JS(int, page_write, (const char* bytes, int length), {
  return Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
EM_ASYNC_JS(void, page_wait_for_output, (), {
  await Module.page.waitForOutput();
});
EM_JS(void, page_show_resistor, (const char* bands, int length), {
  Module.page.showResistor(HEAPU8.slice(bands, bands + length));
});
EM_ASYNC_JS(void, page_sleep, (int milliseconds), {
  await new Promise(resolve => setTimeout(resolve, milliseconds));
});
// clang-format on

namespace quorbel {

KeyDecoder::Clock::time_point page_now() {
  const std::chrono::duration<double, std::milli> since_load(emscripten_get_now());
  return KeyDecoder::Clock::time_point(
      std::chrono::duration_cast<KeyDecoder::Clock::duration>(since_load));
}

void PageKeys::take_bytes(int timeout_ms) {
  if (timeout_ms != 0) page_wait_for_input(timeout_ms);
  char bytes[4096];
  const int count = page_read_input(bytes, sizeof bytes);
  if (count > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), page_now());
  }
}

KeyEvent PageKeys::next() {
  // Keys that are already there give the page its turn each frame too: through a paste
  // that changes nothing on the screen for many keys, no output would give it. The
  // clock is read every so many keys, as reading it costs more than most keys do.
  if (++keys_unchecked_ == kKeysPerCheck) {
    keys_unchecked_ = 0;
    if (page_turn_due() != 0) page_wait_for_input(0);
  }
  for (;;) {
    if (std::optional<Key> key = take_or_wait(decoder_, *this)) return KeyEvent::of(*key);
  }
}

void PageKeys::wait_and_feed(KeyDecoder&, std::optional<std::chrono::milliseconds> timeout) {
  // The page's 0 means no wait at all: a deadline that has come still waits a little.
  take_bytes(timeout ? static_cast<int>(std::max<long long>(timeout->count(), 1)) : -1);
}

bool PageKeys::key_waiting() {
  // Keys already decoded answer the question: the rest stays with the page.
  if (decoder_.waiting() == 0) take_bytes(0);
  return decoder_.busy();
}

void PageKeys::pause(std::chrono::milliseconds duration) {
  page_sleep(static_cast<int>(std::min<long long>(duration.count(), 1LL << 30)));
}

void PageKeys::discard() {
  page_drop_input();
  decoder_.clear();
}

void PageSink::flush() {
  if (pending_.empty()) return;
  // The program waits, as on a terminal whose output is full, while the page is behind
  // with what it was given, and gives the page its turn each frame.
  const bool page_behind = page_write(pending_.data(), static_cast<int>(pending_.size())) != 0;
  pending_.clear();
  if (page_behind) page_wait_for_output();
}

void PageOutput::present(CursorMark mark) {
  const Clock::time_point now = page_now();
  if (now - painted_at_ < kFrame && keys_.key_waiting()) return;
  painted_at_ = now;
  ScreenOutput::present(mark);
}

// The bands go over as their names, one a line; none: no resistor.
void PageOutput::clear() {
  ScreenOutput::clear();
  page_show_resistor("", 0);
}

void PageOutput::show_resistor(std::string_view first, std::string_view second,
                               std::string_view multiplier) {
  std::string names;
  for (const std::string_view name : {first, second, multiplier}) {
    names.append(name).append("\n");
  }
  page_show_resistor(names.data(), static_cast<int>(names.size()));
}

}  // namespace quorbel
