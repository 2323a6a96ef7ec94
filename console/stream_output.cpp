#include "console/stream_output.h"

#include <cstdint>

#include "console/cp437.h"

namespace quorbel {

void StreamOutput::write(std::string_view text) {
  line_end_shown_ = false;
  sink_.write(text);
  column_ += static_cast<int>(text.size());
}

void StreamOutput::line_end() {
  if (!line_end_shown_) sink_.write("\r\n");
  line_end_shown_ = false;
  column_ = 1;
}

void StreamOutput::begin_entry() {
  entry_column_ = column_;
  entry_.clear();
  echoed_.clear();
  shown_by_sender_ = false;
  typing_echoed_ = false;
}

void StreamOutput::end_entry(std::string_view line) {
  // A line typed by hand and ended with Ctrl-J was shown by the echo, not by its sender:
  // its line end is still to be written.
  if (shown_by_sender_ && !typing_echoed_) {
    line_end_shown_ = true;
  } else if (typist_.echo) {
    echo(line);
  } else {
    sink_.write(typed_text(line));
  }
  column_ = entry_column_ + static_cast<int>(line.size());
}

void StreamOutput::present(CursorMark mark) {
  // Only while an entry waits for its next key: keys that came together (a line from a
  // shell buffer) are not echoed one by one.
  if (typist_.echo && mark.visible) {
    echo(entry_);
    if (!entry_.empty()) typing_echoed_ = true;
  }
  if (typist_.at_terminal) sink_.flush();
}

void StreamOutput::echo(std::string_view line) {
  std::size_t same = 0;
  while (same < line.size() && same < echoed_.size() && line[same] == echoed_[same]) ++same;
  // A dumb terminal can go back a character and blank it, but not much more.
  for (std::size_t i = same; i < echoed_.size(); ++i) sink_.write("\b \b");
  sink_.write(typed_text(line.substr(same)));
  echoed_.assign(line);
}

std::string StreamOutput::typed_text(std::string_view line) const {
  if (!typist_.at_terminal) return std::string(line);
  // Typed characters are code page 437 codes; raw, 0x9B would be a C1 control.
  std::string text;
  for (const char c : line) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code >= 0x20 && code < 0x7F) {
      text += c;
    } else if (typist_.utf8) {
      text += cp437_utf8(code);
    } else if (const int byte = typist_.charset ? typist_.charset->byte_of_code(code) : -1;
               byte >= 0) {
      text += static_cast<char>(byte);
    } else {
      text += cp437_ascii(code);
    }
  }
  return text;
}

}  // namespace quorbel
