#include "console/screen_output.h"

#include <algorithm>
#include <cstdint>

namespace quorbel {

std::string ScreenOutput::key_label_row() {
  std::string row;
  for (int key = 1; key <= 10; ++key) {
    std::string label = std::to_string(key);
    label.resize(8, ' ');
    row += label;
  }
  return row;
}

void ScreenOutput::write(std::string_view text) {
  for (char c : text) model_.put(static_cast<std::uint8_t>(c));
}

void ScreenOutput::clear() {
  model_.clear();
  if (labels_shown_) draw_labels();
}

void ScreenOutput::write_report(std::string_view text) {
  for (char c : text) model_.put_whole_screen(static_cast<std::uint8_t>(c));
  // A report row is blank behind its text as soon as it shows, so that nothing there
  // (the key labels) reads as part of it while it waits for a key.
  clear_rest_of_row();
  report_on_row_ = true;
}

void ScreenOutput::clear_rest_of_row() {
  const int row = model_.row();
  const int kept = std::min(model_.column(), ScreenModel::kColumns + 1) - 1;
  model_.write_row(row, model_.row_text(row).substr(0, static_cast<std::size_t>(kept)));
}

void ScreenOutput::report_line_end() {
  if (report_on_row_) clear_rest_of_row();
  report_on_row_ = false;
  model_.line_end_whole_screen();
}

void ScreenOutput::draw_labels() {
  model_.write_row(ScreenModel::kRows, key_label_row());
}

void ScreenOutput::toggle_key_labels() {
  labels_shown_ = !labels_shown_;
  if (labels_shown_) {
    draw_labels();
  } else {
    model_.write_row(ScreenModel::kRows, {});
  }
}

void ScreenOutput::begin_entry() {
  if (model_.column() > ScreenModel::kColumns) model_.line_end();
  entry_row_ = model_.row();
  entry_column_ = model_.column();
}

ScreenOutput::Position ScreenOutput::position_of(std::size_t index) const {
  const int offset = entry_column_ - 1 + static_cast<int>(index);
  return {entry_row_ + offset / ScreenModel::kColumns, offset % ScreenModel::kColumns + 1};
}

// Scrolls the text rows until the cell of `index` lies on them.
ScreenOutput::Position ScreenOutput::visible_position_of(std::size_t index) {
  Position p = position_of(index);
  while (p.row > ScreenModel::kTextRows) {
    model_.scroll_text_rows();
    --entry_row_;
    --p.row;
  }
  return p;
}

// Rewrites the line from its first changed character, blanks what it lost at its
// end, and puts the cursor back at the cursor index.
void ScreenOutput::show_entry(const EntryChange& change) {
  const std::size_t end = std::max(change.line.size(), change.old_length);
  for (std::size_t i = change.first_changed; i < end; ++i) {
    const Position p = visible_position_of(i);
    model_.set_cursor(p.row, p.column);
    model_.put(i < change.line.size() ? static_cast<std::uint8_t>(change.line[i]) : ' ');
  }
  const Position cursor = visible_position_of(change.cursor);
  model_.set_cursor(cursor.row, cursor.column);
}

}  // namespace quorbel
