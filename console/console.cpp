/*
 * Puts the program's text, prompts and key requests through one output and one key source. Printed
 * items move to a new line whole when they don't fit, while a prompt loops through editing and
 * parsing until an entry is accepted. The ways out of the run, whether a normal end, a break or a
 * fatal error, throw ProgramEnd with the exit status, so code after such a call does not run. A
 * screen calls begin_screen before its prompts, because the segment and entry count set there form
 * the address in an input-past-end report.
 */
#include "console/console.h"

#include <cstdint>

#include "console/line_editor.h"
#include "numbers/error_text.h"
#include "numbers/number_entry.h"
#include "numbers/number_format.h"

namespace quorbel {

namespace {

constexpr std::string_view kModuleField = "QUORBEL ";  // the module name, 8 columns
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

// Four upper-case hex digits, by hand: printf would be the page's only use of it.
void append_hex4(std::string& text, std::uint16_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // Highest digit first, leading zeros kept: 0xE001 gives E, 0, 0, 1 at shifts 12, 8, 4 and 0.
  for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xFu];
}

std::string location_text(FaultSite site) {
  std::string text;
  append_hex4(text, site.segment);
  text += ':';
  append_hex4(text, site.offset);
  return text;
}

}  // namespace

std::string Console::blanks(int count) {
  return std::string(count > 0 ? count : 0, ' ');
}

void Console::clear_screen() {
  output_.clear();
}

void Console::print_text(std::string_view text, Ending ending) {
  const int column = output_.column();
  // At column 75 six columns are left, so seven characters go to a new line; at column 81 none
  // are. Text at column 1 is written where it stands, however long, since a line end would gain no
  // room.
  const int room = ScreenModel::kColumns - (column - 1);
  if (static_cast<int>(text.size()) > room && column != 1) output_.line_end();
  output_.write(text);
  if (ending == Ending::new_line) output_.line_end();
}

void Console::print_number(Single value, Ending ending) {
  print_text(format_number(value) + " ", ending);
}

Key Console::poll_key() {
  output_.present({});
  KeyEvent event = keys_.poll();
  switch (event.kind) {
    case KeyEvent::Kind::key:
      return event.key;
    case KeyEvent::Kind::end_of_input:
      throw ProgramEnd{0};
    default:
      // A break and an empty poll both give a default Key, so the caller must be ready to poll
      // again.
      return {};
  }
}

void Console::end_program() {
  throw ProgramEnd{0};
}

void Console::close() {
  output_.finish();
}

template <typename T, typename Parse>
T Console::prompt(std::string_view prompt_text, Parse parse) {
  // Counted once per prompt, outside the loop, so a redo keeps the same entry number.
  ++entries_;
  for (;;) {
    output_.write(prompt_text);
    output_.write("? ");
    const std::string line = edit_line();
    output_.line_end();
    auto result = parse(line);
    if (result.value) return *result.value;
    if (result.message != EntryMessage::none) {
      output_.line_end();
      output_.write(entry_message_text(result.message));
    }
    output_.line_end();
    output_.write("Redo from start");
    output_.line_end();
  }
}

Single Console::prompt_number(std::string_view prompt_text) {
  return prompt<Single>(prompt_text, parse_number_entry);
}

std::string Console::prompt_text(std::string_view prompt_text) {
  return prompt<std::string>(prompt_text, parse_text_entry);
}

std::string Console::edit_line() {
  EditOutcome outcome = LineEditor(keys_, output_).run();
  switch (outcome.kind) {
    case EditOutcome::Kind::brk:
      // Does not return: it ends in a throw, as does input_past_end below, so neither case falls
      // into the next.
      break_entry();
    case EditOutcome::Kind::end_of_input:
      input_past_end();
    case EditOutcome::Kind::line:
      break;
  }
  return std::move(outcome.line);
}

void Console::fatal_error(int error_number, FaultSite site) {
  output_.report_line_end();
  output_.write_report(error_text(error_number));
  output_.write_report(" in ");
  output_.write_report("module ");
  output_.write_report(kModuleField);
  output_.write_report(" at address ");
  output_.write_report(location_text(site));
  output_.report_line_end();
  // A failed run must not look like a successful one to the script that ran it.
  close_after_report(1);
}

void Console::close_after_report(int status) {
  if (interactive()) {
    output_.report_line_end();
    output_.write_report(kHitAnyKey);
    output_.present({});
    // The pause must come before the discard, or keys typed during it would dismiss the report
    // unread.
    keys_.pause(kReportPause);
    keys_.discard();
    wait_for_any_key(status);
    output_.report_line_end();
  }
  throw ProgramEnd{status};
}

void Console::wait_for_any_key(int status) {
  try {
    for (;;) {
      const KeyEvent event = keys_.wait();
      // A key or the end of the input ends the wait.
      if (event.kind != KeyEvent::Kind::brk) break;
    }
  } catch (const ProgramEnd&) {
    // Ended while the report waits (Ctrl-C at the window-size notice): the report's
    // status stands, so that a script still sees the failure.
    throw ProgramEnd{status};
  }
}

void Console::break_entry() {
  keys_.discard();
  output_.write_report("*Break*");
  close_after_report(0);
}

void Console::input_past_end() {
  // Entries are located apart from formulas: offset E000 plus the entry's number.
  fatal_error(kErrorInputPastEnd,
              FaultSite{segment_, static_cast<std::uint16_t>(0xE000 + entries_)});
}

void Console::begin_screen(std::uint16_t segment) {
  // With the count back at 0, the screen's first prompt is entry 1, reported at offset E001.
  segment_ = segment;
  entries_ = 0;
}

}  // namespace quorbel
