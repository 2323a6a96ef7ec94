#pragma once

#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen_model.h"

namespace quorbel {

// The console's output on a screen: the screen model, with its wrap and scrolling,
// shown through a Display. A line entry is shown as it changes.
class ScreenOutput : public Output {
 public:
  explicit ScreenOutput(Display& display) : display_(display) {}

  int column() const override { return model_.column(); }
  void write(std::string_view text) override;
  void line_end() override { model_.line_end(); }
  void clear() override;
  void write_report(std::string_view text) override;
  void report_line_end() override;

  void begin_entry() override;
  void show_entry(const EntryChange& change) override;
  void end_entry(std::string_view) override {}  // already shown
  void toggle_key_labels() override;
  void bell() override { display_.bell(); }

  void present(CursorMark mark) override { display_.present(model_, mark); }
  void finish() override { present({}); }

  bool is_terminal() const override { return true; }

  // The screen as shown.
  const ScreenModel& model() const { return model_; }
  bool labels_shown() const { return labels_shown_; }
  // The key-label row of row 25.
  static std::string key_label_row();

 private:
  struct Position {
    int row;
    int column;
  };
  Position position_of(std::size_t index) const;
  Position visible_position_of(std::size_t index);
  void draw_labels();
  // Blanks the cursor's row from the cursor on.
  void clear_rest_of_row();

  Display& display_;
  ScreenModel model_;
  bool labels_shown_ = false;
  bool report_on_row_ = false;  // the report wrote on the cursor's row
  // Where the entry's first character stands; moves up as the text rows scroll.
  int entry_row_ = 1;
  int entry_column_ = 1;
};

}  // namespace quorbel
