#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculations.h"

namespace quorbel::cli {

// Exit statuses, as Unix tools have them: a refused entry or a usage mistake is 2, an
// arithmetic fault 1; a table ends with the worst status of its lines.
inline constexpr int kAnswered = 0;
inline constexpr int kArithmeticFault = 1;
inline constexpr int kRefused = 2;

struct Options {
  bool json = false;
  bool metres = false;
  bool help = false;
};

// What sets of entries gave: the answers' bytes, and each complaint with the place in
// them where it belongs, so that answers worked out apart come out as if in one go.
struct Answers {
  struct Complaint {
    std::size_t at;
    std::string text;  // without "quorbel: " and the line end
  };
  std::string text;
  std::vector<Complaint> complaints;
  int worst = kAnswered;

  void clear();
  void complain(std::string text, int status);
};

// Answers one set of entries after another with the same calculation and options.
class Answerer {
 public:
  Answerer(const Calculation& calculation, Options options, bool table);

  // One set; `line_number` is 0 for the command line's own entries.
  void answer(std::span<const std::string_view> fields, std::size_t line_number, Answers& out);

 private:
  std::optional<std::string_view> read_entry(std::size_t i, std::string_view field);
  void refuse(std::size_t entry, std::string_view field, std::string_view reason,
              std::size_t line_number, Answers& out) const;
  void refuse_count(std::size_t given, std::size_t line_number, Answers& out) const;
  void write_answer(Answers& out) const;

  const Calculation& calculation_;
  Options options_;
  bool table_;
  std::vector<Entry> entries_;
  Results results_;
};

// "line 7: ", or nothing for the command line's own entries.
std::string line_prefix(std::size_t line_number);

// The entry names of a calculation, as its usage shows them: "DIAMETER LENGTH TURNS".
std::string argument_names(const Calculation& calculation);

}  // namespace quorbel::cli
