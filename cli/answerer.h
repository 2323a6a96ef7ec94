#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/frame/command.h"
#include "cli/options.h"

namespace quorbel::cli {

// Exit statuses, as Unix tools have them: a refused entry or a usage mistake is 2, an
// arithmetic fault or a failed stream 1; a table ends with the worst status of its lines.
inline constexpr int kAnswered = 0;
inline constexpr int kArithmeticFault = 1;
inline constexpr int kRefused = 2;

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
  // A note among the complaints that leaves the status as it is.
  void note(std::string text);
};

// Answers one set of entries after another with the same calculation and options.
class Answerer {
 public:
  Answerer(const Calculation& calculation, Options options, bool table);

  // What comes before the first answer: the CSV header.
  // `count`: the number of entries of the first set, 0 when none is known.
  void begin(Answers& out, std::size_t count = 0) const;

  // One set; `line_number` is 0 for the command line's own entries.
  void answer(std::span<const std::string_view> fields, std::size_t line_number, Answers& out);

  // The formula worked through with one set of entries, or none and the refusal in `out`.
  std::optional<std::string> work(std::span<const std::string_view> fields, Answers& out);

  // A table line that is refused before its entries are read (too long).
  void refuse_line(std::string_view reason, std::size_t line_number, Answers& out) const;

  // What comes after the last answer: a table's one note on the results that rounding
  // hid.
  void end(Answers& out) const;

 private:
  std::optional<std::string> read_entry(std::size_t i, std::string_view field);
  // Reads and computes one set into `results_`; false when it was refused or failed.
  bool compute(std::span<const std::string_view> fields, std::size_t line_number, Answers& out);
  std::string shown_in_metres() const;
  bool takes_count(std::size_t count) const;
  void refuse(std::size_t entry, std::span<const std::string_view> fields, std::string_view reason,
              std::size_t line_number, Answers& out) const;
  void refuse_count(std::span<const std::string_view> fields, std::size_t line_number,
                    Answers& out) const;
  void fail(std::span<const std::string_view> fields, std::string reason, int status,
            std::size_t line_number, Answers& out) const;
  void write_answer(std::span<const std::string_view> fields, Answers& out) const;
  void note_hidden_results(std::size_t line_number, Answers& out);
  void note_entries(std::span<const std::string_view> fields, std::size_t line_number,
                    Answers& out);

  const Calculation& calculation_;
  Options options_;
  bool table_;
  Settings settings_;
  std::vector<Entry> entries_;
  Results results_;
  // The table's lines whose results rounding hid, and the note on the first of them.
  std::size_t hidden_lines_ = 0;
  std::string first_hidden_;
  // The same for the calculation's notes on its entries.
  std::size_t noted_lines_ = 0;
  std::string first_noted_;
};

// "line 7: ", or nothing for the command line's own entries.
std::string line_prefix(std::size_t line_number);

}  // namespace quorbel::cli
