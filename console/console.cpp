#include "console/console.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "numbers/number_entry.h"
#include "numbers/number_format.h"

namespace quorbel {

namespace {

constexpr std::string_view kModuleField = "QUORBEL ";  // the module name, 8 columns
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

std::string_view error_message(int error_number) {
  switch (error_number) {
    case kErrorDivisionByZero:
      return "Division by zero";
    case kErrorInputPastEnd:
      return "Input past end of file";
    default:
      return "Overflow";
  }
}

std::string location_text(FaultSite site) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(site.segment),
                static_cast<unsigned>(site.offset));
  return text;
}

}  // namespace

Console::Console(KeySource& keys, Display& display) : keys_(keys), display_(&display) {}
Console::Console(KeySource& keys, ByteSink& sink) : keys_(keys), sink_(&sink) {}

bool Console::interactive() const { return keys_.is_terminal() && output_is_screen(); }

std::string Console::blanks(int count) { return std::string(count > 0 ? count : 0, ' '); }

std::string Console::key_label_row() {
  std::string row;
  for (int key = 1; key <= 10; ++key) {
    std::string label = std::to_string(key);
    label.resize(8, ' ');
    row += label;
  }
  return row;
}

void Console::clear_screen() {
  if (!output_is_screen()) return;
  model_.clear();
  if (labels_shown_) draw_labels();
}

int Console::output_column() const {
  return output_is_screen() ? model_.column() : stream_column_;
}

void Console::write_chars(std::string_view text) {
  if (!output_is_screen()) {
    sink_->write(text);
    stream_column_ += static_cast<int>(text.size());
    return;
  }
  for (char c : text) model_.put(static_cast<std::uint8_t>(c));
}

void Console::new_line() {
  if (!output_is_screen()) {
    sink_->write("\r\n");
    stream_column_ = 1;
    return;
  }
  model_.line_end();
}

void Console::print_text(std::string_view text, Ending ending) {
  const int room = ScreenModel::kColumns - (output_column() - 1);
  if (static_cast<int>(text.size()) > room && output_column() != 1) new_line();
  write_chars(text);
  if (ending == Ending::new_line) new_line();
}

void Console::print_number(Single value, Ending ending) {
  print_text(format_number(value) + " ", ending);
}

void Console::refresh(CursorMark mark) {
  if (output_is_screen()) {
    display_->present(model_, mark);
  } else if (keys_.is_terminal()) {
    sink_->flush();  // someone is typing: what they answer must be out first
  }
}

void Console::beep() {
  if (output_is_screen()) display_->bell();
}

KeyText Console::poll_key() {
  refresh();
  KeyEvent event = keys_.poll();
  switch (event.kind) {
    case KeyEvent::Kind::key:
      return event.key;
    case KeyEvent::Kind::end_of_input:
      throw ProgramEnd{0};
    default:
      return {};
  }
}

void Console::end_program() { throw ProgramEnd{0}; }

void Console::close() {
  refresh();
  if (sink_ != nullptr) sink_->flush();
}

void Console::draw_labels() { model_.write_row(ScreenModel::kRows, key_label_row()); }

void Console::toggle_labels() {
  labels_shown_ = !labels_shown_;
  if (labels_shown_) {
    draw_labels();
  } else {
    model_.write_row(ScreenModel::kRows, {});
  }
}

template <typename T, typename Parse>
T Console::prompt(std::string_view prompt_text, Parse parse) {
  ++entries_;
  for (;;) {
    write_chars(prompt_text);
    write_chars("? ");
    const std::string line = edit_line();
    new_line();
    auto result = parse(line);
    if (result.value) return *result.value;
    if (result.message != EntryMessage::none) {
      new_line();
      write_chars(entry_message_text(result.message));
    }
    new_line();
    write_chars("Redo from start");
    new_line();
  }
}

Single Console::prompt_number(std::string_view prompt_text) {
  return prompt<Single>(prompt_text, parse_number_entry);
}

std::string Console::prompt_text(std::string_view prompt_text) {
  return prompt<std::string>(prompt_text, parse_text_entry);
}

void Console::report_text(std::string_view text) {
  if (!output_is_screen()) {
    write_chars(text);
    return;
  }
  for (char c : text) model_.put_whole_screen(static_cast<std::uint8_t>(c));
}

void Console::report_line_end() {
  if (!output_is_screen()) {
    new_line();
    return;
  }
  model_.line_end_whole_screen();
}

void Console::fatal_error(int error_number, FaultSite site) {
  report_line_end();
  report_text(error_message(error_number));
  report_text(" in ");
  report_text("module ");
  report_text(kModuleField);
  report_text(" at address ");
  report_text(location_text(site));
  report_line_end();
  // A failed run must not look like a successful one to the script that ran it.
  close_after_report(1);
}

void Console::close_after_report(int status) {
  if (interactive()) {
    report_line_end();
    report_text(kHitAnyKey);
    refresh();
    std::this_thread::sleep_for(report_pause_);
    keys_.discard();
    for (;;) {
      const KeyEvent event = keys_.wait();
      if (event.kind != KeyEvent::Kind::brk) break;
    }
    report_line_end();
  }
  throw ProgramEnd{status};
}

void Console::break_entry() {
  keys_.discard();
  report_text("*Break*");
  close_after_report(0);
}

void Console::input_past_end(std::string_view partial_line) {
  // Redirected output shows the entry only once it is accepted; show what came.
  if (!output_is_screen()) write_chars(partial_line);
  // Entries are located apart from formulas: offset E000 plus the entry's number.
  fatal_error(kErrorInputPastEnd, FaultSite{segment_, static_cast<std::uint16_t>(0xE000 + entries_)});
}

void Console::begin_screen(std::uint16_t segment) {
  segment_ = segment;
  entries_ = 0;
}

}  // namespace quorbel
