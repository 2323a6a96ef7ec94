// Random input streams through the real program, both streams redirected: every run
// must end by itself at the end of its input, with status 0 or 1, and write only the
// program's texts and the accepted entries, with 13 10 line ends.
//
// A few hundred runs by default; QUORBEL_SOAK_RUNS=N asks for a long run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "tests/child_process.h"
#include "tests/scripted_run.h"

namespace quorbel::testing {
namespace {

constexpr int kDefaultRuns = 300;
constexpr std::uint32_t kSeed = 20240917;

int soak_runs() {
  const char* text = std::getenv("QUORBEL_SOAK_RUNS");
  if (text == nullptr || *text == '\0') return kDefaultRuns;
  return std::max(1, std::atoi(text));
}

// Random input, most of it of the kind that leads somewhere: menu keys, numbers and
// colours with their Enter, the try-again keys; the rest is noise of every byte.
class InputMaker {
 public:
  explicit InputMaker(std::uint32_t seed) : random_(seed) {}

  std::string make() {
    std::string input(1, static_cast<char>(below(256)));  // any key leaves the notice
    const int pieces = 4 + below(60);
    for (int i = 0; i < pieces; ++i) add_piece(input);
    return input;
  }

 private:
  using Piece = void (InputMaker::*)(std::string&);
  struct WeightedPiece {
    int weight;
    Piece add;
  };

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  char pick(std::string_view from) { return from[below(static_cast<int>(from.size()))]; }

  void add_piece(std::string& input) {
    static constexpr std::array kPieces{
        WeightedPiece{8, &InputMaker::menu_key},  WeightedPiece{3, &InputMaker::sub_menu_key},
        WeightedPiece{9, &InputMaker::number},    WeightedPiece{3, &InputMaker::colour},
        WeightedPiece{4, &InputMaker::try_again}, WeightedPiece{2, &InputMaker::line_end},
        WeightedPiece{2, &InputMaker::controls},  WeightedPiece{1, &InputMaker::high_bytes},
        WeightedPiece{2, &InputMaker::printable}, WeightedPiece{1, &InputMaker::long_line},
        WeightedPiece{1, &InputMaker::finish},
    };
    int total = 0;
    for (const WeightedPiece& piece : kPieces) total += piece.weight;
    int choice = below(total);
    for (const WeightedPiece& piece : kPieces) {
      if (choice < piece.weight) return (this->*piece.add)(input);
      choice -= piece.weight;
    }
  }

  void menu_key(std::string& input) { input += pick("123456789"); }
  void sub_menu_key(std::string& input) { input += pick("123mM"); }
  void try_again(std::string& input) { input += pick("nNmM"); }
  void line_end(std::string& input) { input += pick("\r\r\r\n"); }
  void finish(std::string& input) {
    if (below(4) == 0) input += pick("xX");  // rare: it ends the run early
  }

  void number(std::string& input) {
    static constexpr std::array<std::string_view, 14> kNumbers{
        "7.15",   "14.2", "0",     "-3",    "1E38", "3.4E38", "1E-40",
        "&H7FFF", "&O17", "12abc", "1 2 3", ".5",   "4700",   "100000000000"};
    if (below(3) == 0) {
      input += kNumbers[below(static_cast<int>(kNumbers.size()))];
    } else {
      const int digits = 1 + below(8);
      for (int i = 0; i < digits; ++i) input += pick("0123456789");
      if (below(3) == 0) input += std::string(".") + pick("0123456789");
      if (below(5) == 0) input += std::string("E") + pick("+-") + pick("0123456789");
    }
    input += '\r';
  }

  void colour(std::string& input) {
    static constexpr std::array<std::string_view, 12> kColours{"BLACK",  "BROWN", "RED",  "ORANGE",
                                                               "YELLOW", "GREEN", "BLUE", "VIOLET",
                                                               "GRAY",   "WHITE", "red",  "PINK"};
    const int count = below(3) == 0 ? 1 : 3;  // the colour screen asks for three bands
    for (int i = 0; i < count; ++i) {
      input += kColours[below(static_cast<int>(kColours.size()))];
      input += '\r';
    }
  }

  void controls(std::string& input) {
    const int count = 1 + below(4);
    for (int i = 0; i < count; ++i) input += static_cast<char>(below(4) == 0 ? 127 : below(32));
  }

  void high_bytes(std::string& input) {
    const int count = 1 + below(3);
    for (int i = 0; i < count; ++i) input += static_cast<char>(128 + below(128));
  }

  void printable(std::string& input) {
    const int count = 1 + below(20);
    for (int i = 0; i < count; ++i) input += static_cast<char>(32 + below(95));
  }

  void long_line(std::string& input) {
    const int count = 200 + below(400);
    for (int i = 0; i < count; ++i) input += static_cast<char>(below(3) == 0 ? below(256) : '7');
    if (below(2) == 0) input += '\r';
  }

  std::mt19937 random_;
};

// What is wrong with a redirected output, or empty when nothing is.
std::string output_fault(std::string_view output) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    const std::string where = " at byte " + std::to_string(i);
    if (c == '\x1b') return "an escape byte" + where;
    if (c == '\a') return "a bell byte" + where;
    if (c == '\n' && (i == 0 || output[i - 1] != '\r')) return "a line feed without 13" + where;
    if (c == '\r' && (i + 1 == output.size() || output[i + 1] != '\n')) {
      return "a 13 without a line feed" + where;
    }
  }
  return {};
}

// Writes a failing run's input where it can be fed to the program again by hand.
std::string keep_input(int run, std::string_view input) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quorbel-soak-" + std::to_string(run) + ".bin");
  std::ofstream(path, std::ios::binary) << input;
  return path.string();
}

// Texts that show that a run reached each screen's result or a report.
constexpr std::array<std::string_view, 16> kMilestones{
    "DIPOLE LEGS ARE:",
    "RG213",
    "THE CURRENT IS:",
    "THE VOLTAGE IS:",
    "THE RESISTANCE IS:",
    "THE POWER IS:",
    "THE EFFICIENCY IS:",
    "MAXIMUM HORIZONTAL DISTANCE IS:",
    "THE RESISTOR COLOR BANDS ARE:",
    "THE RESISTOR VALUE IS:",
    "THE INDUCTANCE IS:",
    "Redo from start",
    "Division by zero in module QUORBEL",
    "Overflow in module QUORBEL",
    "Input past end of file in module QUORBEL",
    "N - TRY AGAIN",
};

TEST(Soak, RandomInputStreamsEndCleanly) {
  const int runs = soak_runs();
  InputMaker maker(kSeed);
  std::set<std::string_view> reached;
  int failures = 0;
  for (int run = 0; run < runs && failures < 5; ++run) {
    const std::string input = maker.make();
    SCOPED_TRACE("run " + std::to_string(run) + ", input of " + std::to_string(input.size()) +
                 " bytes");
    const ProcessResult result = run_quorbel(input);
    const std::string fault = output_fault(result.output);
    const bool status_ok = result.status == 0 || result.status == 1;
    EXPECT_TRUE(status_ok) << "status " << result.status;
    EXPECT_EQ(fault, "");
    // The in-process run takes redirected input byte by byte too: the same bytes out.
    const RunResult in_process = run_redirected(input);
    const bool same = in_process.output == result.output && in_process.status == result.status;
    EXPECT_TRUE(same) << "the program's output differs from the in-process run's";
    if (!status_ok || !fault.empty() || !same) {
      ++failures;
      ADD_FAILURE() << "input kept for reproducing: " << keep_input(run, input);
    }
    for (std::string_view milestone : kMilestones) {
      if (result.output.find(milestone) != std::string::npos) reached.insert(milestone);
    }
  }
  // The input maker is meant to reach every screen; a soak that stays at the menu
  // proves little.
  if (runs >= kDefaultRuns) {
    for (std::string_view milestone : kMilestones) {
      EXPECT_TRUE(reached.count(milestone)) << "no run reached \"" << milestone << "\"";
    }
  }
}

}  // namespace
}  // namespace quorbel::testing
