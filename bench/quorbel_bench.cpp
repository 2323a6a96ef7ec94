// Measures QUORBEL the way a user's terminal and a user's scripts see it: the program
// runs in a pseudo-terminal of 80 x 25 (of 80 x 24 for the switch of view, or with
// redirected streams for the batch run),
// and only what comes out of it is counted. Prints one table; see bench/run.
//
// Every row is judged by its ratio to a peer measured in the same run (or by a count
// that the machine's load does not change), never by a time alone.
// Exit status: 0 when every row met its goal, 1 when one missed it or could not
// be measured, 2 for a wrong command line.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/screen_output.h"

#ifndef QUORBEL_BINARY
#define QUORBEL_BINARY "quorbel"
#endif
#ifndef QUORBEL_TABLE_PEER
#define QUORBEL_TABLE_PEER ""
#endif
#ifndef QUORBEL_HELLO_PEER
#define QUORBEL_HELLO_PEER ""
#endif
#if !defined(QUORBEL_NCURSES_PEER) && !defined(QUORBEL_NCURSES_MISSING)
#define QUORBEL_NCURSES_MISSING "the ncurses peer was not built"
#endif

namespace quorbel::bench {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;
using Seconds = std::chrono::duration<double>;

struct Settings {
  std::chrono::seconds idle;
  int keys;
  int calculations;
  int batch_runs;  // the best counts: other work on the machine only ever adds time
  int startups;
  int paste_megabytes;
  int table_sets;  // lines of each table
  int table_runs;  // runs of each table and of its peer, interleaved
  bool quick;
};
constexpr Settings kFull{std::chrono::seconds{10}, 1000, 100000, 5, 21, 10, 1000000, 5, false};
constexpr Settings kQuick{std::chrono::seconds{1}, 200, 20000, 15, 11, 1, 200000, 3, true};

// An update has ended when nothing more comes for this long. Each update is written
// at once, so a short quiet time is safe for the keys; the screens get a long one.
constexpr Milliseconds kScreenQuiet{100};
constexpr Milliseconds kKeyQuiet{5};
constexpr Milliseconds kFirstByteLimit{2000};
constexpr Milliseconds kEndLimit{2000};
// Typed characters per line before Esc erases it: the line stays on the prompt's row,
// so that every character changes one cell with the cursor already behind it.
constexpr int kCharactersPerLine = 50;
constexpr std::string_view kTerm = "xterm-256color";
constexpr std::string_view kLocale = "C.UTF-8";

// The batch input: the notice's key, the antenna screen, then a frequency and N (try
// again) per calculation; M and X at the end leave through the main menu.
constexpr std::string_view kBatchStart = "k1";
constexpr std::string_view kBatchOne = "7.15\rn";
constexpr std::string_view kBatchLast = "7.15\rmx";
constexpr std::string_view kResultMark = "FULL WAVE LENGTH IS:";

// A goal: the limit, and how the table shows it.
struct Goal {
  double limit;
  const char* text;
};
constexpr Goal kIdleCpuGoal{0.01, "<= 0.01 s"};  // CPU seconds in the idle time
// A key's median against a bare echo's, typed in turns. The program's own work for a
// key is a few tens of microseconds; on a busy machine, whose cores are awake, the
// wake-up both pay shrinks and that work weighs more (1.2 x idle, 1.7 x at load 19).
// The 90th and 99th percentiles are shown, not judged: on a busy machine they are the
// scheduler's, not the program's (p90 0.5 to 1.8 x the echo's, p99 0.5 to 4.4 x, the
// same program, at load 20 to 28).
constexpr Goal kLatencyGoal{2.0, "median <= 2 x echo's"};
constexpr Goal kByteRatioGoal{1.0, "ours/ncurses <= 1.0"};
// The switch of view at 80 x 24: the bytes at most, and at most this much of ncurses'.
constexpr std::size_t kMostSwitchBytes = 100;
constexpr Goal kLabelsOffGoal{1.0, "<= 100, ours/ncurses <= 1.0"};
// The label row is written with the cursor mark hidden, so that it does not run along
// the row; ncurses leaves it shown, 12 bytes fewer.
constexpr Goal kLabelsOnGoal{1.1, "<= 100, ours/ncurses <= 1.1"};
// The first screen against a C++ hello's greeting, started in turns.
constexpr Goal kStartupGoal{1.5, "<= 1.5 x C++ hello"};
constexpr Goal kMemoryGoal{4.0, "< 4 MiB"};
// The screens over redirected streams against the C loop's table of the same
// frequencies: they write five times its bytes (the entry, its echo and the whole result).
constexpr Goal kBatchGoal{2.0, "ours/C loop <= 2"};
constexpr Goal kIdleCallsGoal{0, "0"};
constexpr Goal kPasteMemoryGoal{4.0, "< 4 MiB"};
// A paste is taken at the line editor's pace; this bounds a run that hangs.
constexpr Milliseconds kPasteLimit{180000};

// A measurement that could not be made, and why.
struct Failure {
  std::string what;
};

[[noreturn]] void fail(std::string what) {
  throw Failure{std::move(what)};
}
[[noreturn]] void fail_errno(const std::string& what) {
  fail(what + ": " + std::strerror(errno));
}

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Ending {
  int status = 0;          // as waitpid reports it
  long max_rss_kib = 0;    // the child's peak resident memory
  double cpu_seconds = 0;  // its user and system time
};

bool exited_with(const Ending& ending, int code) {
  return WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == code;
}

Ending wait_for(pid_t pid) {
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) fail_errno("wait4");
  }
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return {status, usage.ru_maxrss, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// argv as execv wants it; the strings stay owned by `args`.
std::vector<char*> exec_args(std::vector<std::string>& args) {
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  return pointers;
}

void set_child_environment() {
  ::setenv("TERM", std::string(kTerm).c_str(), 1);
  ::setenv("LC_ALL", std::string(kLocale).c_str(), 1);
}

// Bytes that came out of the terminal for one update, and when the last of them came.
struct Update {
  std::string bytes;
  Clock::time_point last_byte{};
};

constexpr int kWindowRows = 25;
constexpr int kSmallWindowRows = 24;
constexpr std::string_view kCtrlT = "\x14";

// A program running in a pseudo-terminal of 80 x `rows` that we hold the master side of.
class PtyChild {
 public:
  explicit PtyChild(std::vector<std::string> args, int rows = kWindowRows) {
    std::vector<char*> argv = exec_args(args);
    start(rows);
    if (pid_ == 0) {
      set_child_environment();
      ::execv(argv[0], argv.data());
      _exit(127);
    }
  }
  // Runs `body` in the child instead of a program.
  explicit PtyChild(void (*body)()) {
    start(kWindowRows);
    if (pid_ == 0) {
      body();
      _exit(0);
    }
  }
  ~PtyChild() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  pid_t pid() const { return pid_; }

  // Sends `bytes` as a paste: while the program takes them, what it writes is read
  // (and dropped), so that neither side waits on the other.
  void paste(std::string_view bytes) {
    std::string ignored;
    while (!bytes.empty()) {
      pollfd fd{master_, POLLIN | POLLOUT, 0};
      if (::poll(&fd, 1, static_cast<int>(kFirstByteLimit.count())) <= 0) {
        if (errno == EINTR) continue;
        fail("the paste stalled");
      }
      if ((fd.revents & POLLIN) != 0) {
        if (!read_available(ignored)) fail("the program ended during the paste");
        ignored.clear();
      }
      if ((fd.revents & POLLOUT) == 0) continue;
      const ssize_t n = ::write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) fail_errno("write to the terminal");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Reads until `marker` has come, for at most `limit`.
  void read_until(std::string_view marker, Milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    std::string bytes;
    while (bytes.find(marker) == std::string::npos) {
      if (Clock::now() >= end) fail("no \"" + std::string(marker) + "\" in time");
      // Keep the tail only: a marker may straddle two reads.
      if (bytes.size() > 65536) bytes.erase(0, bytes.size() - marker.size());
      if (readable_within(Milliseconds{100}) && !read_available(bytes)) {
        fail("the program ended before \"" + std::string(marker) + "\"");
      }
    }
  }

  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail_errno("write to the terminal");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // One update: waits for its first byte, then reads until `quiet` passes without one.
  Update read_update(Milliseconds quiet) {
    Update update;
    if (!readable_within(kFirstByteLimit)) fail("no screen update within 2 s");
    do {
      if (!read_available(update.bytes)) break;
      update.last_byte = Clock::now();
    } while (readable_within(quiet));
    if (update.bytes.empty()) fail("the program ended instead of updating its screen");
    return update;
  }

  // Bytes that arrive within `time`, read as they come.
  std::size_t bytes_within(Clock::duration time) {
    const Clock::time_point end = Clock::now() + time;
    std::string bytes;
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
      const auto left = std::chrono::ceil<Milliseconds>(end - now);
      if (readable_within(left) && !read_available(bytes)) break;
    }
    return bytes.size();
  }

  // User plus system time so far, to the nanosecond (not in clock ticks as /proc has it).
  double cpu_seconds() const {
    clockid_t clock{};
    timespec time{};
    if (::clock_getcpuclockid(pid_, &clock) != 0 || ::clock_gettime(clock, &time) != 0) {
      fail_errno("the child's CPU clock");
    }
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  }

  // Waits for the program to end by itself, reading what it still writes.
  Ending wait_end() {
    const Clock::time_point end = Clock::now() + kEndLimit;
    std::string ignored;
    while (Clock::now() < end) {
      if (readable_within(Milliseconds{50}) && !read_available(ignored)) break;
      if (exited()) break;
    }
    return reap();
  }

  // Ends the program as `kill -TERM` would.
  Ending stop() {
    ::kill(pid_, SIGTERM);
    return wait_end();
  }

 private:
  void start(int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) fail_errno("forkpty");
  }

  bool readable_within(Milliseconds timeout) {
    pollfd fd{master_, POLLIN, 0};
    for (;;) {
      const int ready = ::poll(&fd, 1, static_cast<int>(timeout.count()));
      if (ready >= 0) return ready > 0;
      if (errno != EINTR) fail_errno("poll");
    }
  }

  // False once the terminal's other side is closed (the program ended).
  bool read_available(std::string& into) {
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    return false;
  }

  bool exited() {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
  }

  Ending reap() {
    if (!exited()) ::kill(pid_, SIGKILL);
    const Ending ending = wait_for(pid_);
    pid_ = -1;
    return ending;
  }

  pid_t pid_ = -1;
  int master_ = -1;
};

// A run with standard input from a file and standard output to a file. Its standard
// error goes to /dev/null: a table's notes ("928 lines show results that rounding ...")
// are no part of the benchmark's table.
struct Batch {
  Ending ending;
  Clock::duration time{};
};

Batch run_redirected(std::vector<std::string> args, const std::string& input,
                     const std::string& output) {
  std::vector<char*> argv = exec_args(args);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) fail_errno("fork");
  if (pid == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int notes = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || notes < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
        ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(notes, STDERR_FILENO) < 0) {
      _exit(127);
    }
    set_child_environment();
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  Batch batch;
  batch.ending = wait_for(pid);
  batch.time = Clock::now() - start;
  return batch;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot write " + path.string());
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size())) {
    ++count;
  }
  return count;
}

// A folder for the run's files, removed at the end.
class WorkFolder {
 public:
  WorkFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "quorbel-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) fail_errno("mkdtemp");
    path_ = name;
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// ---- The measurements -------------------------------------------------------------

// What one screen change cost: first screen, notice to menu, menu to entry screen,
// one typed character.
struct ChangeBytes {
  std::size_t first_screen = 0;
  std::size_t notice_to_menu = 0;
  std::size_t menu_to_entry = 0;
  std::size_t typed_character = 0;
};

// What a switch of view cost in a window of 80 x 24: Ctrl-T at the antenna prompt moves
// it from rows 1-24 to rows 2-25 (the label row), and Ctrl-T again back.
struct SwitchBytes {
  std::size_t labels_on = 0;
  std::size_t labels_off = 0;
};

// Two Ctrl-T at the entry screen shown in `child`.
SwitchBytes measure_switches(PtyChild& child) {
  SwitchBytes bytes;
  child.send(kCtrlT);
  bytes.labels_on = child.read_update(kScreenQuiet).bytes.size();
  child.send(kCtrlT);
  bytes.labels_off = child.read_update(kScreenQuiet).bytes.size();
  return bytes;
}

// Key to the last byte of the screen's answer, in milliseconds.
struct Latency {
  double median_ms = 0;
  double p90_ms = 0;
  double p99_ms = 0;
};

struct SessionResults {
  ChangeBytes bytes;
  double idle_cpu_seconds = 0;
  std::size_t idle_bytes = 0;
  Latency latency;
  Latency echo_latency;  // of a bare echo, typed into in turns with the program
  long max_rss_kib = 0;
};

// `marker` stands where the screen before was blank, so that no painter can leave
// out a letter of it because the terminal already shows that letter there.
Update expect_screen(PtyChild& child, std::string_view marker, std::string_view screen) {
  Update update = child.read_update(kScreenQuiet);
  if (update.bytes.find(marker) == std::string::npos) {
    fail("the " + std::string(screen) + " did not show \"" + std::string(marker) + "\"");
  }
  return update;
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto rank =
      static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[rank];
}

Latency summary(const std::vector<double>& latencies) {
  return {percentile(latencies, 0.5), percentile(latencies, 0.9), percentile(latencies, 0.99)};
}

double time_key(PtyChild& child, char key) {
  const Clock::time_point sent = Clock::now();
  child.send(std::string_view(&key, 1));
  return milliseconds(child.read_update(kKeyQuiet).last_byte - sent);
}

char digit(int i) {
  return static_cast<char>('0' + i % 10);
}

// The least a key can cost: a program that only echoes it, in raw mode. Its times
// show what the pseudo-terminal and the machine's load add to every key.
void echo_keys() {
  termios mode{};
  if (::tcgetattr(STDIN_FILENO, &mode) != 0) return;
  ::cfmakeraw(&mode);
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &mode) != 0) return;
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) == 1) {
    if (::write(STDOUT_FILENO, &byte, 1) != 1) return;
  }
}

// Types `keys` characters at the entry screen's prompt, `already_typed` being on the
// line, and as many into a bare echo on a pty of the same kind, in turns, so that both
// meet the same load. Esc erases the line now and then; it is not timed.
void measure_typing(PtyChild& child, int keys, int already_typed, SessionResults& results) {
  PtyChild echo(echo_keys);
  std::vector<double> ours, echoed;
  ours.reserve(static_cast<std::size_t>(keys));
  echoed.reserve(static_cast<std::size_t>(keys));
  int on_line = already_typed;
  for (int i = 0; i < keys; ++i) {
    if (on_line == kCharactersPerLine) {
      child.send("\x1b");  // a lone Esc: the update comes after the decoder's short wait
      child.read_update(kScreenQuiet);
      on_line = 0;
    }
    ours.push_back(time_key(child, digit(i)));
    echoed.push_back(time_key(echo, digit(i)));
    ++on_line;
  }
  results.latency = summary(ours);
  results.echo_latency = summary(echoed);
}

SessionResults measure_session(const std::string& quorbel, const Settings& settings) {
  SessionResults results;
  PtyChild child({quorbel});
  results.bytes.first_screen =
      expect_screen(child, "press any key", "start-up notice").bytes.size();
  child.send("k");
  results.bytes.notice_to_menu =
      expect_screen(child, "ANTENNA DESIGN MATH", "main menu").bytes.size();

  const double cpu_before = child.cpu_seconds();
  results.idle_bytes = child.bytes_within(settings.idle);
  results.idle_cpu_seconds = child.cpu_seconds() - cpu_before;

  child.send("1");
  results.bytes.menu_to_entry =
      expect_screen(child, "ENTER THE FREQUENCY?", "antenna entry screen").bytes.size();
  child.send("7");
  results.bytes.typed_character = child.read_update(kScreenQuiet).bytes.size();

  measure_typing(child, settings.keys, 1, results);
  results.max_rss_kib = child.stop().max_rss_kib;
  return results;
}

// System calls the program begins while it idles at the main menu. It runs under
// strace from the start (a tracer that is the parent needs no ptrace permission), which
// logs each call with the time it began; a poll(2) begun before the idle time and still
// waiting after it is no call made while idle.
struct IdleCalls {
  long calls = 0;
  std::string how;  // what counted them
};

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

double epoch_seconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Calls in an `strace -ttt` log ("1798619441.731309 poll(...) = 1") that began between
// `from` and `to`; signals ("--- SIGWINCH") and the exit ("+++") are no calls.
long calls_between(const std::string& log, double from, double to) {
  std::istringstream lines(log);
  long calls = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    double began = 0;
    std::string name;
    if (!(fields >> began >> name) || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
    calls += began > from && began < to;
  }
  return calls;
}

IdleCalls measure_idle_calls(const std::string& quorbel, const Settings& settings,
                             const WorkFolder& work) {
  if (!on_path("strace")) fail("strace is not installed");
  const std::string log = (work / "strace.log").string();
  PtyChild child({"/usr/bin/env", "strace", "-q", "-ttt", "-o", log, quorbel});
  expect_screen(child, "press any key", "start-up notice");
  child.send("k");
  expect_screen(child, "ANTENNA DESIGN MATH", "main menu");
  const double from = epoch_seconds();
  const std::size_t bytes = child.bytes_within(settings.idle);
  const double to = epoch_seconds();
  child.send("x");
  if (!exited_with(child.wait_end(), 0)) fail("the program under strace did not end with X");
  if (bytes != 0) fail("the idle menu wrote to the terminal");
  return {calls_between(read_file(log), from, to), "strace -ttt"};
}

// A paste of many megabytes of digits into the antenna screen's entry, then an entry
// typed after it: the paste must not pile up inside the program.
struct PasteResults {
  long max_rss_kib = 0;
  double seconds = 0;  // from the paste's first byte to the answer of the entry after it
};

PasteResults measure_paste(const std::string& quorbel, const Settings& settings) {
  PtyChild child({quorbel});
  expect_screen(child, "press any key", "start-up notice");
  child.send("k");
  expect_screen(child, "ANTENNA DESIGN MATH", "main menu");
  child.send("1");
  expect_screen(child, "ENTER THE FREQUENCY?", "antenna entry screen");
  const std::string digits(static_cast<std::size_t>(settings.paste_megabytes) * 1000 * 1000, '1');
  const Clock::time_point start = Clock::now();
  child.paste(digits);
  child.send(
      "\x15"
      "7.15\r");  // Ctrl-U empties the line
  child.read_until(kResultMark, kPasteLimit);
  PasteResults results;
  results.seconds = Seconds(Clock::now() - start).count();
  results.max_rss_kib = child.stop().max_rss_kib;
  return results;
}

// The switch of view on a full screen: wrong entries at the antenna's prompt fill every
// text row and scroll it, the prompt on the bottom one (a result screen takes no Ctrl-T,
// which works during an entry only). The entries differ, as a user's mistakes do:
// ncurses finds the rows that moved by the rows that are unique.
constexpr int kWrongEntries = 8;
constexpr std::string_view kRedoMark = "Redo from start";

std::string wrong_entries() {
  std::string keys;
  for (int i = 0; i < kWrongEntries; ++i) keys += std::string("x") + digit(i) + "\r";
  return keys;
}

SwitchBytes measure_switch(const std::string& quorbel) {
  PtyChild child({quorbel}, kSmallWindowRows);
  expect_screen(child, "press any key", "start-up notice");
  child.send("k");
  expect_screen(child, "ANTENNA DESIGN MATH", "main menu");
  child.send("1");
  expect_screen(child, "ENTER THE FREQUENCY?", "antenna entry screen");
  child.send(wrong_entries());
  child.read_update(kScreenQuiet);
  const SwitchBytes bytes = measure_switches(child);
  child.stop();
  return bytes;
}

// The peer's arguments: QUORBEL's own screens, from its redirected output.
std::vector<std::string> peer_args(const std::string& quorbel, const std::string& peer,
                                   const WorkFolder& work) {
  const char* const stages[][2] = {
      {"", "notice.out"}, {"k", "upto-menu.out"}, {"k1", "upto-entry.out"}};
  std::vector<std::string> args{peer};
  for (const auto& [keys, name] : stages) {
    const std::filesystem::path input = work / (std::string(name) + ".in");
    write_file(input, keys);
    run_redirected({quorbel}, input.string(), (work / name).string());
    args.push_back((work / name).string());
  }
  return args;
}

// The same changes drawn by the ncurses peer, from QUORBEL's own screens.
ChangeBytes measure_ncurses(const std::string& quorbel, const std::string& peer,
                            const WorkFolder& work) {
  PtyChild child(peer_args(quorbel, peer, work));
  ChangeBytes bytes;
  bytes.first_screen = expect_screen(child, "press any key", "peer's notice").bytes.size();
  child.send("k");
  bytes.notice_to_menu = expect_screen(child, "ANTENNA DESIGN MATH", "peer's menu").bytes.size();
  child.send("1");
  bytes.menu_to_entry = expect_screen(child, "ENTER THE FREQUENCY?", "peer's entry").bytes.size();
  child.send("7");
  bytes.typed_character = child.read_update(kScreenQuiet).bytes.size();
  child.send("q");
  if (!exited_with(child.wait_end(), 0)) fail("the ncurses peer failed");
  return bytes;
}

// The same switch of view by the ncurses peer, on QUORBEL's own screen and label row.
SwitchBytes measure_ncurses_switch(const std::string& quorbel, const std::string& peer,
                                   const WorkFolder& work) {
  const std::filesystem::path menu = work / "upto-menu.out";
  const std::filesystem::path entry = work / "upto-full-entry.out";
  const std::filesystem::path labels = work / "label-row";
  write_file(work / "upto-menu.in", "k");
  write_file(work / "upto-full-entry.in", "k1" + wrong_entries());
  run_redirected({quorbel}, (work / "upto-menu.in").string(), menu.string());
  run_redirected({quorbel}, (work / "upto-full-entry.in").string(), entry.string());
  if (count_of(read_file(entry), kRedoMark) != kWrongEntries) fail("the wrong entries were taken");
  write_file(labels, ScreenOutput::key_label_row());
  PtyChild child({peer, "--switch", menu.string(), entry.string(), labels.string()},
                 kSmallWindowRows);
  expect_screen(child, kRedoMark, "peer's full entry screen");
  const SwitchBytes bytes = measure_switches(child);
  child.send("q");
  if (!exited_with(child.wait_end(), 0)) fail("the ncurses peer failed");
  return bytes;
}

// A text row scrolling up: on the antenna screen full of wrong entries, in a window of
// 25 rows, an entry typed up to the end of row 24 wraps, and the text rows scroll one.
// And a wrong entry on that full screen: "Redo from start" and the prompt again scroll
// the text rows up three.
struct ScrollBytes {
  std::size_t row_scrolled = 0;
  std::size_t wrong_entry = 0;
};
constexpr std::string_view kOneMoreWrongEntry = "y";
constexpr int kPromptWidth = 21;  // "ENTER THE FREQUENCY? "
constexpr int kBeforeTheWrap = 80 - kPromptWidth - 1;

ScrollBytes measure_scroll(const std::string& quorbel) {
  PtyChild child({quorbel});
  expect_screen(child, "press any key", "start-up notice");
  child.send("k");
  expect_screen(child, "ANTENNA DESIGN MATH", "main menu");
  child.send("1");
  expect_screen(child, "ENTER THE FREQUENCY?", "antenna entry screen");
  child.send(wrong_entries());
  child.read_update(kScreenQuiet);
  ScrollBytes bytes;
  child.send(kOneMoreWrongEntry);
  child.read_update(kKeyQuiet);
  child.send("\r");
  // Rows that moved may be painted over in part: no marker is sure to come out whole.
  bytes.wrong_entry = child.read_update(kScreenQuiet).bytes.size();
  for (int i = 0; i < kBeforeTheWrap; ++i) {
    child.send("1");
    if (child.read_update(kKeyQuiet).bytes != "1") fail("a typed key before the wrap did more");
  }
  child.send("1");
  bytes.row_scrolled = child.read_update(kScreenQuiet).bytes.size();
  child.stop();
  return bytes;
}

// QUORBEL's redirected output for `keys`, in the work folder under `name`.
std::string redirected_output(const std::string& quorbel, const std::string& keys,
                              const std::string& name, const WorkFolder& work) {
  const std::filesystem::path input = work / (name + ".in");
  const std::filesystem::path output = work / (name + ".out");
  write_file(input, keys);
  run_redirected({quorbel}, input.string(), output.string());
  return output.string();
}

std::size_t ncurses_bytes_of_a_key(const std::vector<std::string>& args) {
  PtyChild child(args);
  expect_screen(child, kRedoMark, "peer's full entry screen");
  child.send("1");
  const std::size_t bytes = child.read_update(kScreenQuiet).bytes.size();
  child.send("q");
  if (!exited_with(child.wait_end(), 0)) fail("the ncurses peer failed");
  return bytes;
}

ScrollBytes measure_ncurses_scroll(const std::string& quorbel, const std::string& peer,
                                   const WorkFolder& work) {
  const std::string full = "k1" + wrong_entries();
  const std::string menu = redirected_output(quorbel, "k", "upto-menu", work);
  const std::string before = redirected_output(quorbel, full + std::string(kOneMoreWrongEntry),
                                               "upto-one-more-entry", work);
  const std::string after = redirected_output(
      quorbel, full + std::string(kOneMoreWrongEntry) + "\r", "upto-one-more-redo", work);
  const std::string long_entry =
      redirected_output(quorbel,
                        full + std::string(kOneMoreWrongEntry) + "\r" +
                            std::string(static_cast<std::size_t>(kBeforeTheWrap), '1'),
                        "upto-long-entry", work);
  ScrollBytes bytes;
  bytes.wrong_entry = ncurses_bytes_of_a_key({peer, "--change", menu, before, after});
  bytes.row_scrolled = ncurses_bytes_of_a_key({peer, "--scroll", menu, long_entry});
  return bytes;
}

// From just before a program is started to the last byte of its first screen.
double startup_ms(const std::vector<std::string>& program, std::string_view marker) {
  const Clock::time_point start = Clock::now();
  PtyChild child(program);
  const Update update = expect_screen(child, marker, "first screen");
  const double ms = milliseconds(update.last_byte - start);
  child.stop();
  return ms;
}

struct Startups {
  double ours_ms = 0;
  double hello_ms = 0;
};

// The program and a C++ hello, started in turns on the same kind of pty; medians.
Startups measure_startups(const std::string& quorbel, int runs) {
  if (std::string_view(QUORBEL_HELLO_PEER).empty()) fail("the C++ hello was not built");
  std::vector<double> ours, hello;
  for (int i = 0; i < runs; ++i) {
    ours.push_back(startup_ms({quorbel}, "press any key"));
    hello.push_back(startup_ms({QUORBEL_HELLO_PEER}, "press any key"));
  }
  return {percentile(ours, 0.5), percentile(hello, 0.5)};
}

std::string batch_input(int calculations) {
  std::string input{kBatchStart};
  for (int i = 1; i < calculations; ++i) input += kBatchOne;
  input += kBatchLast;
  return input;
}

struct BatchResults {
  int calculations = 0;
  double seconds = 0;          // the whole run, start-up included
  double startup_seconds = 0;  // a run of the same program without calculations
  double peer_seconds = 0;     // the C loop's table of the same frequencies, and empty
  double peer_startup_seconds = 0;
  long max_rss_kib = 0;
  long peer_max_rss_kib = 0;
};

// The input is checked on a short run first: every calculation shows its result.
void check_batch_input(const std::string& quorbel, const WorkFolder& work) {
  constexpr int kSample = 3;
  const std::string input = (work / "sample.in").string();
  const std::string output = (work / "sample.out").string();
  write_file(input, batch_input(kSample));
  const Batch sample = run_redirected({quorbel}, input, output);
  if (!exited_with(sample.ending, 0)) fail("the batch input does not end the program cleanly");
  if (count_of(read_file(output), kResultMark) != kSample) {
    fail("the batch input does not give one result per calculation");
  }
}

// The best of a run, kept over turns: other work on the machine only ever adds time.
struct BestRun {
  std::vector<std::string> program;
  std::string input;
  std::optional<Batch> best;
  void take_turn() {
    const Batch run = run_redirected(program, input, "/dev/null");
    if (!exited_with(run.ending, 0)) fail(program[0] + " failed its batch run");
    if (!best || run.time < best->time) best = run;
  }
  double seconds() const { return Seconds(best->time).count(); }
};

std::vector<std::string> c_loop_of(std::string_view form);

BatchResults measure_batch(const std::string& quorbel, const Settings& settings,
                           const WorkFolder& work) {
  const int calculations = settings.calculations;
  check_batch_input(quorbel, work);
  const std::string input = (work / "batch.in").string();
  const std::string empty = (work / "no-calculation.in").string();
  const std::string peer_input = (work / "batch-peer.in").string();
  const std::string peer_empty = (work / "batch-peer-empty.in").string();
  write_file(input, batch_input(calculations));
  write_file(empty, "kx");
  std::string frequencies;
  for (int i = 0; i < calculations; ++i) frequencies += "7.15\n";
  write_file(peer_input, frequencies);
  write_file(peer_empty, "");
  const std::vector<std::string> peer = c_loop_of("antenna");
  std::array runs{BestRun{{quorbel}, input, {}}, BestRun{{quorbel}, empty, {}},
                  BestRun{peer, peer_input, {}}, BestRun{peer, peer_empty, {}}};
  for (int i = 0; i < settings.batch_runs; ++i) {
    for (BestRun& run : runs) run.take_turn();
  }
  BatchResults results{calculations, runs[0].seconds(), runs[1].seconds(), runs[2].seconds(),
                       runs[3].seconds()};
  results.max_rss_kib = runs[0].best->ending.max_rss_kib;
  results.peer_max_rss_kib = runs[2].best->ending.max_rss_kib;
  return results;
}

// ---- The table ----------------------------------------------------------------------

struct Row {
  std::string what;
  std::string measured;
  std::string goal;
  std::string result;
};

template <typename... Args>
std::string text(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string verdict(bool met) {
  return met ? "ok" : "FAIL";
}

// Thousands separated by commas, for the larger counts.
std::string grouped(long long value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void print_table(const std::string& title, const std::vector<Row>& rows) {
  const Row header{"what", "measured", "goal", "result"};
  std::size_t widths[3] = {header.what.size(), header.measured.size(), header.goal.size()};
  for (const Row& row : rows) {
    widths[0] = std::max(widths[0], row.what.size());
    widths[1] = std::max(widths[1], row.measured.size());
    widths[2] = std::max(widths[2], row.goal.size());
  }
  auto line = [&](const Row& row) {
    std::printf("%-*s  %-*s  %-*s  %s\n", static_cast<int>(widths[0]), row.what.c_str(),
                static_cast<int>(widths[1]), row.measured.c_str(), static_cast<int>(widths[2]),
                row.goal.c_str(), row.result.c_str());
  };
  std::printf("%s\n", title.c_str());
  line(header);
  line({std::string(widths[0], '-'), std::string(widths[1], '-'), std::string(widths[2], '-'),
        "------"});
  for (const Row& row : rows) line({row.what, row.measured, row.goal, row.result});
}

// A section's rows, or rows that say why it could not be measured.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::string failure;
};

template <typename T>
Outcome<T> attempt(const std::function<T()>& measure) {
  try {
    return {measure(), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.what};
  } catch (const std::exception& error) {
    return {std::nullopt, error.what()};
  }
}

Row not_measured(std::string what, const Goal& goal, const std::string& why) {
  return {std::move(what), "not measured: " + why, goal.text, "FAIL"};
}

struct Peer {
  std::string path;            // empty: not built
  std::string missing_reason;  // why, when not built
};

struct Report {
  std::vector<Row> rows;
  void add(Row row) { rows.push_back(std::move(row)); }
  bool passed() const {
    return std::none_of(rows.begin(), rows.end(),
                        [](const Row& row) { return row.result == "FAIL"; });
  }
};

void add_session_rows(const Outcome<SessionResults>& session, const Settings& settings,
                      Report& report) {
  const std::string idle_what =
      text("CPU while idle at the main menu, %d s", static_cast<int>(settings.idle.count()));
  const std::string latency_what = text("key to last byte, %d keys typed in a pty", settings.keys);
  if (!session.value) {
    report.add(not_measured(idle_what, kIdleCpuGoal, session.failure));
    report.add(not_measured(latency_what, kLatencyGoal, session.failure));
    return;
  }
  const SessionResults& s = *session.value;
  report.add({idle_what, text("%.4f s (%zu bytes written)", s.idle_cpu_seconds, s.idle_bytes),
              kIdleCpuGoal.text, verdict(s.idle_cpu_seconds <= kIdleCpuGoal.limit)});
  const Latency& echo = s.echo_latency;
  const auto ratio = [](double ours, double theirs) { return ours / std::max(theirs, 1e-9); };
  const double median_ratio = ratio(s.latency.median_ms, echo.median_ms);
  const double p90_ratio = ratio(s.latency.p90_ms, echo.p90_ms);
  report.add({latency_what,
              text("median %.3f / echo %.3f ms = %.2f, p90 %.3f / %.3f = %.2f, p99 %.2f / %.2f",
                   s.latency.median_ms, echo.median_ms, median_ratio, s.latency.p90_ms, echo.p90_ms,
                   p90_ratio, s.latency.p99_ms, echo.p99_ms),
              kLatencyGoal.text, verdict(median_ratio <= kLatencyGoal.limit)});
}

// One change's bytes against what ncurses sends for the same change; `most`, where set,
// is a limit on ours alone, which holds without the peer too.
void add_bytes_row(const char* what, std::size_t ours, const std::optional<std::size_t>& theirs,
                   const std::string& their_failure, const Peer& peer, const Goal& goal,
                   std::optional<std::size_t> most, Report& report) {
  const bool few = !most || ours <= *most;
  if (peer.path.empty()) {
    report.add({what, text("%zu, ncurses n/a (%s)", ours, peer.missing_reason.c_str()), goal.text,
                few ? "n/a" : "FAIL"});
    return;
  }
  if (!theirs) {
    report.add({what, text("%zu, ncurses not measured: %s", ours, their_failure.c_str()), goal.text,
                "FAIL"});
    return;
  }
  const double ratio = static_cast<double>(ours) / static_cast<double>(*theirs);
  report.add({what, text("%zu / ncurses %zu = %.2f", ours, *theirs, ratio), goal.text,
              verdict(few && ratio <= goal.limit)});
}

// The bytes of each change in `changes`, as `Bytes` holds them, ours and ncurses's.
template <typename Bytes, typename Change, std::size_t count>
void add_bytes_rows(const std::optional<Bytes>& ours, const std::string& our_failure,
                    const Outcome<Bytes>& ncurses, const Change (&changes)[count], const Peer& peer,
                    const Goal& goal, std::optional<std::size_t> most, Report& report) {
  for (const Change& change : changes) {
    if (!ours) {
      report.add(not_measured(change.what, goal, our_failure));
      continue;
    }
    std::optional<std::size_t> theirs;
    if (ncurses.value) theirs = (*ncurses.value).*change.bytes;
    add_bytes_row(change.what, (*ours).*change.bytes, theirs, ncurses.failure, peer, goal, most,
                  report);
  }
}

void add_byte_rows(const Outcome<SessionResults>& session, const Outcome<ChangeBytes>& ncurses,
                   const Peer& peer, Report& report) {
  struct Change {
    const char* what;
    std::size_t ChangeBytes::*bytes;
  };
  constexpr Change kChanges[] = {
      {"bytes: first screen", &ChangeBytes::first_screen},
      {"bytes: notice -> main menu", &ChangeBytes::notice_to_menu},
      {"bytes: main menu -> antenna entry (key 1)", &ChangeBytes::menu_to_entry},
      {"bytes: one typed character", &ChangeBytes::typed_character},
  };
  std::optional<ChangeBytes> ours;
  if (session.value) ours = session.value->bytes;
  add_bytes_rows(ours, session.failure, ncurses, kChanges, peer, kByteRatioGoal, std::nullopt,
                 report);
}

void add_switch_rows(const Outcome<SwitchBytes>& session, const Outcome<SwitchBytes>& ncurses,
                     const Peer& peer, Report& report) {
  struct Change {
    const char* what;
    std::size_t SwitchBytes::*bytes;
  };
  constexpr Change kOn[] = {
      {"bytes: 80 x 24 full antenna entry, Ctrl-T (rows 1-24 -> 2-25)", &SwitchBytes::labels_on}};
  constexpr Change kOff[] = {{"bytes: 80 x 24 full antenna entry, Ctrl-T again (rows 2-25 -> 1-24)",
                              &SwitchBytes::labels_off}};
  add_bytes_rows(session.value, session.failure, ncurses, kOn, peer, kLabelsOnGoal,
                 kMostSwitchBytes, report);
  add_bytes_rows(session.value, session.failure, ncurses, kOff, peer, kLabelsOffGoal,
                 kMostSwitchBytes, report);
}

void add_scroll_row(const Outcome<ScrollBytes>& session, const Outcome<ScrollBytes>& ncurses,
                    const Peer& peer, Report& report) {
  struct Change {
    const char* what;
    std::size_t ScrollBytes::*bytes;
  };
  constexpr Change kChanges[] = {
      {"bytes: a wrong entry on a full screen, the text rows scroll up", &ScrollBytes::wrong_entry},
      {"bytes: a typed key wraps row 24, the text rows scroll up", &ScrollBytes::row_scrolled}};
  add_bytes_rows(session.value, session.failure, ncurses, kChanges, peer, kByteRatioGoal,
                 std::nullopt, report);
}

void add_startup_row(const Outcome<Startups>& startup, int runs, Report& report) {
  const std::string what = "start-up to first complete screen";
  if (!startup.value) {
    report.add(not_measured(what, kStartupGoal, startup.failure));
    return;
  }
  const Startups& s = *startup.value;
  const double ratio = s.ours_ms / std::max(s.hello_ms, 1e-9);
  report.add({what,
              text("%.2f ms / C++ hello %.2f ms = %.2f (medians of %d in turns)", s.ours_ms,
                   s.hello_ms, ratio, runs),
              kStartupGoal.text, verdict(ratio <= kStartupGoal.limit)});
}

void add_memory_row(const Outcome<SessionResults>& session, const Outcome<BatchResults>& batch,
                    Report& report) {
  const std::string what = "peak resident memory (ru_maxrss)";
  if (!session.value || !batch.value) {
    report.add(not_measured(what, kMemoryGoal, session.value ? batch.failure : session.failure));
    return;
  }
  const double terminal = static_cast<double>(session.value->max_rss_kib) / 1024;
  const double redirected = static_cast<double>(batch.value->max_rss_kib) / 1024;
  const double c_loop = static_cast<double>(batch.value->peer_max_rss_kib) / 1024;
  report.add({what,
              text("%.2f MiB in the pty, %.2f MiB batch / C loop %.2f MiB = %.2f", terminal,
                   redirected, c_loop, redirected / std::max(c_loop, 1e-9)),
              kMemoryGoal.text, verdict(std::max(terminal, redirected) < kMemoryGoal.limit)});
}

void add_idle_calls_row(const Outcome<IdleCalls>& idle, const Settings& settings, Report& report) {
  const std::string what =
      text("system calls in %d s idle at the main menu", static_cast<int>(settings.idle.count()));
  if (!idle.value) {
    report.add(not_measured(what, kIdleCallsGoal, idle.failure));
    return;
  }
  report.add({what, text("%ld (%s)", idle.value->calls, idle.value->how.c_str()),
              kIdleCallsGoal.text,
              verdict(static_cast<double>(idle.value->calls) <= kIdleCallsGoal.limit)});
}

void add_paste_row(const Outcome<PasteResults>& paste, const Settings& settings, Report& report) {
  const std::string what =
      text("peak resident memory during a %d MB paste", settings.paste_megabytes);
  if (!paste.value) {
    report.add(not_measured(what, kPasteMemoryGoal, paste.failure));
    return;
  }
  const double mib = static_cast<double>(paste.value->max_rss_kib) / 1024;
  report.add({what, text("%.2f MiB (taken in %.1f s)", mib, paste.value->seconds),
              kPasteMemoryGoal.text, verdict(mib < kPasteMemoryGoal.limit)});
}

void add_batch_row(const Outcome<BatchResults>& batch, const Settings& settings, Report& report) {
  const std::string what =
      grouped(settings.calculations) +
      text(" antenna calculations, redirected, best of %d in turns", settings.batch_runs);
  if (!batch.value) {
    report.add(not_measured(what, kBatchGoal, batch.failure));
    return;
  }
  const BatchResults& b = *batch.value;
  // Start-up and the end are taken out of both: they are measured in their own row.
  const double ours = std::max(b.seconds - b.startup_seconds, 1e-9);
  const double theirs = std::max(b.peer_seconds - b.peer_startup_seconds, 1e-9);
  const double rate = b.calculations / ours;
  report.add({what,
              text("%.3f s / C loop %.3f s = %.2f (start-ups off), ", ours, theirs, ours / theirs) +
                  grouped(static_cast<long long>(rate)) + "/s",
              kBatchGoal.text, verdict(ours / theirs <= kBatchGoal.limit)});
}

// ---- The command line's tables ---------------------------------------------------------

// The benchmark run again as a small process that starts the measured one: a child
// forked from this big one would carry this one's memory into its peak (the kernel keeps
// the largest resident size a process had, before its exec too).
constexpr std::string_view kMeasuredRun = "--run-measured";

// One run of a program alone: its time from fork to exit, and its own peak memory.
struct MeasuredRun {
  bool exited_zero = false;
  double seconds = 0;
  long max_rss_kib = 0;
  double cpu_seconds = 0;
};

std::string own_path() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) fail("cannot find the benchmark's own program: " + error.message());
  return path.string();
}

MeasuredRun run_measured(const std::vector<std::string>& program, const std::string& input,
                         const WorkFolder& work) {
  const std::string report = (work / "measured-run.txt").string();
  std::vector<std::string> args{own_path(), std::string(kMeasuredRun), report};
  args.insert(args.end(), program.begin(), program.end());
  const Batch batch = run_redirected(args, input, "/dev/null");
  MeasuredRun run;
  std::istringstream in(read_file(report));
  if (!(in >> run.seconds >> run.max_rss_kib >> run.cpu_seconds))
    fail("the measured run left no figures");
  run.exited_zero = exited_with(batch.ending, 0);
  return run;
}

// Each kind of table runs `quorbel CALCULATION -` from a file to /dev/null against the
// C loop that a user would write for the same entries, interleaved, so that both share
// whatever else the machine does; the row judges the median of the pairs' ratios.
constexpr Goal kTableGoal{1.0, "ours/C loop <= 1.0"};
// A table whose lines end in CR alone against the same table with LF.
constexpr Goal kCrTableGoal{1.1, "CR/LF <= 1.1"};
// --quick's tables take a few hundredths of a second each, where a tick of the clock or a
// busy neighbour core moves a ratio by a tenth: it judges them with this much room, and
// the full run by the goals themselves.
constexpr Goal kQuickTableGoal{1.15, "ours/C loop <= 1.15 (quick)"};
constexpr Goal kQuickCrTableGoal{1.25, "CR/LF <= 1.25 (quick)"};
// The program's own memory must not grow from a table of 10^5 lines to one of 10^6.
constexpr Goal kTableMemoryGoal{0.5, "growth <= 0.5 MiB"};

// The same pseudo-random entries in every run.
class Entries {
 public:
  unsigned below(unsigned limit) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % limit;
  }

 private:
  unsigned state_ = 20261230;
};

constexpr unsigned kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                             33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

unsigned e24_value(Entries& e) {
  return kE24[e.below(std::size(kE24))];
}

std::string plain_frequency(Entries& e) {
  return text("%.3f", 1.8 + e.below(448200) / 1000.0);
}
std::string prefixed_frequency(Entries& e) {
  return text("%uk", 1800 + e.below(448200));
}
// An E24 value in resistor notation, in one of `shapes`: 'a' and 'b' stand for its
// two digits.
template <std::size_t count>
std::string resistor_notation(Entries& e, const std::string_view (&shapes)[count]) {
  const unsigned value = e24_value(e);
  std::string notation{shapes[e.below(count)]};
  for (char& c : notation) {
    if (c == 'a') c = digit(static_cast<int>(value / 10));
    if (c == 'b') c = digit(static_cast<int>(value % 10));
  }
  return notation;
}
constexpr std::string_view kOhmsShapes[] = {"akb", "abk", "aMb", "abR"};
// The colours take the letter in place of the point only.
constexpr std::string_view kColourShapes[] = {"akb", "aMb"};

std::string volts_and_ohms(Entries& e) {
  return text("%u.%u ", 1 + e.below(99), e.below(10)) + resistor_notation(e, kOhmsShapes);
}
std::string whole_ohms_in_notation(Entries& e) {
  return resistor_notation(e, kColourShapes);
}
std::string metric_height(Entries& e) {
  return text("%u.%02um", 1 + e.below(300), e.below(100));
}
std::string whole_ohms(Entries& e) {
  return std::to_string(e24_value(e)) + std::string(e.below(6), '0');
}
std::string coil_sizes(Entries& e) {
  return text("%u.%u %u.%u %u", 1 + e.below(9), e.below(10), 1 + e.below(9), e.below(10),
              1 + e.below(500));
}

struct TableKind {
  const char* what;
  const char* calculation;  // quorbel's
  const char* form;         // the C loop's
  std::string (*entry)(Entries&);
  const char* mark;  // the first label of each set's answer
};
constexpr TableKind kTableKinds[] = {
    {"plain (7.150)", "antenna", "antenna", plain_frequency, "full wave\t"},
    {"prefixed (7150k)", "antenna", "prefixed", prefixed_frequency, "full wave\t"},
    {"resistor notation (12.5 4k7)", "current", "resistance", volts_and_ohms, "current\t"},
    {"metric (3.05m)", "horizon", "metric", metric_height, "maximum horizontal distance\t"},
    {"colours (4700)", "colors", "colours", whole_ohms, "first band\t"},
    {"colours in resistor notation (4k7)", "colors", "colour-notation", whole_ohms_in_notation,
     "first band\t"},
    {"coil (3.3 3.1 345)", "coil", "coil", coil_sizes, "inductance\t"},
};
const TableKind& kPlainTable = kTableKinds[0];

std::string table_input(const TableKind& kind, int sets, char line_end) {
  Entries entries;
  std::string input;
  for (int i = 0; i < sets; ++i) {
    input += kind.entry(entries);
    input += line_end;
  }
  return input;
}

// A program run on a table, as a command and the file it reads.
struct TableRun {
  std::vector<std::string> program;
  std::string input;
};

double median(std::vector<double> values) {
  return percentile(std::move(values), 0.5);
}

// Medians of `pairs` runs of each, taken in turns (who goes first alternates). The
// ratio is of CPU time, the program's own work: waiting for a core on a busy machine
// is the load's, not the program's. The wall times are shown beside it.
struct Comparison {
  double ours_seconds = 0;  // CPU
  double theirs_seconds = 0;
  double ratio = 0;       // the median of the pairs' CPU ratios
  double wall_ratio = 0;  // the median of the pairs' wall-clock ratios
  int pairs = 0;
};

MeasuredRun timed_run(const TableRun& run, const WorkFolder& work) {
  const MeasuredRun measured = run_measured(run.program, run.input, work);
  if (!measured.exited_zero) fail(run.program[0] + " failed on the table");
  return measured;
}

double ratio_of(double ours, double theirs) {
  return ours / std::max(theirs, 1e-9);
}

Comparison compare_interleaved(const TableRun& ours, const TableRun& theirs, int pairs,
                               const WorkFolder& work) {
  std::vector<double> our_times, their_times, ratios, wall_ratios;
  for (int i = 0; i < pairs; ++i) {
    MeasuredRun our, their;
    if (i % 2 == 0) {
      our = timed_run(ours, work);
      their = timed_run(theirs, work);
    } else {
      their = timed_run(theirs, work);
      our = timed_run(ours, work);
    }
    our_times.push_back(our.cpu_seconds);
    their_times.push_back(their.cpu_seconds);
    ratios.push_back(ratio_of(our.cpu_seconds, their.cpu_seconds));
    wall_ratios.push_back(ratio_of(our.seconds, their.seconds));
  }
  return {median(our_times), median(their_times), median(ratios), median(wall_ratios), pairs};
}

// Both programs answer a short table one set a line before they are timed.
void check_answers(const TableRun& run, const std::string& mark, int sets, const WorkFolder& work) {
  const std::string answers = (work / "table-sample.out").string();
  if (!exited_with(run_redirected(run.program, run.input, answers).ending, 0) ||
      count_of(read_file(answers), mark) != static_cast<std::size_t>(sets)) {
    fail(run.program[0] + " does not answer one set a line");
  }
}

std::vector<std::string> c_loop_of(std::string_view form) {
  if (std::string_view(QUORBEL_TABLE_PEER).empty()) fail("the C loop was not built");
  return {QUORBEL_TABLE_PEER, std::string(form)};
}

std::vector<std::string> table_peer(const TableKind& kind) {
  return c_loop_of(kind.form);
}

Comparison measure_table_kind(const std::string& quorbel, const TableKind& kind,
                              const Settings& settings, const WorkFolder& work) {
  constexpr int kSample = 3;
  const std::string sample = (work / "table-sample.in").string();
  write_file(sample, table_input(kind, kSample, '\n'));
  const TableRun ours{{quorbel, kind.calculation, "-"}, sample};
  const TableRun theirs{table_peer(kind), sample};
  check_answers(ours, kind.mark, kSample, work);
  check_answers(theirs, kind.mark, kSample, work);
  const std::string input = (work / "table.in").string();
  write_file(input, table_input(kind, settings.table_sets, '\n'));
  return compare_interleaved({ours.program, input}, {theirs.program, input}, settings.table_runs,
                             work);
}

// The plain table with CR line ends against the same with LF.
Comparison measure_cr_table(const std::string& quorbel, const Settings& settings,
                            const WorkFolder& work) {
  const std::vector<std::string> program{quorbel, kPlainTable.calculation, "-"};
  const std::string sample = (work / "table-sample.in").string();
  write_file(sample, table_input(kPlainTable, 3, '\r'));
  check_answers({program, sample}, kPlainTable.mark, 3, work);
  const std::string cr = (work / "table-cr.in").string();
  const std::string lf = (work / "table-lf.in").string();
  write_file(cr, table_input(kPlainTable, settings.table_sets, '\r'));
  write_file(lf, table_input(kPlainTable, settings.table_sets, '\n'));
  return compare_interleaved({program, cr}, {program, lf}, settings.table_runs, work);
}

struct TableMemory {
  long short_kib = 0;
  long long_kib = 0;
};

TableMemory measure_table_memory(const std::string& quorbel, const WorkFolder& work) {
  constexpr int kLongTable = 1000000;
  const std::vector<std::string> program{quorbel, kPlainTable.calculation, "-"};
  const std::string input = (work / "table-memory.in").string();
  TableMemory memory;
  write_file(input, table_input(kPlainTable, kLongTable / 10, '\n'));
  memory.short_kib = run_measured(program, input, work).max_rss_kib;
  write_file(input, table_input(kPlainTable, kLongTable, '\n'));
  memory.long_kib = run_measured(program, input, work).max_rss_kib;
  return memory;
}

std::string comparison_text(const Comparison& c, const char* theirs) {
  return text("CPU %.3f s / %s %.3f s = %.2f, wall %.2f (medians of %d in turns)", c.ours_seconds,
              theirs, c.theirs_seconds, c.ratio, c.wall_ratio, c.pairs);
}

void add_table_rows(const std::string& quorbel, const Settings& settings, const WorkFolder& work,
                    Report& report) {
  const std::string lines = grouped(settings.table_sets) + " lines";
  const Goal& table_goal = settings.quick ? kQuickTableGoal : kTableGoal;
  const Goal& cr_goal = settings.quick ? kQuickCrTableGoal : kCrTableGoal;
  for (const TableKind& kind : kTableKinds) {
    const std::string what = "table " + std::string(kind.what) + ", " + lines;
    const auto c =
        attempt<Comparison>([&] { return measure_table_kind(quorbel, kind, settings, work); });
    if (!c.value) {
      report.add(not_measured(what, table_goal, c.failure));
      continue;
    }
    report.add({what, comparison_text(*c.value, "C loop"), table_goal.text,
                verdict(c.value->ratio <= table_goal.limit)});
  }
  const std::string cr_what = "table plain with CR line ends, " + lines;
  const auto cr = attempt<Comparison>([&] { return measure_cr_table(quorbel, settings, work); });
  if (!cr.value) {
    report.add(not_measured(cr_what, cr_goal, cr.failure));
  } else {
    report.add({cr_what, comparison_text(*cr.value, "LF"), cr_goal.text,
                verdict(cr.value->ratio <= cr_goal.limit)});
  }
  const std::string memory_what = "table's own peak memory, 1,000,000 lines against 100,000";
  const auto memory = attempt<TableMemory>([&] { return measure_table_memory(quorbel, work); });
  if (!memory.value) {
    report.add(not_measured(memory_what, kTableMemoryGoal, memory.failure));
    return;
  }
  const double short_mib = static_cast<double>(memory.value->short_kib) / 1024;
  const double long_mib = static_cast<double>(memory.value->long_kib) / 1024;
  report.add({memory_what, text("%.2f MiB against %.2f MiB", long_mib, short_mib),
              kTableMemoryGoal.text, verdict(long_mib - short_mib <= kTableMemoryGoal.limit)});
}

// The small process of a measured run: starts the program with the streams it was
// given, waits for it and writes its time and peak memory to `report`; ends as it ended.
int run_measured_child(std::string report, std::vector<std::string> program) {
  std::vector<char*> argv = exec_args(program);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  const Ending ending = wait_for(pid);
  const double seconds = Seconds(Clock::now() - start).count();
  std::FILE* out = std::fopen(report.c_str(), "w");
  if (out == nullptr ||
      std::fprintf(out, "%.6f %ld %.6f\n", seconds, ending.max_rss_kib, ending.cpu_seconds) < 0 ||
      std::fclose(out) != 0) {
    return 127;
  }
  return WIFEXITED(ending.status) ? WEXITSTATUS(ending.status) : 128 + WTERMSIG(ending.status);
}

struct CommandLine {
  bool quick = false;
  std::string quorbel = QUORBEL_BINARY;
  Peer peer;
};

std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine line;
#ifdef QUORBEL_NCURSES_PEER
  line.peer.path = QUORBEL_NCURSES_PEER;
#else
  line.peer.missing_reason = QUORBEL_NCURSES_MISSING;
#endif
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--quick") {
      line.quick = true;
    } else if (arg == "--quorbel" && i + 1 < argc) {
      line.quorbel = argv[++i];
    } else if (arg == "--peer" && i + 1 < argc) {
      line.peer.path = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return line;
}

// Other work on the machine shows in the times; the title says how much there was, at
// the start and at the end (the average of a minute lags behind a load that changes).
std::optional<double> load_average() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  if (!(in >> load)) return std::nullopt;
  return load;
}

std::string machine_load(std::optional<double> start, std::optional<double> end) {
  if (!start || !end) return "load unknown";
  return text("load average %.2f at the start and %.2f at the end on %ld cores", *start, *end,
              ::sysconf(_SC_NPROCESSORS_ONLN));
}

int run(const CommandLine& line) {
  const std::optional<double> load_at_start = load_average();
  const Settings& settings = line.quick ? kQuick : kFull;
  const WorkFolder work;
  const auto session =
      attempt<SessionResults>([&] { return measure_session(line.quorbel, settings); });
  const auto switches = attempt<SwitchBytes>([&] { return measure_switch(line.quorbel); });
  const auto scroll = attempt<ScrollBytes>([&] { return measure_scroll(line.quorbel); });
  Outcome<ChangeBytes> ncurses;
  Outcome<SwitchBytes> ncurses_switches;
  Outcome<ScrollBytes> ncurses_scroll;
  if (!line.peer.path.empty()) {
    ncurses =
        attempt<ChangeBytes>([&] { return measure_ncurses(line.quorbel, line.peer.path, work); });
    ncurses_switches = attempt<SwitchBytes>(
        [&] { return measure_ncurses_switch(line.quorbel, line.peer.path, work); });
    ncurses_scroll = attempt<ScrollBytes>(
        [&] { return measure_ncurses_scroll(line.quorbel, line.peer.path, work); });
  }
  const auto startup =
      attempt<Startups>([&] { return measure_startups(line.quorbel, settings.startups); });
  const auto batch =
      attempt<BatchResults>([&] { return measure_batch(line.quorbel, settings, work); });
  const auto idle_calls =
      attempt<IdleCalls>([&] { return measure_idle_calls(line.quorbel, settings, work); });
  const auto paste = attempt<PasteResults>([&] { return measure_paste(line.quorbel, settings); });

  Report report;
  add_session_rows(session, settings, report);
  add_byte_rows(session, ncurses, line.peer, report);
  add_switch_rows(switches, ncurses_switches, line.peer, report);
  add_scroll_row(scroll, ncurses_scroll, line.peer, report);
  add_startup_row(startup, settings.startups, report);
  add_memory_row(session, batch, report);
  add_table_rows(line.quorbel, settings, work, report);
  add_batch_row(batch, settings, report);
  add_idle_calls_row(idle_calls, settings, report);
  add_paste_row(paste, settings, report);
  print_table(std::string("QUORBEL benchmark") + (line.quick ? " (quick run)" : "") + ": " +
                  std::string(kTerm) + " pty of 80 x 25, " +
                  machine_load(load_at_start, load_average()),
              report.rows);
  return report.passed() ? 0 : 1;
}

}  // namespace

}  // namespace quorbel::bench

int main(int argc, char** argv) {
  if (argc >= 4 && argv[1] == quorbel::bench::kMeasuredRun) {
    try {
      return quorbel::bench::run_measured_child(argv[2], {argv + 3, argv + argc});
    } catch (const quorbel::bench::Failure&) {
      return 127;
    }
  }
  const auto line = quorbel::bench::parse(argc, argv);
  if (!line) {
    std::fprintf(stderr, "usage: %s [--quick] [--quorbel PATH] [--peer PATH]\n", argv[0]);
    return 2;
  }
  try {
    return quorbel::bench::run(*line);
  } catch (const quorbel::bench::Failure& failure) {
    std::fprintf(stderr, "quorbel_bench: %s\n", failure.what.c_str());
    return 1;
  }
}
