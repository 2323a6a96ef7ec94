#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/key_codes.h"
#include "console/screen_model.h"
#include "numbers/single.h"
#include "numbers/wide.h"

namespace quorbel {

// How a written item ends: the cursor goes to the next line, or stays behind it.
enum class Ending { new_line, stay };

// The screens' contact with the user: text and numbers shown, keys and entries typed.
// Plain code over the seam of backend.h, so that tests drive it through a script; the
// output is a screen or a redirected stream (screen_output.h, stream_output.h). The
// command line answers without it.
class Console {
 public:
  Console(KeySource& keys, Output& output) : keys_(keys), output_(output) {}

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void clear_screen();
  void print_text(std::string_view text, Ending ending);
  void end_line() { print_text({}, Ending::new_line); }
  static std::string blanks(int count);
  void print_number(Single value, Ending ending);
  // Names the colour bands of the resistor whose result is being shown.
  void show_resistor(std::string_view first, std::string_view second, std::string_view multiplier) {
    output_.show_resistor(first, second, multiplier);
  }

  // The next key, or no key when none is waiting. Ends the program at the end of
  // redirected input.
  Key poll_key();
  [[noreturn]] void end_program();

  // One typed line, edited with the editing keys, starting at the cursor. A break
  // and the end of redirected input end the program with their reports.
  std::string edit_line();
  Single prompt_number(std::string_view prompt);
  std::string prompt_text(std::string_view prompt);

  // Writes the run-time error report and ends the program.
  [[noreturn]] void fatal_error(int error_number, FaultSite site);

  // Shows what is still unshown, with the cursor mark hidden, and ends the output.
  void close();

  // Names the screen now running, for the location in an error report.
  void begin_screen(std::uint16_t segment);

  // The short pause before a report on the terminal waits for a key.
  static constexpr std::chrono::milliseconds kReportPause{250};

 private:
  // Both the keyboard and the screen are the terminal (neither is redirected).
  bool interactive() const { return keys_.is_terminal() && output_.is_terminal(); }
  [[noreturn]] void close_after_report(int status);
  void wait_for_any_key(int status);
  [[noreturn]] void break_entry();
  [[noreturn]] void input_past_end();
  template <typename T, typename Parse>
  T prompt(std::string_view prompt, Parse parse);

  KeySource& keys_;
  Output& output_;
  std::uint16_t segment_ = 0;
  std::uint16_t entries_ = 0;  // entries read on the current screen
};

}  // namespace quorbel
