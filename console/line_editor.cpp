// The line editor's key tables and the edits they make.
#include "console/line_editor.h"

#include <algorithm>
#include <array>

namespace quorbel {

// What a key makes the editor do. run handles enter_char, accept and brk itself; the others go to
// act.
enum class LineEditor::Action {
  nothing,
  enter_char,
  accept,
  backspace,
  del,
  left,
  right,
  home,
  end,
  word_left,
  word_right,
  erase_to_end,
  erase_line,
  tab,
  toggle_insert,
  toggle_labels,
  brk,
  beep,
};

namespace {

using Action = LineEditor::Action;

constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kGroupSize = 16;

struct Binding {
  Action action = Action::nothing;
  // run clears insert_ for such a key before acting on it.
  bool ends_insert = false;
};

struct CharRow {
  std::uint8_t code;
  Binding binding;
};

// Control characters with a meaning; every other code from 32 up is entered.
constexpr std::array kControlKeys{
    CharRow{1, {Action::enter_char, false}},  CharRow{2, {Action::word_left, true}},
    CharRow{3, {Action::brk, true}},          CharRow{4, {Action::enter_char, false}},
    CharRow{5, {Action::erase_to_end, true}}, CharRow{6, {Action::word_right, true}},
    CharRow{7, {Action::beep, false}},        CharRow{8, {Action::backspace, false}},
    CharRow{9, {Action::tab, false}},         CharRow{10, {Action::nothing, true}},
    CharRow{11, {Action::home, true}},        CharRow{12, {Action::beep, false}},
    CharRow{13, {Action::accept, true}},      CharRow{14, {Action::end, true}},
    CharRow{15, {Action::enter_char, false}}, CharRow{16, {Action::enter_char, false}},
    CharRow{17, {Action::enter_char, false}}, CharRow{18, {Action::toggle_insert, false}},
    CharRow{19, {Action::enter_char, false}}, CharRow{20, {Action::toggle_labels, false}},
    CharRow{21, {Action::erase_line, true}},  CharRow{22, {Action::enter_char, false}},
    CharRow{23, {Action::enter_char, false}}, CharRow{24, {Action::enter_char, false}},
    CharRow{25, {Action::enter_char, false}}, CharRow{26, {Action::enter_char, false}},
    CharRow{27, {Action::erase_line, true}},  CharRow{28, {Action::right, true}},
    CharRow{29, {Action::left, true}},        CharRow{30, {Action::beep, false}},
    CharRow{31, {Action::beep, false}},
};

struct ScanRange {
  std::uint8_t first;
  std::uint8_t last;
  Binding binding;
};

// Alt with the letters of one row of the keyboard.
constexpr ScanRange alt_letters_beep(const scan::LetterRow& row) {
  return {row.first_code, row.last_code(), {Action::beep, false}};
}

// binding_for takes the first range that holds the code, so where ranges overlap the earlier one
// wins.
constexpr std::array kScanKeys{
    ScanRange{scan::home, scan::home, {Action::home, true}},
    ScanRange{scan::end, scan::end, {Action::end, true}},
    ScanRange{scan::left, scan::left, {Action::left, true}},
    ScanRange{scan::right, scan::right, {Action::right, true}},
    ScanRange{scan::insert, scan::insert, {Action::toggle_insert, false}},
    ScanRange{scan::del, scan::del, {Action::del, false}},
    ScanRange{scan::ctrl_left, scan::ctrl_left, {Action::word_left, true}},
    ScanRange{scan::ctrl_right, scan::ctrl_right, {Action::word_right, true}},
    ScanRange{scan::ctrl_end, scan::ctrl_end, {Action::erase_to_end, true}},
    ScanRange{scan::f1, scan::f1 + 9, {Action::nothing, false}},
    ScanRange{scan::f11, scan::f12, {Action::nothing, false}},
    // Keys that only beep.
    ScanRange{scan::up, scan::up, {Action::beep, false}},
    ScanRange{scan::down, scan::down, {Action::beep, false}},
    ScanRange{scan::page_up, scan::page_up, {Action::beep, false}},
    ScanRange{scan::page_down, scan::page_down, {Action::beep, false}},
    ScanRange{scan::ctrl_home, scan::ctrl_home, {Action::beep, false}},
    ScanRange{scan::ctrl_page_down, scan::ctrl_page_down, {Action::beep, false}},
    ScanRange{scan::ctrl_page_up, scan::ctrl_page_up, {Action::beep, false}},
    ScanRange{scan::shift_tab, scan::shift_tab, {Action::beep, false}},
    ScanRange{scan::ctrl_print_screen, scan::ctrl_print_screen, {Action::beep, false}},
    ScanRange{scan::ctrl_2, scan::ctrl_2, {Action::beep, false}},
    alt_letters_beep(scan::kLetterRows[0]),
    alt_letters_beep(scan::kLetterRows[1]),
    alt_letters_beep(scan::kLetterRows[2]),
    ScanRange{scan::alt_1, scan::alt_1 + 9, {Action::beep, false}},
    ScanRange{scan::shift_f1, scan::alt_f1 + 9, {Action::beep, false}},
    ScanRange{scan::shift_f11, scan::alt_f11 + 1, {Action::beep, false}},
};

// Character codes from 32 up skip the table. A code without a row, such as character 0, gets the
// default binding: no action, and insert mode kept.
Binding binding_for(Key key) {
  if (const std::optional<std::uint8_t> code = key.char_code()) {
    if (*code >= 32) return {Action::enter_char, false};
    for (const CharRow& row : kControlKeys) {
      if (row.code == *code) return row.binding;
    }
    return {};
  }
  if (const std::optional<std::uint8_t> code = key.scan_code()) {
    for (const ScanRange& range : kScanKeys) {
      if (*code >= range.first && *code <= range.last) return range.binding;
    }
  }
  return {};
}

// ASCII letters and digits only: an underscore or a byte from 128 up separates words.
bool is_word_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Starts from whatever line_ and cursor_ already hold. Each exit passes through finish, which
// pairs begin_entry with end_entry and returns the text so far, after a break or end of input too.
EditOutcome LineEditor::run() {
  output_.begin_entry();
  for (;;) {
    const KeyEvent event = next_event();
    if (event.kind == KeyEvent::Kind::end_of_input) return finish(EditOutcome::Kind::end_of_input);
    if (event.kind == KeyEvent::Kind::brk) return finish(EditOutcome::Kind::brk);
    if (event.kind != KeyEvent::Kind::key) continue;
    const Binding binding = binding_for(event.key);
    if (binding.action == Action::enter_char) {
      enter(collect_group(event.key));
      continue;
    }
    // This comes before act, so toggle_insert must have ends_insert false: otherwise insert_ would
    // be cleared and then flipped on at each press.
    if (binding.ends_insert) insert_ = false;
    if (binding.action == Action::accept) return finish(EditOutcome::Kind::line);
    if (binding.action == Action::brk) return finish(EditOutcome::Kind::brk);
    act(binding.action);
  }
}

EditOutcome LineEditor::finish(EditOutcome::Kind kind) {
  output_.end_entry(line_);
  return {kind, line_};
}

// An event held back by collect_group goes first, without a present; the output is presented only
// when keys_ is about to be waited on.
KeyEvent LineEditor::next_event() {
  if (held_) {
    KeyEvent event = *held_;
    held_.reset();
    return event;
  }
  output_.present(CursorMark{true, insert_ ? CursorShape::block : CursorShape::underline});
  return keys_.wait();
}

// Characters that arrive while further keys wait are entered together.
std::string LineEditor::collect_group(Key first) {
  std::string group = first.text();
  // key_waiting is asked first so that a group does not wait for keys still to come. Reads go
  // straight to keys_, since next_event has already emptied held_ and would present between
  // characters.
  while (group.size() < kGroupSize && keys_.key_waiting()) {
    KeyEvent event = keys_.wait();
    if (event.kind == KeyEvent::Kind::key && binding_for(event.key).action == Action::enter_char) {
      group += event.key.text();
      continue;
    }
    // Whatever its kind, even a break or end of input, this event is already out of keys_ and
    // would be lost if not kept.
    held_ = event;
    break;
  }
  return group;
}

void LineEditor::enter(std::string_view text) {
  // Overwriting lengthens the line only past its end: with 10 characters, the cursor at 8 and 4 to
  // enter, the length becomes 12, against 14 when inserting.
  const std::size_t new_length =
      insert_ ? line_.size() + text.size() : std::max(line_.size(), cursor_ + text.size());
  // All or nothing: inserting a group of 6 into 250 characters would give 256, so it beeps and
  // line_ stays as it was.
  if (new_length > kMaxLine) {
    output_.bell();
    return;
  }
  const std::size_t old_length = line_.size();
  if (insert_) {
    line_.insert(cursor_, text);
  } else {
    // With 10 characters, the cursor at 8 and 4 to enter, 2 are replaced and 2 extend the line.
    // cursor_ must not exceed line_.size(), or the subtraction wraps round.
    line_.replace(cursor_, std::min(text.size(), line_.size() - cursor_), text);
  }
  const std::size_t first_changed = cursor_;
  cursor_ += text.size();
  show(first_changed, old_length);
}

// Leaves cursor_ alone, so the caller must set it to its final place first; show passes it on.
void LineEditor::erase(std::size_t from, std::size_t count) {
  const std::size_t old_length = line_.size();
  line_.erase(from, count);
  show(from, old_length);
}

void LineEditor::move_to(std::size_t index) {
  cursor_ = index;
  // A change that starts at the line's end with the length unchanged marks no text as altered,
  // only the cursor.
  show(line_.size(), line_.size());
}

void LineEditor::act(Action action) {
  switch (action) {
    case Action::backspace:
      if (cursor_ > 0) {
        --cursor_;
        erase(cursor_, 1);
      } else if (!line_.empty()) {
        erase(0, 1);
      }
      break;
    case Action::del:
      if (cursor_ < line_.size()) erase(cursor_, 1);
      break;
    case Action::left:
      if (cursor_ > 0) move_to(cursor_ - 1);
      break;
    case Action::right:
      if (cursor_ < line_.size()) {
        move_to(cursor_ + 1);
      } else {
        // At the end there is nothing to step over, so a space is added; at 255 characters enter
        // beeps instead.
        enter(" ");
      }
      break;
    case Action::home:
      move_to(0);
      break;
    case Action::end:
      move_to(line_.size());
      break;
    case Action::word_left:
      move_to(word_start_before(cursor_));
      break;
    case Action::word_right:
      move_to(next_word_start(cursor_));
      break;
    case Action::erase_to_end:
      erase(cursor_, line_.size() - cursor_);
      break;
    case Action::erase_line:
      cursor_ = 0;
      erase(0, line_.size());
      break;
    case Action::tab:
      // Fills up to the next multiple of 8: 5 spaces from 3, a full 8 from 8. With insert_ off
      // they overwrite what is there.
      enter(std::string(8 - cursor_ % 8, ' '));
      break;
    case Action::toggle_insert:
      insert_ = !insert_;
      break;
    case Action::toggle_labels:
      output_.toggle_key_labels();
      break;
    case Action::beep:
      output_.bell();
      break;
    default:
      break;
  }
}

// Skips separators, then the word, both leftwards: in "ab, cd" 6 gives 4, and 4 gives 0.
std::size_t LineEditor::word_start_before(std::size_t i) const {
  while (i > 0 && !is_word_char(line_[i - 1])) --i;
  while (i > 0 && is_word_char(line_[i - 1])) --i;
  return i;
}

// Leaves the current word first, then the separators: in "ab, cd" 0 gives 4, and 4 gives 6, the
// line's end.
std::size_t LineEditor::next_word_start(std::size_t i) const {
  while (i < line_.size() && is_word_char(line_[i])) ++i;
  while (i < line_.size() && !is_word_char(line_[i])) ++i;
  return i;
}

// Call after line_ and cursor_ are updated. old_length is passed since line_ alone no longer tells
// how far the former text reached.
void LineEditor::show(std::size_t first_changed, std::size_t old_length) {
  output_.show_entry(EntryChange{line_, first_changed, old_length, cursor_});
}

}  // namespace quorbel
