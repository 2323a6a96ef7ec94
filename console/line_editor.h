#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/key_codes.h"

namespace quorbel {

// How one line entry ended.
struct EditOutcome {
  enum class Kind { line, brk, end_of_input };
  Kind kind = Kind::line;
  // The accepted line; after a break or the end of the input, what was typed so far.
  std::string line;
};

// One line typed at the output's cursor: overwrite and insert, the editing keys,
// the typed-ahead groups, and the output kept in line with the entry (Ctrl-T
// switches its key-label row). One editor per line.
class LineEditor {
 public:
  LineEditor(KeySource& keys, Output& output) : keys_(keys), output_(output) {}

  // Reads keys until Enter, a break or the end of the input.
  EditOutcome run();

  enum class Action;  // what a key does to the line (the key tables of line_editor.cpp)

 private:
  KeyEvent next_event();
  std::string collect_group(Key first);
  void enter(std::string_view text);
  void erase(std::size_t from, std::size_t count);
  void move_to(std::size_t index);
  void act(Action action);
  std::size_t word_start_before(std::size_t i) const;
  std::size_t next_word_start(std::size_t i) const;
  void show(std::size_t first_changed, std::size_t old_length);
  EditOutcome finish(EditOutcome::Kind kind);

  KeySource& keys_;
  Output& output_;
  std::string line_;
  std::size_t cursor_ = 0;
  bool insert_ = false;
  std::optional<KeyEvent> held_;
};

}  // namespace quorbel
