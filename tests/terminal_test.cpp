// The real program on a real terminal: a tmux pane of 80 x 25 (or of the size a test
// needs). Whatever ends the
// program (a key, a signal, the terminal going away), the terminal's modes and cursor
// must be as they were before it started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/goldens.h"
#include "tests/tmux_session.h"

namespace quorbel::testing {
namespace {

using std::chrono::milliseconds;

// How the pane runs the program.
struct Launch {
  bool job_control = false;  // a shell that stops and continues jobs (set -m)
  std::string wrapper;       // a command the program runs under, e.g. "setsid"
  std::string setup;         // shell commands run first, e.g. to write an input file
  std::string redirections;  // e.g. "< keys"
  std::string piped_from;    // a command whose output is the program's input
  std::string after;         // shell commands run once the program has ended
  int columns = 80;          // the pane's size
  int rows = 25;
};

Launch job_control_shell() {
  Launch launch;
  launch.job_control = true;
  return launch;
}

Launch run_under(std::string wrapper) {
  Launch launch;
  launch.wrapper = std::move(wrapper);
  return launch;
}

Launch redirected(std::string setup, std::string redirections) {
  Launch launch;
  launch.setup = std::move(setup);
  launch.redirections = std::move(redirections);
  return launch;
}

// The pane's script: the terminal's modes before and after the program, its pid (a
// small sh notes its own pid and then becomes the program) and its exit status.
// A job-control shell that sees the program stop waits for the test's word to take
// it back into the foreground, as a user's `fg` would.
std::string pane_script(const Launch& launch) {
  std::string script =
      "ulimit -c 0\n"  // crash signals leave no core file behind
      "export TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8\n";
  if (launch.job_control) script += "set -m\n";
  script += launch.setup + "\n";
  script += "stty -a > before\n";
  if (!launch.piped_from.empty()) script += launch.piped_from + " | ";
  script += "sh -c 'echo $$ > pid.part && mv pid.part pid && exec \"$@\"' sh " + launch.wrapper +
            " " + shell_quote(QUORBEL_BINARY) + " " + launch.redirections + "\n";
  script += "status=$?\n";
  script += launch.after + "\n";
  if (launch.job_control) {
    script +=
        // 128 + SIGTSTP or 128 + SIGSTOP: stopped
        "while [ \"$status\" = " + std::to_string(128 + SIGTSTP) +
        " ] || [ \"$status\" = " + std::to_string(128 + SIGSTOP) +
        " ]; do\n"
        "  echo '[1]+  Stopped'\n"  // as an interactive shell tells the user
        "  stty -a > stopped.part && mv stopped.part stopped\n"
        "  while [ ! -e resume ]; do sleep 0.02; done\n"
        "  rm -f resume stopped\n"
        "  fg > /dev/null\n"
        "  status=$?\n"
        "done\n";
  }
  script +=
      "echo $status > status.part && mv status.part status\n"
      "stty -a > after.part && mv after.part after\n"
      "exec sleep 600\n";
  return script;
}

constexpr int kPromptRow = 6;
const std::string kPrompt = "ENTER THE FREQUENCY?";
constexpr const char* kHitAnyKey = "Hit any key to return to system";

// Where the program is when something happens to it.
enum class Stage {
  menu,         // polling for a key at the main menu
  prompt,       // waiting in a line entry
  report,       // the error report's wait for a key (after a Ctrl-C)
  size_notice,  // a window too small for the screen
};

std::string at_column(int column, const char* text) {
  return std::string(column - 1, ' ') + text;
}

// The terminal's rows end without blanks; the golden's rows have none at their end.
void expect_menu(const std::vector<std::string>& rows) {
  const int last = main_menu_last_row();
  for (int row = 1; row <= last; ++row) {
    EXPECT_EQ(rows[row - 1], kMainMenuRows[row - 1]) << "menu row " << row;
  }
  for (int row : {last + 1, last + 2, 24, 25}) EXPECT_EQ(rows[row - 1], "") << "row " << row;
}

// What a shell command writes on its standard output.
std::string output_of(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char bytes[4096];
    while (const std::size_t n = std::fread(bytes, 1, sizeof bytes, pipe)) text.append(bytes, n);
    ::pclose(pipe);
  }
  return text;
}

std::string modes_of(TmuxSession& session) {
  return output_of("LC_ALL=C.UTF-8 stty -a -F " + shell_quote(session.format("#{pane_tty}")) +
                   " 2>&1");
}

// `stty -a` without the window's size, which is the user's to change.
std::string without_size(const std::string& modes) {
  std::string rest = modes;
  const std::size_t rows = rest.find("rows ");
  const std::size_t end =
      rows == std::string::npos ? rows : rest.find("; ", rest.find("columns ", rows));
  if (end != std::string::npos) rest.erase(rows, end + 2 - rows);
  return rest;
}

bool raw_mode(const std::string& modes) {
  return modes.find("-icanon") != std::string::npos && modes.find("-echo ") != std::string::npos;
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string reason = TmuxSession::unavailable_reason();
    if (!reason.empty()) GTEST_SKIP() << reason;
  }

  // The program started in a fresh pane.
  void start(const Launch& launch = {}) {
    ASSERT_NO_FATAL_FAILURE(open_pane(launch));
    ASSERT_NO_FATAL_FAILURE(wait_for_program());
  }

  void open_pane(const Launch& launch) {
    session_ = std::make_unique<TmuxSession>(pane_script(launch), launch.columns, launch.rows);
    ASSERT_TRUE(session_->started()) << "tmux could not start a session";
  }

  // The program started after `setup`, with all it writes copied to the file "raw".
  void start_copying_output(const std::string& setup) {
    ASSERT_NO_FATAL_FAILURE(
        open_pane(redirected(setup + "\nwhile [ ! -e go ]; do sleep 0.02; done", "")));
    session_->copy_output_to("raw");
    std::ofstream(session_->path("go")).put('\n');
    ASSERT_NO_FATAL_FAILURE(wait_for_program());
  }

  void wait_for_program() {
    ASSERT_TRUE(session_->wait_for_file("pid"));
    pid_ = std::stoi(session_->read_file("pid").value_or("0"));
    ASSERT_GT(pid_, 0);
  }

  void start_at_notice(const Launch& launch = {}) {
    ASSERT_NO_FATAL_FAILURE(start(launch));
    ASSERT_TRUE(session_->wait_for_row(20, kNoticeEnd)) << screen();
  }

  void start_at_menu(const Launch& launch = {}) {
    ASSERT_NO_FATAL_FAILURE(start_at_notice(launch));
    session_->send_text("k");
    ASSERT_TRUE(session_->wait_for_row(main_menu_last_row(), kMainMenuRows.back())) << screen();
  }

  // At the antenna screen's frequency prompt, the cursor behind "? ".
  void start_at_prompt(const Launch& launch = {}) {
    ASSERT_NO_FATAL_FAILURE(start_at_menu(launch));
    session_->send_text("1");
    ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
    ASSERT_TRUE(wait_for_cursor(21, kPromptRow - 1));
  }

  void start_at(Stage stage, const Launch& launch = {}) {
    if (stage == Stage::size_notice) {
      Launch small = launch;
      small.columns = 60;
      small.rows = 20;
      ASSERT_NO_FATAL_FAILURE(start(small));
      ASSERT_TRUE(session_->wait_for_text("needs a window of at least")) << screen();
      return;
    }
    if (stage == Stage::menu) {
      ASSERT_NO_FATAL_FAILURE(start_at_menu(launch));
      return;
    }
    ASSERT_NO_FATAL_FAILURE(start_at_prompt(launch));
    if (stage == Stage::report) {
      session_->send_keys({"C-c"});
      ASSERT_TRUE(session_->wait_for_row(kPromptRow + 1, kHitAnyKey)) << screen();
    }
  }

  // Polls `condition` until it holds, for as long as the session waits for a text.
  template <typename Condition>
  static bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + TmuxSession::kWait;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(milliseconds(20));
    }
    return true;
  }

  bool wait_for_raw_mode() {
    return eventually([&] { return raw_mode(modes_of(*session_)); });
  }

  bool wait_for_cursor_flag(bool visible) {
    return eventually([&] { return session_->cursor_visible() == visible; });
  }

  bool wait_for_cursor(int x, int y) {
    const std::string wanted = std::to_string(x) + "," + std::to_string(y);
    return eventually([&] { return session_->format("#{cursor_x},#{cursor_y}") == wanted; });
  }

  // The report drops keys typed during its short pause, so the key is sent again
  // until the program takes it.
  void press_until_ended(const char* key) {
    for (int i = 0; i < 20; ++i) {
      session_->send_text(key);
      if (session_->wait_for_file("status", milliseconds(250))) return;
    }
  }

  std::string screen() {
    std::string text = "\n";
    for (const std::string& row : session_->rows()) text += "|" + row + "\n";
    return text;
  }

  // The program has ended with `status`, leaving the terminal as it found it.
  void expect_ended_and_restored(int status) {
    ASSERT_TRUE(session_->wait_for_file("after")) << "the program did not end" << screen();
    EXPECT_EQ(session_->read_file("status").value_or(""), std::to_string(status) + "\n");
    const std::optional<std::string> before = session_->read_file("before");
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(without_size(session_->read_file("after").value_or("")), without_size(*before))
        << "the terminal's modes changed";
    EXPECT_TRUE(session_->cursor_visible()) << "the cursor is left hidden";
  }

  std::unique_ptr<TmuxSession> session_;
  int pid_ = 0;
};

TEST_F(Terminal, NoticeAsLaidOutThenAnyKeyShowsTheMenu) {
  ASSERT_NO_FATAL_FAILURE(start_at_notice());
  EXPECT_EQ(session_->rows(), kNoticeRows);
  EXPECT_FALSE(session_->cursor_visible());
  EXPECT_EQ(session_->format("#{alternate_on}"), "0") << "the program must use the normal screen";
  EXPECT_TRUE(raw_mode(modes_of(*session_)));

  session_->send_keys({"F1"});
  ASSERT_TRUE(session_->wait_for_row(main_menu_last_row(), kMainMenuRows.back())) << screen();
  expect_menu(session_->rows());
  EXPECT_FALSE(session_->cursor_visible());
}

TEST_F(Terminal, XEndsWithTheMenuOnScreen) {
  for (const char* key : {"X", "x"}) {
    SCOPED_TRACE(key);
    ASSERT_NO_FATAL_FAILURE(start_at_menu());
    session_->send_text(key);
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
    expect_menu(session_->rows());
  }
}

struct EditCase {
  const char* name;
  std::vector<std::string> keys;  // after the prompt, by tmux key names
  const char* entry;              // the line shown after the prompt
  int cursor;                     // the editing cursor's index in the line
};

TEST_F(Terminal, TypingAndEditingALine) {
  const EditCase cases[] = {
      {"Home, then overwrite", {"1234", "Home", "9"}, "9234", 1},
      {"Home, Ins, then insert", {"1234", "Home", "IC", "9"}, "91234", 1},
      {"Backspace", {"1234", "BSpace"}, "123", 3},
      {"Left twice, then Del", {"1234", "Left", "Left", "DC"}, "124", 2},
      {"End after Home", {"1234", "Home", "End", "5"}, "12345", 5},
      {"Ctrl-U empties the line", {"1234", "C-u", "7"}, "7", 1},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_at_prompt());
    EXPECT_TRUE(session_->cursor_visible()) << "the cursor shows during a line entry";
    session_->send_keys(c.keys);
    EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " " + c.entry)) << screen();
    EXPECT_TRUE(wait_for_cursor(21 + c.cursor, kPromptRow - 1));
  }
}

TEST_F(Terminal, TypedControlAndHighBytesShowAsTheirGlyphs) {
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  // Ctrl-A, Ctrl-D, Ctrl-O, Ctrl-P, and UTF-8 for e acute: no byte reaches the terminal raw.
  session_->send_bytes("\x01\x04\x0f\x10");
  session_->send_text("\xc3\xa9");
  EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " \u263a\u2666\u263c\u25ba\u00e9"))
      << screen();
  EXPECT_EQ(session_->rows()[0], "                        ARVENDO's QUORBEL");
}

TEST_F(Terminal, CtrlTShowsAndHidesTheLabelRow) {
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  session_->send_keys({"C-t"});
  EXPECT_TRUE(session_->wait_for_row(
      25, "1       2       3       4       5       6       7       8       9       10"))
      << screen();
  EXPECT_TRUE(session_->cursor_visible());
  session_->send_keys({"C-t", "5"});
  EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " 5")) << screen();
  EXPECT_EQ(session_->rows()[24], "");
}

// Wrong entries under the label row: the text rows scroll up, row 25 stays as it is.
TEST_F(Terminal, TextRowsScrollUpUnderTheLabelRow) {
  const std::string labels =
      "1       2       3       4       5       6       7       8       9       10";
  constexpr int kWrongEntries = 10;
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  session_->send_keys({"C-t"});
  ASSERT_TRUE(session_->wait_for_row(25, labels)) << screen();
  std::vector<std::string> keys;
  for (int i = 0; i < kWrongEntries; ++i)
    keys.insert(keys.end(), {"x" + std::to_string(i), "Enter"});
  session_->send_keys(keys);
  // From the prompt's row on, each wrong entry leaves its line, a blank one and the
  // complaint, and the prompt comes again below them.
  const auto screen_row = [&](int row) -> std::string {
    const int entry = (row - kPromptRow) / 3;
    switch ((row - kPromptRow) % 3) {
      case 0:
        return entry < kWrongEntries ? kPrompt + " x" + std::to_string(entry) : kPrompt;
      case 1:
        return "";
      default:
        return "Redo from start";
    }
  };
  const int last_row = kPromptRow + 3 * kWrongEntries;
  std::vector<std::string> wanted;
  for (int row = last_row - 23; row <= last_row; ++row) wanted.push_back(screen_row(row));
  wanted.push_back(labels);
  EXPECT_TRUE(session_->wait_for_screen([&](const std::vector<std::string>& rows) {
    return rows == wanted;
  })) << screen();
  EXPECT_TRUE(wait_for_cursor(21, 23)) << "the cursor is not behind the prompt";
  session_->send_keys({"C-t"});
  wanted.back() = "";
  EXPECT_TRUE(session_->wait_for_screen([&](const std::vector<std::string>& rows) {
    return rows == wanted;
  })) << screen();
}

TEST_F(Terminal, CtrlCAtAPromptBreaksOff) {
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  session_->send_keys({"12", "C-c"});
  EXPECT_TRUE(session_->wait_for_row(kPromptRow + 1, kHitAnyKey)) << screen();
  EXPECT_EQ(session_->rows()[kPromptRow - 1], kPrompt + " 12*Break*");
  EXPECT_FALSE(session_->wait_for_file("status", milliseconds(300))) << "ended before a key";
  press_until_ended("z");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

TEST_F(Terminal, RightArrowAtTheTryAgainStepIsNotM) {
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  session_->send_keys({"7.15", "Enter"});
  ASSERT_TRUE(session_->wait_for_text("M - MAIN MENU")) << screen();
  // The Right arrow's key text is 0 and the scan code 77, the code of "M".
  session_->send_keys({"Right", "n"});
  EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
  EXPECT_TRUE(session_->wait_for_row(3, "0 for MAIN MENU")) << screen();
}

// A paste of 300 characters: the line keeps at most 255 of them and the program
// goes on with the user.
TEST_F(Terminal, PasteOfThreeHundredCharacters) {
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  session_->send_text(std::string(300, '1'));
  // Keys act in order: once Ctrl-T has shown the labels, the paste is all taken.
  session_->send_keys({"C-t"});
  ASSERT_TRUE(session_->wait_for_row(
      25, "1       2       3       4       5       6       7       8       9       10"))
      << screen();
  const std::vector<std::string> rows = session_->rows();
  std::string entry = rows[kPromptRow - 1].substr(kPrompt.size() + 1);
  for (int row = kPromptRow + 1; row <= kPromptRow + 3; ++row) entry += rows[row - 1];
  EXPECT_LE(entry.size(), 255u);
  EXPECT_GE(entry.size(), 240u) << "whole groups were lost";
  EXPECT_EQ(entry.find_first_not_of('1'), std::string::npos) << entry;
  session_->send_keys({"C-u", "7.15", "Enter"});
  EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ")) << screen();
}

// CPU seconds used by a process so far.
double cpu_seconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stol(field);  // utime and stime
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Random bytes typed at the program, escape sequences and all: whatever they make
// it do, it never crashes or spins, and the terminal comes back as it was.
TEST_F(Terminal, RandomKeystrokesNeverBreakTheTerminal) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_NO_FATAL_FAILURE(start_at_menu());
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int burst = 0; burst < 20; ++burst) {
      std::string bytes;
      while (bytes.size() < 64) {
        const char c = static_cast<char>(byte(engine));
        const bool ends = c == 'x' || c == 'X' || c == '\x03';  // X, Ctrl-C
        if (ends && byte(engine) < 230) continue;               // ending early is dull
        if (byte(engine) < 24) bytes += engine() % 2 ? "\x1b[" : "\x1bO";
        bytes += c;
      }
      session_->send_bytes(bytes);
      if (session_->wait_for_file("status", milliseconds(20))) break;
    }
    EXPECT_LT(cpu_seconds(pid_), 2.0) << "the program spins";
    if (!session_->wait_for_file("status", milliseconds(300))) ::kill(pid_, SIGTERM);
    ASSERT_TRUE(session_->wait_for_file("after")) << screen();
    const std::string status = session_->read_file("status").value_or("");
    EXPECT_TRUE(status == "0\n" || status == "1\n" || status == "143\n") << status;
    EXPECT_EQ(session_->read_file("after"), session_->read_file("before"));
    EXPECT_TRUE(session_->cursor_visible());
  }
}

struct SignalCase {
  const char* name;
  int signal;
  Stage stage;
};

TEST_F(Terminal, EndingSignalsPutTheTerminalBack) {
  const SignalCase cases[] = {
      {"SIGTERM at the menu", SIGTERM, Stage::menu},
      {"SIGTERM at a prompt", SIGTERM, Stage::prompt},
      {"SIGTERM at the report", SIGTERM, Stage::report},
      {"SIGHUP at the menu", SIGHUP, Stage::menu},
      {"SIGHUP at a prompt", SIGHUP, Stage::prompt},
      {"SIGQUIT at a prompt", SIGQUIT, Stage::prompt},
      {"SIGSEGV at the menu", SIGSEGV, Stage::menu},
      {"SIGSEGV at a prompt", SIGSEGV, Stage::prompt},
      {"SIGABRT at a prompt", SIGABRT, Stage::prompt},
      // The signals whose default ending no program asks for but anyone may send.
      {"SIGUSR1 at a prompt", SIGUSR1, Stage::prompt},
      {"SIGUSR2 at a prompt", SIGUSR2, Stage::prompt},
      {"SIGALRM at a prompt", SIGALRM, Stage::prompt},
      {"SIGVTALRM at a prompt", SIGVTALRM, Stage::prompt},
      {"SIGPROF at a prompt", SIGPROF, Stage::prompt},
      {"SIGXCPU at a prompt", SIGXCPU, Stage::prompt},
      {"SIGXFSZ at a prompt", SIGXFSZ, Stage::prompt},
      {"SIGPWR at a prompt", SIGPWR, Stage::prompt},
      {"SIGUSR1 at the menu", SIGUSR1, Stage::menu},
      {"SIGALRM at the size notice", SIGALRM, Stage::size_notice},
      {"the first real-time signal at a prompt", SIGRTMIN, Stage::prompt},
      {"the last real-time signal at a prompt", SIGRTMAX, Stage::prompt},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_at(c.stage));
    ASSERT_EQ(::kill(pid_, c.signal), 0);
    // The shell reports a death by a signal as 128 + its number.
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(128 + c.signal));
  }
}

TEST_F(Terminal, SigintFromOutsideIsIgnoredAtTheMenuAndBreaksAnEntry) {
  ASSERT_NO_FATAL_FAILURE(start_at_menu());
  ASSERT_EQ(::kill(pid_, SIGINT), 0);
  EXPECT_FALSE(session_->wait_for_file("status", milliseconds(300))) << "SIGINT ended the menu";
  session_->send_text("1");
  ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
  session_->send_text("12");
  ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " 12")) << screen();
  ASSERT_EQ(::kill(pid_, SIGINT), 0);
  EXPECT_TRUE(session_->wait_for_row(kPromptRow + 1, kHitAnyKey)) << screen();
  EXPECT_EQ(session_->rows()[kPromptRow - 1], kPrompt + " 12*Break*");
  EXPECT_FALSE(session_->wait_for_file("status", milliseconds(300))) << "ended before a key";
  press_until_ended("z");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// A storm of the signals the program only takes note of (a resize, a continue, a
// SIGINT at the menu) neither ends it nor loses it a key.
TEST_F(Terminal, SignalStormLeavesTheProgramWorking) {
  ASSERT_NO_FATAL_FAILURE(start_at_menu());
  for (int i = 0; i < 300; ++i) {
    const int signal = i % 10 == 0 ? SIGINT : i % 7 == 0 ? SIGCONT : SIGWINCH;
    ASSERT_EQ(::kill(pid_, signal), 0);
  }
  session_->send_text("1");
  ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(::kill(pid_, i % 3 ? SIGWINCH : SIGCONT), 0);
  session_->send_keys({"7.15", "Enter"});
  EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ")) << screen();
  EXPECT_LT(cpu_seconds(pid_), 2.0);
  session_->send_text("m");
  ASSERT_TRUE(session_->wait_for_row(main_menu_last_row(), kMainMenuRows.back())) << screen();
  session_->send_text("x");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// Stopped from outside under a job-control shell: while stopped, the terminal is the
// user's (the shell writes on it); after `fg` the program is back in raw mode and
// draws its screen again at once, without waiting for a key.
TEST_F(Terminal, StopAndContinueUnderAJobControlShell) {
  struct Case {
    const char* name;
    int signal;  // SIGSTOP cannot be caught: the terminal stays as it is while stopped
    bool at_prompt;
    int row;  // a row of the screen that must come back
    std::string text;
  };
  const Case cases[] = {
      {"stopped at the menu", SIGTSTP, false, main_menu_last_row(), kMainMenuRows.back()},
      {"stopped at a prompt", SIGTSTP, true, kPromptRow, kPrompt + " 12"},
      {"SIGSTOP at a prompt", SIGSTOP, true, kPromptRow, kPrompt + " 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.at_prompt) {
      ASSERT_NO_FATAL_FAILURE(start_at_prompt(job_control_shell()));
      session_->send_text("12");
    } else {
      ASSERT_NO_FATAL_FAILURE(start_at_menu(job_control_shell()));
    }
    ASSERT_TRUE(session_->wait_for_row(c.row, c.text)) << screen();
    ASSERT_EQ(::kill(pid_, c.signal), 0);
    ASSERT_TRUE(session_->wait_for_file("stopped")) << "the program did not stop";
    if (c.signal == SIGTSTP) {
      EXPECT_EQ(session_->read_file("stopped"), session_->read_file("before"));
      EXPECT_TRUE(session_->cursor_visible());
    }
    ASSERT_TRUE(session_->wait_for_text("Stopped")) << screen();

    std::FILE* resume = std::fopen(session_->path("resume").c_str(), "w");
    ASSERT_NE(resume, nullptr);
    std::fclose(resume);
    ASSERT_TRUE(wait_for_raw_mode()) << "not back in raw mode after fg";
    const bool redrawn = session_->wait_for_screen([&](const std::vector<std::string>& rows) {
      for (const std::string& row : rows) {
        if (row.find("Stopped") != std::string::npos) return false;
      }
      return rows[c.row - 1] == c.text;
    });
    EXPECT_TRUE(redrawn) << "the screen was not drawn again after fg" << screen();
    EXPECT_TRUE(wait_for_cursor_flag(c.at_prompt)) << "the cursor shows only in a line entry";

    if (c.at_prompt) {
      session_->send_keys({"Enter"});
      EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  12  MHZ")) << screen();
      session_->send_text("m");
      ASSERT_TRUE(session_->wait_for_row(main_menu_last_row(), kMainMenuRows.back())) << screen();
    }
    session_->send_text("x");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  }
}

// Without job control the kernel does not stop the program (its process group has
// no shell to continue it): it must carry on in raw mode, not spin or go cooked.
TEST_F(Terminal, StopThatCannotHappenLeavesTheProgramWorking) {
  ASSERT_NO_FATAL_FAILURE(start_at_menu());
  ASSERT_EQ(::kill(pid_, SIGTSTP), 0);
  std::this_thread::sleep_for(milliseconds(200));
  ASSERT_TRUE(raw_mode(modes_of(*session_))) << "the terminal was left in cooked mode";
  session_->send_text("1");
  EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
  session_->send_keys({"C-c"});
  EXPECT_TRUE(session_->wait_for_text(kHitAnyKey)) << screen();
  press_until_ended("z");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

struct ClosingCase {
  const char* name;
  const char* wrapper;  // setsid: no SIGHUP comes, only the failing reads
  Stage stage;
};

TEST_F(Terminal, TerminalClosingEndsTheProgramAtOnce) {
  const ClosingCase cases[] = {
      {"at the menu", "", Stage::menu},
      {"at a prompt", "", Stage::prompt},
      {"at the menu, no SIGHUP", "setsid", Stage::menu},
      {"at a prompt, no SIGHUP", "setsid", Stage::prompt},
      {"at the report, no SIGHUP", "setsid", Stage::report},
      {"at the size notice, no SIGHUP", "setsid", Stage::size_notice},
  };
  for (const ClosingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_at(c.stage, run_under(c.wrapper)));
    ASSERT_TRUE(process_running(pid_));
    session_->kill_server();
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
      std::this_thread::sleep_for(milliseconds(20));
      ended = !process_running(pid_);
    }
    EXPECT_TRUE(ended) << "the program outlived its terminal by 2 seconds";
    if (!ended) ::kill(pid_, SIGKILL);
  }
}

// Too small a window: the program says why and waits, keeping the keys, until the
// window is large enough; it can be ended meanwhile, and the terminal comes back.
TEST_F(Terminal, TooSmallAWindowWaitsForALargerOne) {
  constexpr const char* kTooSmall = "needs a window of at least 80 x 24";
  Launch small;
  small.columns = 60;
  small.rows = 20;
  ASSERT_NO_FATAL_FAILURE(start(small));
  ASSERT_TRUE(session_->wait_for_text(kTooSmall)) << screen();
  session_->resize(80, 25);
  ASSERT_TRUE(session_->wait_for_row(20, kNoticeEnd)) << screen();
  EXPECT_FALSE(session_->wait_for_text(kTooSmall, milliseconds(0)));
  session_->send_text("k");
  ASSERT_TRUE(session_->wait_for_row(main_menu_last_row(), kMainMenuRows.back())) << screen();

  session_->resize(70, 25);
  ASSERT_TRUE(session_->wait_for_text(kTooSmall)) << screen();
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(128 + SIGTERM));
}

// One stream redirected, the other the terminal.
TEST_F(Terminal, KeysFromAFileOntoTheTerminal) {
  ASSERT_NO_FATAL_FAILURE(start(redirected("printf 'k17.1' > keys", "< keys")));
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(1));
  EXPECT_TRUE(
      session_->wait_for_text("Input past end of file in module QUORBEL  at address 0003:E001"))
      << screen();
  EXPECT_FALSE(session_->wait_for_text("Hit any key", milliseconds(0)))
      << "no keyboard to wait for";
}

// `quorbel | tee transcript`: the user reads the output through the pipe, so each
// part must be there before the program waits for the next key.
TEST_F(Terminal, KeysFromTheTerminalOutputThroughAPipe) {
  ASSERT_NO_FATAL_FAILURE(start(redirected("", "| tee out")));
  ASSERT_TRUE(wait_for_raw_mode());
  ASSERT_TRUE(session_->wait_for_text(kNoticeEnd)) << "the notice is held back" << screen();
  session_->send_text("k");
  EXPECT_TRUE(session_->wait_for_text("X - FINISHED USING")) << "the menu is held back" << screen();
  session_->send_text("x");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  const std::string out = session_->read_file("out").value_or("");
  EXPECT_NE(out.find(std::string(kNoticeEnd) + "\r\n"), std::string::npos);
  EXPECT_NE(out.find(at_column(27, "X - FINISHED USING") + "\r\n"), std::string::npos);
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << "an escape sequence in redirected output";
}

// One step of a walk through the program: keys, and what shows once they are taken.
struct Step {
  std::vector<std::string> keys;  // tmux key names
  std::string marker;             // a text on the step's screen (empty: none needed)
  int first_row = 1;              // the row of the 80 x 25 screen on top of an 80 x 24 window
};

struct Walk {
  const char* name;
  std::vector<Step> steps;
  bool ends_at_report;  // ended by a key at the report, or else by X at the menu
  int status;
};

const std::string kLabels =
    "1       2       3       4       5       6       7       8       9       10";

Walk every_screen() {
  // 250 characters wrapped over four rows; the last one marks the end of the entry.
  const std::string long_entry = std::string(249, '7') + "5";
  return {"every screen",
          {
              {{}, kNoticeEnd},
              {{"k"}, "X - FINISHED USING"},
              {{"1"}, "ENTER THE FREQUENCY?"},
              {{"7.15", "Enter"}, "RADIALS ARE:"},
              {{"m", "2"}, "ENTER THE FREQUENCY?"},
              {{"7.15", "Enter"}, "1/2 WAVE  RG8"},
              {{"m", "3"}, "1 - UNKNOWN CURRENT"},
              {{"1"}, "ENTER THE VOLTAGE IN VOLTS:   ?"},
              {{"12", "Enter", "4", "Enter"}, "THE CURRENT IS:"},
              {{"n", "2"}, "ENTER THE CURRENT IN AMPS:    ?"},
              {{"3", "Enter", "4", "Enter"}, "THE VOLTAGE IS:"},
              {{"n", "3"}, "ENTER THE VOLTAGE IN VOLTS: ?"},
              {{"12", "Enter", "3", "Enter"}, "THE RESISTANCE IS:"},
              {{"m", "4"}, "1 - KNOWN VOLTAGE & CURRENT"},
              {{"1"}, "ENTER THE VOLTAGE IN VOLTS: ?"},
              {{"12", "Enter", "4", "Enter"}, "THE POWER IS:"},
              {{"n", "2"}, "ENTER THE VOLTAGE IN VOLTS:   ?"},
              {{"12", "Enter", "4", "Enter"}, "THE POWER IS:"},
              {{"n", "3"}, "ENTER THE CURRENT IN AMPS:    ?"},
              {{"2", "Enter", "4", "Enter"}, "THE POWER IS:"},
              {{"m", "5"}, "ENTER THE POWER OUTPUT IN WATTS: ?"},
              {{"50", "Enter", "100", "Enter"}, "THE EFFICIENCY IS:"},
              {{"m", "6"}, "THE HEIGHT OF YOUR VHF/UHF ANTENNA IN FEET?"},
              {{"30", "Enter"}, "MAXIMUM HORIZONTAL DISTANCE IS:"},
              {{"m", "7"}, "THE RESISTANCE YOU WANT IN OHMS?"},
              {{"470", "Enter"}, "THE RESISTOR COLOR BANDS ARE:"},
              {{"m", "8"}, "ENTER THE COLOR OF THE FIRST BAND ?"},
              {{"YELLOW", "Enter", "VIOLET", "Enter", "BROWN", "Enter"}, "THE RESISTOR VALUE IS:"},
              {{"m", "9"}, "ENTER THE COIL DIAMETER IN INCHES: ?"},
              {{"1", "Enter", "2", "Enter", "10", "Enter"}, "THE INDUCTANCE IS:"},
              {{"n", long_entry}, "75"},
              {{"C-t"}, kLabels, 2},
              {{"C-t"}, ""},
              {{"C-u", "Enter"}, "X - FINISHED USING"},
          },
          false,
          0};
}

// Wrong entries scroll the screen until a division by zero reports on its last rows.
Walk report_at_the_bottom() {
  std::vector<Step> steps = {
      {{}, kNoticeEnd}, {{"k"}, "X - FINISHED USING"}, {{"3"}, "1 - UNKNOWN CURRENT"}};
  std::vector<std::string> keys{"1"};
  for (int i = 0; i < 10; ++i) keys.insert(keys.end(), {"A", "Enter"});
  keys.insert(keys.end(), {"5", "Enter", "0", "Enter"});
  steps.push_back({keys, kHitAnyKey, 2});
  return {"a report at the bottom", steps, true, 1};
}

class Terminal24 : public Terminal {
 protected:
  // The pane's rows once the step's marker shows, the screen differs from the one
  // before and has stopped changing.
  std::vector<std::string> rows_after(const Step& step, const std::vector<std::string>& before) {
    session_->send_keys(step.keys);
    std::vector<std::string> last;
    const bool drawn = session_->wait_for_screen([&](const std::vector<std::string>& rows) {
      const bool settled = rows == last;
      last = rows;
      if (rows == before) return false;
      for (const std::string& row : rows) {
        if (row.find(step.marker) != std::string::npos) return settled;
      }
      return false;
    });
    EXPECT_TRUE(drawn) << "no screen with \"" << step.marker << "\"" << screen();
    return last;
  }

  std::vector<std::vector<std::string>> screens_of(const Walk& walk) {
    Launch launch;
    start(launch);
    std::vector<std::vector<std::string>> screens;
    std::vector<std::string> before;  // nothing seen yet
    for (const Step& step : walk.steps) {
      before = rows_after(step, before);
      screens.push_back(before);
    }
    return screens;
  }

  void end_walk(const Walk& walk) {
    if (walk.ends_at_report) {
      press_until_ended("z");
    } else {
      session_->send_text("x");
    }
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(walk.status));
  }
};

TEST_F(Terminal24, EightyByTwentyFourShowsTwentyFourRowsOfTheScreen) {
  for (const Walk& walk : {every_screen(), report_at_the_bottom()}) {
    SCOPED_TRACE(walk.name);
    const std::vector<std::vector<std::string>> screens = screens_of(walk);
    ASSERT_NO_FATAL_FAILURE(end_walk(walk));
    Launch small;
    small.rows = 24;
    ASSERT_NO_FATAL_FAILURE(start(small));
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
      const Step& step = walk.steps[i];
      SCOPED_TRACE("step " + std::to_string(i) + ": " + step.marker);
      std::vector<std::string> wanted(screens[i].begin() + (step.first_row - 1),
                                      screens[i].begin() + (step.first_row + 23));
      wanted.push_back("");  // the pane has no row 25
      session_->send_keys(step.keys);
      EXPECT_TRUE(session_->wait_for_screen([&](const std::vector<std::string>& rows) {
        return rows == wanted;
      })) << screen();
    }
    ASSERT_NO_FATAL_FAILURE(end_walk(walk));
  }
}

TEST_F(Terminal24, CtrlTAtThePromptMovesTheWindowOneRowAndBack) {
  Launch small;
  small.rows = 24;
  ASSERT_NO_FATAL_FAILURE(start_at_prompt(small));
  const std::vector<std::string> top = session_->rows();
  std::vector<std::string> from_row_two(top.begin() + 1, top.begin() + 24);
  from_row_two.insert(from_row_two.end(), {kLabels, ""});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    session_->send_keys({"C-t"});
    EXPECT_TRUE(session_->wait_for_screen([&](const std::vector<std::string>& rows) {
      return rows == from_row_two;
    })) << screen();
    EXPECT_TRUE(wait_for_cursor(21, kPromptRow - 2)) << "the cursor is not behind the prompt";
    session_->send_keys({"C-t"});
    EXPECT_TRUE(session_->wait_for_screen([&](const std::vector<std::string>& rows) {
      return rows == top;
    })) << screen();
    EXPECT_TRUE(wait_for_cursor(21, kPromptRow - 1)) << "the cursor is not behind the prompt";
  }
  session_->send_text("5");
  EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " 5")) << screen();
  EXPECT_TRUE(session_->cursor_visible());
}

TEST_F(Terminal, CtrlCEndsTheSizeNoticeAtOnce) {
  Launch small;
  small.columns = 60;
  small.rows = 20;
  ASSERT_NO_FATAL_FAILURE(start(small));
  ASSERT_TRUE(session_->wait_for_row(1, "QUORBEL needs a window of at least 80 x 24.")) << screen();
  ASSERT_TRUE(session_->wait_for_row(2, "This one is 60 x 20.")) << screen();
  session_->send_text("k1");  // kept for a larger window, not an answer
  EXPECT_FALSE(session_->wait_for_file("status", milliseconds(200)));
  session_->send_keys({"C-c"});
  EXPECT_TRUE(session_->wait_for_file("status", milliseconds(1000))) << "Ctrl-C did not end it";
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// Keys typed while the window is 1 x 1, or while it says it has no size at all, are
// kept and taken in order once the window is large again.
TEST_F(Terminal, AWindowOfOneByOneOrNoSizeAndBack) {
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  session_->send_text("7.");
  ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " 7.")) << screen();
  session_->resize(1, 1);
  ASSERT_TRUE(eventually([&] { return session_->format("#{window_width}") == "1"; }));
  session_->send_text("1");
  const std::string tty = shell_quote(session_->format("#{pane_tty}"));
  ASSERT_EQ(std::system(("stty -F " + tty + " rows 0 cols 0").c_str()), 0);
  session_->send_text("5");
  session_->resize(80, 25);
  session_->send_keys({"Enter"});
  EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ --- DIMENSIONS IN FEET"))
      << screen();
  session_->send_text("mx");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// `printf 'k3' | quorbel`: the screen on the terminal, the keys from a pipe.
TEST_F(Terminal, KeysFromAPipeDrawTheScreenInTheKeyboardsColumns) {
  ASSERT_NO_FATAL_FAILURE(start_at_menu());
  session_->send_text("3");
  ASSERT_TRUE(session_->wait_for_text("M - MAIN MENU")) << screen();
  const std::vector<std::string> from_the_keyboard = session_->rows();
  session_->send_text("mx");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));

  Launch piped;
  piped.piped_from = "printf k3";
  ASSERT_NO_FATAL_FAILURE(start(piped));
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  EXPECT_EQ(session_->rows(), from_the_keyboard);
}

// Peak resident memory of a process, in KiB.
long peak_rss_kib(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

#ifdef __SANITIZE_ADDRESS__
// The program under test is built with AddressSanitizer too: it keeps freed memory in
// quarantine and runs several times slower, so only the keys' order is checked, on the
// smaller paste.
constexpr bool kPlainBuild = false;
#else
constexpr bool kPlainBuild = true;
#endif

TEST_F(Terminal, HugePastesKeepMemorySmallAndTheKeysInOrder) {
  struct Case {
    std::size_t megabytes;
    bool during_notice;  // pasted while the window is too small
  };
  for (const Case& c : {Case{2, false}, Case{10, false}, Case{2, true}}) {
    if (c.megabytes > 2 && !kPlainBuild) continue;
    SCOPED_TRACE(std::to_string(c.megabytes) + " MB" + (c.during_notice ? " at the notice" : ""));
    ASSERT_NO_FATAL_FAILURE(start_at_prompt());
    if (c.during_notice) {
      session_->resize(70, 20);
      ASSERT_TRUE(session_->wait_for_text("needs a window of at least")) << screen();
    }
    const std::string file = session_->path("paste");
    std::ofstream(file) << std::string(c.megabytes * 1000 * 1000, '1');
    session_->paste_file(file);
    // Typed after the paste: taken only once all of it has been.
    session_->send_keys({"C-u", "7.15", "Enter"});
    if (c.during_notice) {
      EXPECT_FALSE(session_->wait_for_text("DESIGN FREQ", milliseconds(300)));
      session_->resize(80, 25);
    }
    EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ", milliseconds(120000)))
        << screen();
    if (kPlainBuild) {
      EXPECT_LT(peak_rss_kib(pid_), 4 * 1024);
    }
    session_->send_text("mx");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  }
}

TEST_F(Terminal, AWrongArgumentIsAUsageErrorThatLeavesTheTerminalAlone) {
  ASSERT_NO_FATAL_FAILURE(start(redirected("", "--bogus 2> err")));
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(2));
  const std::string err = session_->read_file("err").value_or("");
  EXPECT_EQ(err.rfind("quorbel: unknown argument '--bogus'\nUsage: quorbel", 0), 0u) << err;
  EXPECT_EQ(session_->rows(), std::vector<std::string>(25)) << "the program wrote on the terminal";
}

// TERM=dumb: the screens as the plain lines of redirected output, keys still raw.
TEST_F(Terminal, ADumbTerminalGetsPlainLines) {
  ASSERT_NO_FATAL_FAILURE(start_copying_output("export TERM=dumb"));
  ASSERT_TRUE(session_->wait_for_text(kNoticeEnd)) << screen();
  session_->send_text("k");  // no Enter: the keys are still read one by one
  ASSERT_TRUE(session_->wait_for_text("X - FINISHED USING")) << screen();
  session_->send_text("x");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));

  const std::string redirected_output = output_of("printf kx | " + shell_quote(QUORBEL_BINARY));
  ASSERT_FALSE(redirected_output.empty());
  EXPECT_TRUE(eventually([&] { return session_->read_file("raw") == redirected_output; }))
      << "not the bytes of redirected output";
  EXPECT_EQ(session_->read_file("raw").value_or("").find('\x1b'), std::string::npos);
}

TEST_F(Terminal, ASignalOnTheLinuxConsoleEndsWithTheConsolesOwnUndo) {
  ASSERT_NO_FATAL_FAILURE(start_copying_output("export TERM=linux"));
  ASSERT_TRUE(session_->wait_for_row(20, kNoticeEnd)) << screen();
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(128 + SIGTERM));
  // The undo comes right behind the notice's last text; the shell may say more.
  const std::string ending = std::string(kNoticeEnd) + "\x1b[0m\x1b[?25h\x1b[?0c\r\n";
  EXPECT_TRUE(eventually([&] {
    return session_->read_file("raw").value_or("").find(ending) != std::string::npos;
  })) << "not the console's own undo at the end";
  EXPECT_EQ(session_->read_file("raw").value_or("").find("\x1b[0 q"), std::string::npos);
}

// The notice tells the window's size as it is now: after each resize, and after a stop
// and `fg`, which leave the shell's lines on the window.
TEST_F(Terminal, TheSizeNoticeFollowsTheWindow) {
  const auto only_the_notice_for = [](const std::string& size) {
    // Compared without blanks: a row that wraps ends in one, which the pane trims.
    const auto without_blanks = [](std::string text) {
      text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
      return text;
    };
    return [=](const std::vector<std::string>& rows) {
      std::string shown;
      for (const std::string& row : rows) shown += row;
      return without_blanks(shown) ==
             without_blanks("QUORBEL needs a window of at least 80 x 24.This one is " + size + ".");
    };
  };
  ASSERT_NO_FATAL_FAILURE(start_at_notice(job_control_shell()));
  session_->resize(79, 24);
  ASSERT_TRUE(session_->wait_for_screen(only_the_notice_for("79 x 24"))) << screen();
  session_->resize(40, 10);
  ASSERT_TRUE(session_->wait_for_screen(only_the_notice_for("40 x 10"))) << screen();
  session_->resize(30, 10);
  ASSERT_TRUE(session_->wait_for_screen(only_the_notice_for("30 x 10"))) << screen();

  ASSERT_EQ(::kill(pid_, SIGTSTP), 0);
  ASSERT_TRUE(session_->wait_for_file("stopped")) << "the program did not stop";
  ASSERT_TRUE(session_->wait_for_text("Stopped")) << screen();
  std::ofstream(session_->path("resume")).put('\n');
  EXPECT_TRUE(session_->wait_for_screen(only_the_notice_for("30 x 10")))
      << "the notice was not drawn again after fg" << screen();
  EXPECT_TRUE(wait_for_cursor_flag(false));
  session_->resize(80, 25);
  ASSERT_TRUE(session_->wait_for_row(20, kNoticeEnd)) << screen();
  EXPECT_EQ(session_->rows(), kNoticeRows);
  session_->send_text("kx");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// Keys from a pipe that pauses: the window is followed while the program waits for the
// next byte, not once it comes. The test itself writes the pipe (a named one), so that
// the job that stops and continues is the program alone: a writer of the shell's own
// in the job (a subshell and its sleeps) made whether the shell saw the job stop a
// matter of timing under load.
TEST_F(Terminal, KeysFromAPausingPipeFollowTheWindowAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start_at_prompt());
  std::vector<std::string> wanted = session_->rows();
  wanted.back() = "";  // the 80 x 24 pane has no row 25
  session_->send_keys({"C-c"});
  press_until_ended("z");
  ASSERT_TRUE(session_->wait_for_file("after"));

  Launch piped = job_control_shell();
  piped.setup = "mkfifo keys.part && mv keys.part keys";
  piped.redirections = "< keys";
  ASSERT_NO_FATAL_FAILURE(open_pane(piped));
  ASSERT_TRUE(session_->wait_for_file("keys"));
  // Opened once the shell opens it for the program; the keys then pause with it open.
  int keys = -1;
  ASSERT_TRUE(eventually([&] {
    keys = ::open(session_->path("keys").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return keys >= 0;
  })) << "the shell did not open the pipe for the program";
  ::fcntl(keys, F_SETFL, 0);
  const auto type = [keys](std::string_view bytes) {
    return ::write(keys, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  };
  ASSERT_NO_FATAL_FAILURE(wait_for_program());
  ASSERT_TRUE(type("k1"));
  ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
  session_->resize(70, 20);
  EXPECT_TRUE(session_->wait_for_text("This one is 70 x 20.")) << screen();
  session_->resize(80, 24);
  EXPECT_TRUE(session_->wait_for_screen([&](const std::vector<std::string>& rows) {
    return rows == wanted;
  })) << screen();
  EXPECT_TRUE(wait_for_cursor(21, kPromptRow - 1));

  // Stopped as with Ctrl-Z, which signals the terminal's foreground job.
  ASSERT_EQ(::kill(-::getpgid(pid_), SIGTSTP), 0);
  ASSERT_TRUE(session_->wait_for_file("stopped")) << "the program did not stop";
  ASSERT_TRUE(session_->wait_for_text("Stopped")) << screen();
  std::ofstream(session_->path("resume")).put('\n');
  EXPECT_TRUE(session_->wait_for_screen([&](const std::vector<std::string>& rows) {
    return rows == wanted;
  })) << "not drawn again after fg"
      << screen();

  EXPECT_TRUE(type("7.15\rmx"));
  ::close(keys);
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// Ctrl-C at the size notice while a run-time error report waits for its key: the
// report's status, not the notice's.
TEST_F(Terminal, CtrlCAtTheNoticeDuringAReportKeepsItsStatus) {
  ASSERT_NO_FATAL_FAILURE(start_at_menu());
  session_->send_keys({"3", "1", "5", "Enter", "0", "Enter"});
  ASSERT_TRUE(session_->wait_for_text(kHitAnyKey)) << screen();
  EXPECT_TRUE(session_->wait_for_text("Division by zero in module QUORBEL")) << screen();
  session_->resize(60, 20);
  ASSERT_TRUE(session_->wait_for_text("This one is 60 x 20.")) << screen();
  session_->send_keys({"C-c"});
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(1));
}

// Standard streams that a parent left non-blocking are waited for, not given up on.
TEST_F(Terminal, NonBlockingStandardStreams) {
  const std::string nonblocking =
      "perl -e 'use Fcntl; for my $fd (0, 1) { open(my $h, \"+<&=\", $fd) or next; "
      "fcntl($h, F_SETFL, fcntl($h, F_GETFL, 0) | O_NONBLOCK) } exec @ARGV'";
  {
    SCOPED_TRACE("keys from a slow pipe onto the terminal");
    Launch launch = run_under(nonblocking);
    launch.piped_from = "(sleep 0.3; printf k1; sleep 0.3; printf '7.15\\r'; sleep 0.3; printf mx)";
    launch.redirections = "2> err";
    ASSERT_NO_FATAL_FAILURE(start(launch));
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
    EXPECT_EQ(session_->read_file("err").value_or("?"), "");
  }
  {
    SCOPED_TRACE("keys and screen on the terminal");
    ASSERT_NO_FATAL_FAILURE(start_at_prompt(run_under(nonblocking)));
    session_->send_keys({"7.15", "Enter"});
    EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ")) << screen();
    session_->send_text("mx");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  }
  {
    SCOPED_TRACE("a long output into a slow pipe");
    std::string keys = "k1";
    for (int i = 0; i < 400; ++i) keys += "7.15\\rn";
    Launch launch = run_under(nonblocking);
    launch.setup = "printf '" + keys + "0\\rx' > keys";
    launch.redirections = "< keys 2> err | (sleep 1; cat > out)";
    ASSERT_NO_FATAL_FAILURE(start(launch));
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
    EXPECT_EQ(session_->read_file("err").value_or("?"), "");
    const std::string out = session_->read_file("out").value_or("");
    std::size_t results = 0;
    for (std::size_t at = out.find("RADIALS ARE:"); at != std::string::npos;
         at = out.find("RADIALS ARE:", at + 1)) {
      ++results;
    }
    EXPECT_EQ(results, 400u) << out.size() << " bytes came out";
  }
}

// A failure message comes after the terminal's modes are back: the shell's next line
// starts in column 1.
TEST_F(Terminal, AFailureMessageIsWrittenOnTheRestoredTerminal) {
  Launch launch;
  launch.redirections = "> /dev/full";
  launch.after = "echo NEXT";
  ASSERT_NO_FATAL_FAILURE(start(launch));
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(1));
  ASSERT_TRUE(session_->wait_for_text("NEXT")) << screen();
  const std::vector<std::string> rows = session_->rows();
  EXPECT_EQ(rows[0], "quorbel: standard output: No space left on device") << screen();
  EXPECT_EQ(rows[1], "NEXT") << screen();
}

// An arrow key whose bytes come 40 ms apart, as on a slow serial line: with ESCDELAY
// or a line speed that allows for it, it is one key and the line is kept.
TEST_F(Terminal, ASplitArrowKeyOnASlowLine) {
  struct Case {
    const char* name;
    std::string setup;
  };
  const Case cases[] = {
      {"ESCDELAY=100", "export ESCDELAY=100"},
      {"a line of 300 baud", "stty 300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_at_prompt(redirected(c.setup, "")));
    session_->send_text("1234");
    ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " 1234")) << screen();
    session_->send_bytes("\x1b");
    std::this_thread::sleep_for(milliseconds(40));
    session_->send_bytes("[D");
    session_->send_text("9");
    EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " 1239")) << screen();
    EXPECT_TRUE(wait_for_cursor(21 + 4, kPromptRow - 1));
    session_->send_keys({"C-c"});
    press_until_ended("z");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  }
}

// A report that lands on the key-label row clears the rest of it: the labels behind
// the address would read as part of it.
TEST_F(Terminal, AReportOnTheLabelRowClearsTheRestOfIt) {
  ASSERT_NO_FATAL_FAILURE(start_at_menu());
  std::vector<std::string> keys{"3", "1", "C-t"};
  for (int i = 0; i < 10; ++i) keys.insert(keys.end(), {"A", "Enter"});
  keys.insert(keys.end(), {"5", "Enter", "0", "Enter"});
  session_->send_keys(keys);
  ASSERT_TRUE(session_->wait_for_row(25, kHitAnyKey)) << screen();
  // The report's text, then the address as four and four hexadecimal digits.
  const auto is_report = [](const std::string& row) {
    const std::string text = "Division by zero in module QUORBEL  at address ";
    if (row.size() != text.size() + 9 || row.compare(0, text.size(), text) != 0) return false;
    const std::string address = row.substr(text.size());
    return address[4] == ':' &&
           address.find_first_not_of("0123456789ABCDEF:") == std::string::npos &&
           address.find(':') == 4 && address.rfind(':') == 4;
  };
  const std::vector<std::string> rows = session_->rows();
  EXPECT_TRUE(is_report(rows[22])) << screen();
  EXPECT_EQ(rows[23], "") << screen();
  press_until_ended("z");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(1));
}

// TERM=dumb in an editor's shell buffer (Emacs shell-mode, vim's :terminal in line
// mode): the buffer shows the line as it is typed and sends it whole, ending in LF.
TEST_F(Terminal, ADumbTerminalTakesTheLinesOfAShellBuffer) {
  ASSERT_NO_FATAL_FAILURE(start_copying_output("export TERM=dumb"));
  ASSERT_TRUE(session_->wait_for_text(kNoticeEnd)) << screen();
  session_->send_bytes("k\n");
  ASSERT_TRUE(session_->wait_for_text("X - FINISHED USING")) << screen();
  session_->send_bytes("1\n");
  ASSERT_TRUE(session_->wait_for_text(kPrompt)) << screen();
  session_->send_bytes("7.15\n");
  EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ --- DIMENSIONS IN FEET"))
      << screen();
  EXPECT_TRUE(session_->wait_for_text("FULL WAVE LENGTH IS:  139.02")) << screen();
  session_->send_bytes("m\n");
  session_->send_bytes("x\n");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  const std::string raw = session_->read_file("raw").value_or("");
  // The buffer showed the line and its line end: neither comes again, and the result
  // screen's title follows the prompt.
  const std::size_t prompt = raw.find(kPrompt + " ");
  ASSERT_NE(prompt, std::string::npos) << raw;
  const std::size_t next = raw.find_first_not_of(' ', prompt + kPrompt.size() + 1);
  EXPECT_EQ(raw.compare(next, 19, "ANTENNA DESIGN MATH"), 0) << raw.substr(prompt, 80);
}

// TERM=dumb on a serial terminal: keys come one by one, and only the program's echo
// shows them; typed characters come back in the terminal's encoding, never as a C1
// control byte.
TEST_F(Terminal, ADumbTerminalEchoesWhatIsTyped) {
  struct Case {
    const char* name;
    const char* locale;
    std::string cent;  // how a typed cent sign comes back
  };
  const Case cases[] = {
      {"UTF-8", "C.UTF-8", "\xc2\xa2"},
      {"ASCII", "C", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_copying_output(std::string("export TERM=dumb LC_ALL=") +
                                                 c.locale + " LANG=" + c.locale));
    ASSERT_TRUE(session_->wait_for_text(kNoticeEnd)) << screen();
    session_->send_text("k");
    ASSERT_TRUE(session_->wait_for_text("X - FINISHED USING")) << screen();
    session_->send_text("1");
    ASSERT_TRUE(session_->wait_for_text(kPrompt)) << screen();
    for (const char* key : {"7", ".", "2"}) {
      session_->send_text(key);
      std::this_thread::sleep_for(milliseconds(50));
    }
    EXPECT_TRUE(session_->wait_for_text(kPrompt + " 7.2")) << screen();
    session_->send_keys({"BSpace"});
    std::this_thread::sleep_for(milliseconds(50));
    session_->send_text("1");
    std::this_thread::sleep_for(milliseconds(50));
    session_->send_text("5");
    EXPECT_TRUE(session_->wait_for_text(kPrompt + " 7.15")) << screen();
    session_->send_keys({"Enter"});
    EXPECT_TRUE(session_->wait_for_text("FULL WAVE LENGTH IS:  139.02")) << screen();
    session_->send_text("n");
    ASSERT_TRUE(session_->wait_for_text("0 for MAIN MENU")) << screen();
    session_->send_text("\xc2\xa2");  // a cent sign, code 155 of the PC
    std::this_thread::sleep_for(milliseconds(50));
    session_->send_text("\xc3\xa9");  // e acute, code 130
    session_->send_keys({"Enter"});
    ASSERT_TRUE(session_->wait_for_text("Redo from start")) << screen();
    session_->send_keys({"C-c"});
    press_until_ended("z");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
    const std::string raw = session_->read_file("raw").value_or("");
    EXPECT_NE(raw.find(kPrompt + " 7.2\b \b15\r\n"), std::string::npos) << raw;
    for (const char byte : raw) {
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_FALSE(code >= 0x80 && code <= 0x9F && c.cent.empty()) << "byte " << int{code};
      EXPECT_NE(code, 0x9B) << "a C1 control reached the terminal";
    }
    if (!c.cent.empty()) {
      EXPECT_NE(raw.find(kPrompt + " " + c.cent + "\xc3\xa9"), std::string::npos) << raw;
    } else {
      EXPECT_EQ(raw.find_first_of(std::string("\x80\x9b\xc2\xa2\xc3\xa9")), std::string::npos)
          << raw;
    }
  }
}

}  // namespace
}  // namespace quorbel::testing

namespace quorbel::testing {
namespace {

// The rows after `keys` from the menu, in a pane of `rows` rows prepared by `setup`.
class TerminalLeftInAState : public Terminal {
 protected:
  std::vector<std::string> rows_after(const std::string& setup, int rows,
                                      const std::vector<std::string>& keys,
                                      std::string_view last_text) {
    Launch launch = redirected(setup, "");
    launch.rows = rows;
    start_at_notice(launch);
    if (HasFatalFailure()) return {};
    session_->send_text("k");
    EXPECT_TRUE(session_->wait_for_text("X - FINISHED USING")) << screen();
    session_->send_keys(keys);
    EXPECT_TRUE(session_->wait_for_text(last_text)) << screen();
    std::this_thread::sleep_for(milliseconds(200));  // anything late would show by now
    std::vector<std::string> shown = session_->rows();
    session_->send_keys({"C-c"});
    press_until_ended("z");
    return shown;
  }
};

// An interrupted progress bar's scroll region, origin mode and insert mode do not move
// or corrupt a row: the label row and a scroll of "Redo from start" as after a clean start.
TEST_F(TerminalLeftInAState, ModesLeftByAnotherProgramChangeNoRow) {
  std::vector<std::string> keys{"1", "C-t"};
  for (int i = 0; i < 8; ++i) keys.insert(keys.end(), {"A", "Enter"});
  keys.insert(keys.end(), {"7"});
  for (const int rows : {24, 25}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    const std::vector<std::string> clean = rows_after("", rows, keys, "Redo from start");
    ASSERT_FALSE(clean.empty());
    const std::vector<std::string> left =
        rows_after("printf '\\033[1;20r\\033[?6h\\033[4h\\033(0'", rows, keys, "Redo from start");
    EXPECT_EQ(left, clean) << screen();
  }
}

// A colour report and a cursor report, as a terminal answers another program's query:
// nothing happens at the menu, and nothing is typed into an entry.
TEST_F(Terminal, TheTerminalsRepliesAreNotKeys) {
  const std::string replies =
      "\x1b]11;rgb:0000/0000/0000\a\x1b[24;80R\x1b]10;rgb:ffff/ffff/ffff\x1b\\";
  ASSERT_NO_FATAL_FAILURE(start_at_menu());
  const std::vector<std::string> menu = session_->rows();
  session_->send_bytes(replies);
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(session_->rows(), menu) << screen();
  session_->send_text("1");
  ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
  session_->send_bytes(replies);
  session_->send_keys({"7.15", "Enter"});
  EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ --- DIMENSIONS IN FEET"))
      << screen();
  session_->send_text("mx");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// A long paste while the window is too small waits for a larger one; a Ctrl-C typed
// behind it ends the run at once, and the paste with it.
TEST_F(Terminal, CtrlCBehindALongPasteEndsTheSizeNoticeAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start_at(Stage::size_notice));
  const std::string file = session_->path("paste");
  std::ofstream(file) << std::string(10000, '1');
  session_->paste_file(file);
  EXPECT_FALSE(session_->wait_for_file("status", milliseconds(200)));
  const auto sent = std::chrono::steady_clock::now();
  session_->send_keys({"C-c"});
  ASSERT_TRUE(session_->wait_for_file("status", milliseconds(2000))) << "Ctrl-C did not end it";
  EXPECT_LT(std::chrono::steady_clock::now() - sent, milliseconds(500));
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
}

// TERM=dumb on a keyboard whose Return sends CR LF, with a line ended by Ctrl-J, and a
// break: as on any other terminal.
TEST_F(Terminal, ADumbTerminalWithCarriageReturnLineFeedAndABreak) {
  ASSERT_NO_FATAL_FAILURE(start_copying_output("export TERM=dumb"));
  ASSERT_TRUE(session_->wait_for_text(kNoticeEnd)) << screen();
  session_->send_bytes("k315\r\n2\r\n");
  EXPECT_TRUE(session_->wait_for_text("THE CURRENT IS:  2.5  AMPS")) << screen();
  session_->send_text("m1");
  ASSERT_TRUE(session_->wait_for_text(kPrompt)) << screen();
  for (const char* key : {"7", ".", "1", "5"}) {
    session_->send_text(key);
    std::this_thread::sleep_for(milliseconds(50));
  }
  session_->send_bytes("\n");
  EXPECT_TRUE(session_->wait_for_text("FULL WAVE LENGTH IS:  139.02")) << screen();
  session_->send_text("n");
  ASSERT_TRUE(session_->wait_for_text("0 for MAIN MENU")) << screen();
  session_->send_text("7");
  std::this_thread::sleep_for(milliseconds(50));
  session_->send_keys({"C-c"});
  ASSERT_TRUE(session_->wait_for_text(kHitAnyKey)) << screen();
  EXPECT_FALSE(session_->wait_for_file("status", milliseconds(300))) << "ended before a key";
  press_until_ended("z");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  const std::string raw = session_->read_file("raw").value_or("");
  EXPECT_NE(raw.find(kPrompt + " 7.15\r\n"), std::string::npos) << "Ctrl-J lost the line end";
  EXPECT_NE(raw.find("? 7*Break*\r\n" + std::string(kHitAnyKey) + "\r\n"), std::string::npos)
      << raw.substr(raw.size() > 200 ? raw.size() - 200 : 0);
}

// Keys from a pipe onto a dumb terminal: a typed 0x9B (the PC's cent sign) comes back
// in the terminal's encoding, never as the C1 control it is in Latin-1.
TEST_F(Terminal, KeysFromAPipeOntoADumbTerminalNeverSendAControl) {
  // The program waits for the copy to begin: it would otherwise be done before it.
  Launch launch = redirected("export TERM=dumb\nwhile [ ! -e go ]; do sleep 0.02; done", "");
  launch.piped_from = "printf 'k1\\233\\202\\rx'";
  ASSERT_NO_FATAL_FAILURE(open_pane(launch));
  session_->copy_output_to("raw");
  std::ofstream(session_->path("go")).put('\n');
  ASSERT_NO_FATAL_FAILURE(wait_for_program());
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(1));
  const std::string raw = session_->read_file("raw").value_or("");
  EXPECT_NE(raw.find(kPrompt + " \xc2\xa2\xc3\xa9"), std::string::npos) << raw;
  EXPECT_EQ(raw.find('\x9b'), std::string::npos);
}

// A directory holding a Latin-1 locale built with localedef; empty when it cannot be had.
std::string latin1_locales(const std::string& directory) {
  const std::string command = "localedef -i en_US -f ISO-8859-1 " +
                              shell_quote(directory + "/en_US.ISO-8859-1") + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 ? directory : "";
}

// A Latin-1 terminal types é, ü and µ as single bytes and gets them back as such.
TEST_F(Terminal, ALatin1TerminalTypesAndShowsItsOwnCharacters) {
  char directory[] = "/tmp/quorbel-locale-XXXXXX";
  ASSERT_NE(::mkdtemp(directory), nullptr);
  const std::string locales = latin1_locales(directory);
  if (locales.empty()) {
    std::filesystem::remove_all(directory);
    GTEST_SKIP() << "localedef cannot build a Latin-1 locale here";
  }
  ASSERT_NO_FATAL_FAILURE(start_copying_output("export LOCPATH=" + shell_quote(locales) +
                                               " LC_ALL=en_US.ISO-8859-1 LANG=en_US.ISO-8859-1"));
  ASSERT_TRUE(session_->wait_for_row(20, kNoticeEnd)) << screen();
  session_->send_text("k1");
  ASSERT_TRUE(session_->wait_for_row(kPromptRow, kPrompt)) << screen();
  session_->send_bytes("\xe9\xfc\xb5");
  const auto typed_back = [&] {
    const std::string raw = session_->read_file("raw").value_or("");
    std::size_t at = raw.find(kPrompt);
    for (const char byte : {'\xe9', '\xfc', '\xb5'}) {
      if (at == std::string::npos) return false;
      at = raw.find(byte, at);
    }
    return at != std::string::npos;
  };
  EXPECT_TRUE(eventually(typed_back)) << "the typed characters did not come back as typed";
  session_->send_keys({"C-c"});
  press_until_ended("z");
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  std::filesystem::remove_all(directory);
}

// A UTF-8 locale that is named but not installed, as in many containers: the terminal
// is still taken for UTF-8, and é is one character.
TEST_F(Terminal, AMissingUtf8LocaleStillMeansUtf8) {
  Launch launch = redirected("export LC_ALL=xx_NOWHERE.UTF-8 LANG=xx_NOWHERE.UTF-8", "");
  ASSERT_NO_FATAL_FAILURE(start_at_prompt(launch));
  session_->send_text("\u00e9\u00fc\u00b5");
  EXPECT_TRUE(session_->wait_for_row(kPromptRow, kPrompt + " \u00e9\u00fc\u00b5")) << screen();
  EXPECT_TRUE(wait_for_cursor(21 + 3, kPromptRow - 1)) << "not three characters";
}

// A signal the program's parent chose to ignore (nohup's SIGHUP) stays ignored.
TEST_F(Terminal, ASignalTheParentIgnoresStaysIgnored) {
  const SignalCase cases[] = {
      {"SIGHUP at the menu", SIGHUP, Stage::menu},
      {"SIGTERM at a prompt", SIGTERM, Stage::prompt},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(
        start_at(c.stage, redirected("trap '' " + std::to_string(c.signal), "")));
    ASSERT_EQ(::kill(pid_, c.signal), 0);
    EXPECT_FALSE(session_->wait_for_file("status", milliseconds(300))) << "the signal ended it";
    if (c.stage == Stage::prompt) {
      session_->send_keys({"7.15", "Enter"});
      EXPECT_TRUE(session_->wait_for_text("DESIGN FREQ:  7.15  MHZ")) << screen();
      session_->send_text("m");
      ASSERT_TRUE(session_->wait_for_row(main_menu_last_row(), kMainMenuRows.back())) << screen();
    }
    session_->send_text("x");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  }
}

// Keys typed ahead of a report, in the same burst, do not answer it: the report waits
// for a key pressed once it shows.
TEST_F(Terminal, KeysTypedAheadOfAReportDoNotAnswerIt) {
  struct Case {
    const char* name;
    std::vector<std::string> burst;  // from the Ohm's law current screen
    int status;
  };
  const Case cases[] = {
      {"division by zero", {"5", "Enter", "0", "Enter", "Z"}, 1},
      {"a break", {"5", "C-c", "Z"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_at_menu());
    session_->send_keys({"3", "1"});
    ASSERT_TRUE(session_->wait_for_text("ENTER THE VOLTAGE")) << screen();
    session_->send_keys(c.burst);
    ASSERT_TRUE(session_->wait_for_text(kHitAnyKey)) << screen();
    EXPECT_FALSE(session_->wait_for_file("status", milliseconds(500)))
        << "a key typed ahead answered the report";
    press_until_ended("z");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(c.status));
  }
}

// Output to a file or a pipe is written out before the program waits for keys from a
// pipe that pauses, so that what waits for the answer sees the question.
TEST_F(Terminal, RedirectedOutputIsOutBeforeAWaitOnAPausingPipe) {
  Launch launch;
  launch.piped_from = "(printf k1; while [ ! -e go ]; do sleep 0.02; done; printf '7.15\\rmx')";
  launch.redirections = "> out";
  ASSERT_NO_FATAL_FAILURE(start(launch));
  EXPECT_TRUE(eventually([&] {
    return session_->read_file("out").value_or("").ends_with(kPrompt + " ");
  })) << "the prompt was not written out before the wait";
  EXPECT_FALSE(session_->wait_for_file("status", milliseconds(100)));
  std::ofstream(session_->path("go")).put('\n');
  ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
  EXPECT_NE(session_->read_file("out").value_or("").find("FULL WAVE LENGTH IS:  139.02"),
            std::string::npos);
}

// Any colour attribute of SGR (30-49, 90-107) among `bytes`.
bool has_colour_attribute(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::stringstream params(bytes.substr(at + 2, end - at - 2));
    for (std::string p; std::getline(params, p, ';');) {
      const int n = p.empty() ? 0 : std::stoi(p);
      if ((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) return true;
    }
  }
  return false;
}

// NO_COLOR: the terminal's own colours; without it the screens' grey on black.
TEST_F(Terminal, NoColorSendsNoColourAttribute) {
  for (const bool no_color : {true, false}) {
    SCOPED_TRACE(no_color ? "NO_COLOR=1" : "NO_COLOR unset");
    ASSERT_NO_FATAL_FAILURE(
        start_copying_output(no_color ? "export NO_COLOR=1" : "unset NO_COLOR"));
    ASSERT_TRUE(session_->wait_for_row(20, kNoticeEnd)) << screen();
    session_->resize(60, 20);
    ASSERT_TRUE(session_->wait_for_text("This one is 60 x 20.")) << screen();
    session_->resize(80, 25);
    ASSERT_TRUE(session_->wait_for_row(20, kNoticeEnd)) << screen();
    session_->send_text("kx");
    ASSERT_NO_FATAL_FAILURE(expect_ended_and_restored(0));
    const std::string raw = session_->read_file("raw").value_or("");
    EXPECT_EQ(raw.find("37;40") == std::string::npos, no_color) << raw.substr(0, 200);
    EXPECT_EQ(has_colour_attribute(raw), !no_color);
  }
}

}  // namespace
}  // namespace quorbel::testing
