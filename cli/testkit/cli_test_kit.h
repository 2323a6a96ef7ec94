#pragma once

// In-process runs of the command line for its tests (not part of the program).

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "console/backend.h"

namespace quorbel::cli::testing {

// A table's bytes, handed out at most `chunk` at a time, as a pipe may split them.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text, std::size_t chunk = 1 << 20)
      : text_(text), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string_view text_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

// Output into a string; with `marker`, into a shared one, each write marked with it, so
// that a test sees how standard output and standard error came one after the other.
class TextSink : public ByteSink {
 public:
  explicit TextSink(std::string& text, std::string_view marker = {})
      : text_(text), marker_(marker) {}
  void write(std::string_view bytes) override {
    if (bytes.empty()) return;
    text_.append(marker_).append(bytes);
  }
  void flush() override {}

 private:
  std::string& text_;
  std::string marker_;
};

// The parts joined (g++ 12 warns falsely about "literal" + std::string under -O2).
template <typename... Parts>
std::string cat(const Parts&... parts) {
  std::string text;
  (text.append(std::string_view(parts)), ...);
  return text;
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The program's own texts, short, so that a test can see where they come out.
inline constexpr ProgramTexts kTexts{.usage = "USAGE\n", .version = "VERSION\n"};

inline CliRun run_cli(std::vector<std::string_view> args, std::string_view input = {},
                      std::size_t chunk = 1 << 20) {
  CliRun run;
  TextSource in(input, chunk);
  TextSink out(run.out);
  TextSink err(run.err);
  run.status = run_command_line(args, kTexts, CliStreams{in, out, err});
  return run;
}

// The fields of each text line: label, value, unit.
inline std::vector<std::vector<std::string>> tab_fields(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    lines.push_back(fields);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The value field of every result line.
inline std::vector<std::string> values_of(const std::string& text) {
  std::vector<std::string> values;
  for (const auto& fields : tab_fields(text)) {
    if (fields.size() == 3) values.push_back(fields[1]);
  }
  return values;
}

// A --help with each wrapped line joined back onto its own, as the shells' completions
// read it: a continuation is a line end and eight blanks or more, read as one blank.
inline std::string unwrapped(std::string_view text) {
  std::string joined;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' && text.substr(at + 1, 8) == "        ") {
      at = text.find_first_not_of(' ', at + 1) - 1;
      joined += ' ';
    } else {
      joined += text[at];
    }
  }
  return joined;
}

}  // namespace quorbel::cli::testing
