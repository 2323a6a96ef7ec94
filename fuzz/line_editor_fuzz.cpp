// libFuzzer target: the line editor fed any keys, behind a prompt of any length on
// any row. The line it ends with (accepted or broken off) must be at most 255
// characters, stand on the screen from where the prompt left the cursor with nothing
// behind it, and be the same outcome that the same keys give with redirected output,
// where it is written once.
//
// Input: byte 0 the prompt's length (modulo 81), byte 1 the rows written above the
// prompt (modulo 24); then keys: every byte is a key, except that a 0 byte starts a
// two-byte key: 0 and a scan code, where 0 0 is a Ctrl-Break and 0 255 a pause. An
// Enter is added at the end, so that every input not broken off is accepted.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/line_editor.h"
#include "fuzz/fuzz_script.h"
#include "tests/scripted_run.h"

namespace {

using quorbel::Console;
using quorbel::CursorMark;
using quorbel::Display;
using quorbel::EditOutcome;
using quorbel::Ending;
using quorbel::LineEditor;
using quorbel::ScreenModel;
using quorbel::ScreenOutput;
using quorbel::StreamOutput;
using quorbel::testing::Script;
using quorbel::testing::ScriptedKeys;
using quorbel::testing::StringSink;

constexpr std::size_t kMaxLine = 255;

// The keys, then Enter, so that every input ends its line.
Script script_from(const std::uint8_t* data, std::size_t size) {
  Script script = quorbel::fuzzing::script_from(data, size);
  script.type("\r");
  return script;
}

[[noreturn]] void fail(const char* what, const ScreenModel& model) {
  std::fprintf(stderr, "invariant broken: %s (cursor at row %d, column %d)\n", what, model.row(),
               model.column());
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    std::fprintf(stderr, "%2d|%s|\n", row, model.row_text(row).c_str());
  }
  std::abort();
}

// While the editor waits for a key: the cursor on a text row within the 80 columns,
// row 25 the labels or blank, every attribute 7.
class CheckingDisplay : public Display {
 public:
  void present(const ScreenModel& model, CursorMark mark) override {
    if (!mark.visible) fail("the cursor mark hidden while the editor waits", model);
    if (model.row() < 1 || model.row() > ScreenModel::kTextRows || model.column() < 1 ||
        model.column() > ScreenModel::kColumns) {
      fail("editing cursor outside rows 1 to 24 and columns 1 to 80", model);
    }
    const std::string bottom = model.row_text(ScreenModel::kRows);
    if (bottom != std::string(ScreenModel::kColumns, ' ') &&
        bottom != ScreenOutput::key_label_row()) {
      fail("row 25 is neither the label row nor blank", model);
    }
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      for (const ScreenModel::Cell& cell : model.row_cells(row)) {
        if (cell.attribute != ScreenModel::kAttribute) fail("a cell's attribute is not 7", model);
      }
    }
  }
  void bell() override {}
};

struct Layout {
  std::string prompt;
  int rows_above = 0;
};

std::string marker(int row) {
  return "ROW " + std::to_string(row);
}

// A prompt that cannot be mistaken for a marker row.
std::string prompt_of(int length) {
  std::string prompt;
  for (int i = 0; i < length; ++i) prompt += static_cast<char>('a' + i % 26);
  return prompt;
}

void write_layout(Console& console, const Layout& layout) {
  for (int row = 1; row <= layout.rows_above; ++row)
    console.print_text(marker(row), Ending::new_line);
  console.print_text(layout.prompt, Ending::stay);
}

// The prompt's row now: the marker above it tells how far the text rows scrolled.
int prompt_row(const ScreenModel& model, const Layout& layout) {
  if (layout.rows_above == 0) return 1;
  const std::string wanted = marker(layout.rows_above);
  for (int row = 1; row <= ScreenModel::kTextRows; ++row) {
    std::string text = model.row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text == wanted) return row + 1;
  }
  fail("the row above the prompt scrolled away", model);
}

void check_line_on_screen(const ScreenModel& model, const Layout& layout, const std::string& line) {
  const int row = prompt_row(model, layout);
  if (model.row_text(row).substr(0, layout.prompt.size()) != layout.prompt) {
    fail("the prompt was overwritten", model);
  }
  const int length = static_cast<int>(layout.prompt.size());
  const int start = (length == ScreenModel::kColumns ? row * ScreenModel::kColumns
                                                     : (row - 1) * ScreenModel::kColumns + length);
  const int text_cells = ScreenModel::kTextRows * ScreenModel::kColumns;
  for (int cell = start; cell < text_cells; ++cell) {
    const int index = cell - start;
    const char wanted = index < static_cast<int>(line.size()) ? line[index] : ' ';
    const auto shown =
        model.cell(cell / ScreenModel::kColumns + 1, cell % ScreenModel::kColumns + 1).character;
    if (shown != static_cast<std::uint8_t>(wanted)) {
      fail(index < static_cast<int>(line.size()) ? "the line differs from what is shown"
                                                 : "characters left behind the line",
           model);
    }
  }
}

EditOutcome edit_on_screen(const Script& script, const Layout& layout) {
  ScriptedKeys keys(script, true);
  CheckingDisplay display;
  ScreenOutput screen(display);
  Console console(keys, screen);
  write_layout(console, layout);
  EditOutcome outcome = LineEditor(keys, screen).run();
  if (outcome.line.size() > kMaxLine) fail("line longer than 255 characters", screen.model());
  check_line_on_screen(screen.model(), layout, outcome.line);
  return outcome;
}

// The same keys from the keyboard, only the output redirected.
EditOutcome edit_on_stream(const Script& script, const Layout& layout) {
  ScriptedKeys keys(script, true);
  StringSink sink;
  StreamOutput output(sink);
  Console console(keys, output);
  write_layout(console, layout);
  const std::size_t written = sink.text.size();
  EditOutcome outcome = LineEditor(keys, output).run();
  if (sink.text.substr(written) != outcome.line) {
    std::fprintf(stderr, "redirected output does not end in the line, once\n");
    std::abort();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;
  const Layout layout{prompt_of(data[0] % (ScreenModel::kColumns + 1)),
                      data[1] % ScreenModel::kTextRows};
  const Script script = script_from(data + 2, size - 2);
  const EditOutcome shown = edit_on_screen(script, layout);
  const EditOutcome streamed = edit_on_stream(script, layout);
  if (shown.kind != streamed.kind || shown.line != streamed.line) {
    std::fprintf(stderr, "the outcome depends on the kind of output: %zu vs %zu characters\n",
                 shown.line.size(), streamed.line.size());
    std::abort();
  }
  return 0;
}
