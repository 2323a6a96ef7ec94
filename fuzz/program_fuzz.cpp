// libFuzzer target: the whole program on the scripted console, fed any key stream.
// Every update of the screen (the program shows the screen before each wait for a key)
// must leave a sound screen model; the same keys run with redirected output must give
// a clean byte stream.
//
// Input: every byte is a key, except that a 0 byte starts a two-byte key: 0 and a
// scan code, where 0 0 is a Ctrl-Break, 0 255 a pause (the user stops typing) and
// 0 254 the one-byte key 0 (what a 0 byte of redirected input gives).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "fuzz/fuzz_script.h"
#include "shell/program.h"
#include "tests/scripted_run.h"

namespace {

using quorbel::Console;
using quorbel::CursorMark;
using quorbel::Display;
using quorbel::ScreenModel;
using quorbel::ScreenOutput;
using quorbel::StreamOutput;
using quorbel::testing::Script;
using quorbel::testing::ScriptedKeys;
using quorbel::testing::StringSink;

[[noreturn]] void fail(const char* what, const ScreenModel& model) {
  std::fprintf(stderr, "invariant broken: %s (cursor at row %d, column %d)\n", what, model.row(),
               model.column());
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    std::fprintf(stderr, "%2d|%s|\n", row, model.row_text(row).c_str());
  }
  std::abort();
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The length of the error report's text at the start of `row`, or 0. The report counts
// rows on the whole screen, so its last lines may reach row 25.
std::size_t report_text_length(std::string_view row) {
  constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
  if (row.starts_with(kHitAnyKey)) return kHitAnyKey.size();
  constexpr std::string_view kMessages[] = {"Division by zero", "Overflow",
                                            "Input past end of file"};
  constexpr std::string_view kWhere = " in module QUORBEL  at address ";
  for (std::string_view message : kMessages) {
    const std::size_t length = message.size() + kWhere.size() + 9;
    if (row.size() < length || !row.starts_with(message)) continue;
    if (row.substr(message.size(), kWhere.size()) != kWhere) continue;
    const std::string_view where = row.substr(message.size() + kWhere.size(), 9);
    bool located = where[4] == ':';
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8}) located = located && is_hex(where[i]);
    if (located) return length;
  }
  // "*Break*" is written at the cursor and may wrap onto row 25.
  constexpr std::string_view kBreak = "*Break*";
  for (std::size_t from = 0; from < kBreak.size(); ++from) {
    if (row.starts_with(kBreak.substr(from))) return kBreak.size() - from;
  }
  return 0;
}

// Row 25 holds the key labels or nothing, except where the report wrote over it.
bool bottom_row_sound(const ScreenModel& model) {
  const std::string row = model.row_text(ScreenModel::kRows);
  const std::string labels = ScreenOutput::key_label_row();
  const std::string blank(ScreenModel::kColumns, ' ');
  const std::size_t report = report_text_length(row);
  const std::string_view rest = std::string_view(row).substr(report);
  return rest == std::string_view(blank).substr(report) ||
         rest == std::string_view(labels).substr(report);
}

void check_screen(const ScreenModel& model, CursorMark mark) {
  if (model.row() < 1 || model.row() > ScreenModel::kRows || model.column() < 1 ||
      model.column() > ScreenModel::kColumns + 1) {
    fail("cursor outside the screen", model);
  }
  if (mark.visible &&
      (model.row() > ScreenModel::kTextRows || model.column() > ScreenModel::kColumns)) {
    fail("editing cursor beyond row 24 or column 80", model);
  }
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    for (const ScreenModel::Cell& cell : model.row_cells(row)) {
      if (cell.attribute != ScreenModel::kAttribute) fail("a cell's attribute is not 7", model);
    }
  }
  if (!bottom_row_sound(model)) fail("row 25 is neither the label row nor blank", model);
}

class CheckingDisplay : public Display {
 public:
  void present(const ScreenModel& model, CursorMark mark) override { check_screen(model, mark); }
  void bell() override {}
};

void check_status(int status) {
  if (status != 0 && status != 1) {
    std::fprintf(stderr, "exit status %d\n", status);
    std::abort();
  }
}

void run_on_screen(const Script& script, bool keyboard_is_terminal) {
  ScriptedKeys keys(script, keyboard_is_terminal);
  CheckingDisplay display;
  ScreenOutput screen(display);
  Console console(keys, screen);
  check_status(quorbel::run_program(console));
  check_screen(screen.model(), {});
}

// Redirected output: line ends are 13 10, and no escape, bell or lone line feed.
void check_stream(std::string_view output) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    const bool lone_cr = c == '\r' && (i + 1 == output.size() || output[i + 1] != '\n');
    const bool lone_lf = c == '\n' && (i == 0 || output[i - 1] != '\r');
    if (c == '\x1b' || c == '\a' || lone_cr || lone_lf) {
      std::fprintf(stderr, "bad byte %d at offset %zu of the redirected output\n", c, i);
      std::abort();
    }
  }
}

void run_on_stream(const Script& script, bool keyboard_is_terminal) {
  ScriptedKeys keys(script, keyboard_is_terminal);
  StringSink sink;
  StreamOutput output(sink);
  Console console(keys, output);
  check_status(quorbel::run_program(console));
  check_stream(sink.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Script script = quorbel::fuzzing::script_from(data, size);
  for (bool keyboard_is_terminal : {true, false}) {
    run_on_screen(script, keyboard_is_terminal);
    run_on_stream(script, keyboard_is_terminal);
  }
  return 0;
}
