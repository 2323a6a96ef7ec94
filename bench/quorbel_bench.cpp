// Measures QUORBEL the way a user's terminal and a user's scripts see it: the program
// runs in a pseudo-terminal of 80 x 25 (of 80 x 24 for the switch of view, or with
// redirected streams for the batch run),
// and only what comes out of it is counted. Prints one table; see bench/run.
//
// Exit status: 0 when every measurement was made (whether or not it met its goal),
// 1 when one could not be made, 2 for a wrong command line.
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
};
constexpr Settings kFull{std::chrono::seconds{10}, 1000, 100000, 5, 21, 10};
constexpr Settings kQuick{std::chrono::seconds{1}, 100, 2000, 15, 5, 1};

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
constexpr Goal kLatencyGoal{1.0, "p99 < 1 ms"};  // the 99th percentile
constexpr Goal kByteRatioGoal{1.0, "ours/ncurses <= 1.0"};
// The switch of view at 80 x 24: the bytes at most, and at most this much of ncurses'.
constexpr std::size_t kMostSwitchBytes = 100;
constexpr Goal kSwitchRatioGoal{1.5, "<= 100, ours/ncurses <= 1.5"};
constexpr Goal kStartupGoal{5.0, "< 5 ms"};
constexpr Goal kMemoryGoal{4.0, "< 4 MiB"};
constexpr Goal kThroughputGoal{200000, ">= 200,000/s"};  // calculations a second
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
  int status = 0;        // as waitpid reports it
  long max_rss_kib = 0;  // the child's peak resident memory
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
  return {status, usage.ru_maxrss};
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

// A run with standard input from a file and standard output to a file.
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
    if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0) {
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
  double p99_ms = 0;
};

struct SessionResults {
  ChangeBytes bytes;
  double idle_cpu_seconds = 0;
  std::size_t idle_bytes = 0;
  Latency latency;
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
  return {percentile(latencies, 0.5), percentile(latencies, 0.99)};
}

double time_key(PtyChild& child, char key) {
  const Clock::time_point sent = Clock::now();
  child.send(std::string_view(&key, 1));
  return milliseconds(child.read_update(kKeyQuiet).last_byte - sent);
}

char digit(int i) {
  return static_cast<char>('0' + i % 10);
}

// Types `keys` characters at the entry screen's prompt, `already_typed` being on the
// line. Esc erases the line now and then; it is not timed.
Latency measure_typing(PtyChild& child, int keys, int already_typed) {
  std::vector<double> latencies;
  int on_line = already_typed;
  for (int i = 0; i < keys; ++i) {
    if (on_line == kCharactersPerLine) {
      child.send("\x1b");  // a lone Esc: the update comes after the decoder's short wait
      child.read_update(kScreenQuiet);
      on_line = 0;
    }
    latencies.push_back(time_key(child, digit(i)));
    ++on_line;
  }
  return summary(latencies);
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

Latency measure_echo(int keys) {
  PtyChild child(echo_keys);
  std::vector<double> latencies;
  for (int i = 0; i < keys; ++i) latencies.push_back(time_key(child, digit(i)));
  return summary(latencies);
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

  results.latency = measure_typing(child, settings.keys, 1);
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

SwitchBytes measure_switch(const std::string& quorbel) {
  PtyChild child({quorbel}, kSmallWindowRows);
  expect_screen(child, "press any key", "start-up notice");
  child.send("k");
  expect_screen(child, "ANTENNA DESIGN MATH", "main menu");
  child.send("1");
  expect_screen(child, "ENTER THE FREQUENCY?", "antenna entry screen");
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

// The same switch of view by the ncurses peer, with QUORBEL's own label row.
SwitchBytes measure_ncurses_switch(const std::string& quorbel, const std::string& peer,
                                   const WorkFolder& work) {
  std::vector<std::string> args = peer_args(quorbel, peer, work);
  const std::filesystem::path labels = work / "label-row";
  write_file(labels, ScreenOutput::key_label_row());
  args.push_back(labels.string());
  PtyChild child(args, kSmallWindowRows);
  expect_screen(child, "ENTER THE FREQUENCY?", "peer's entry");
  const SwitchBytes bytes = measure_switches(child);
  child.send("q");
  if (!exited_with(child.wait_end(), 0)) fail("the ncurses peer failed");
  return bytes;
}

// From just before the program is started to the last byte of its first screen.
double measure_startup_ms(const std::string& quorbel, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    PtyChild child({quorbel});
    const Update update = expect_screen(child, "press any key", "start-up notice");
    times.push_back(milliseconds(update.last_byte - start));
    child.stop();
  }
  return percentile(times, 0.5);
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
  long max_rss_kib = 0;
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

Batch best_run(const std::string& quorbel, const std::string& input, int runs) {
  std::optional<Batch> best;
  for (int i = 0; i < runs; ++i) {
    const Batch run = run_redirected({quorbel}, input, "/dev/null");
    if (!exited_with(run.ending, 0)) fail("the batch run failed");
    if (!best || run.time < best->time) best = run;
  }
  return *best;
}

BatchResults measure_batch(const std::string& quorbel, const Settings& settings,
                           const WorkFolder& work) {
  const int calculations = settings.calculations;
  check_batch_input(quorbel, work);
  const std::string input = (work / "batch.in").string();
  const std::string empty = (work / "no-calculation.in").string();
  write_file(input, batch_input(calculations));
  write_file(empty, "kx");
  const Batch batch = best_run(quorbel, input, settings.batch_runs);
  const Batch startup = best_run(quorbel, empty, settings.batch_runs);
  return {calculations, Seconds(batch.time).count(), Seconds(startup.time).count(),
          batch.ending.max_rss_kib};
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
  for (const Row& row : rows) line(row);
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
  bool complete = true;
};

void add_session_rows(const Outcome<SessionResults>& session, const Outcome<Latency>& echo,
                      const Settings& settings, Report& report) {
  const std::string idle_what =
      text("CPU while idle at the main menu, %d s", static_cast<int>(settings.idle.count()));
  const std::string latency_what = text("key to last byte, %d keys typed in a pty", settings.keys);
  if (!session.value) {
    report.complete = false;
    report.rows.push_back(not_measured(idle_what, kIdleCpuGoal, session.failure));
    report.rows.push_back(not_measured(latency_what, kLatencyGoal, session.failure));
    return;
  }
  const SessionResults& s = *session.value;
  report.rows.push_back({idle_what,
                         text("%.4f s (%zu bytes written)", s.idle_cpu_seconds, s.idle_bytes),
                         kIdleCpuGoal.text, verdict(s.idle_cpu_seconds <= kIdleCpuGoal.limit)});
  std::string measured = text("median %.3f ms, p99 %.3f ms", s.latency.median_ms, s.latency.p99_ms);
  if (echo.value) {
    measured += text(" (bare echo: %.3f, %.3f)", echo.value->median_ms, echo.value->p99_ms);
  }
  report.rows.push_back(
      {latency_what, measured, kLatencyGoal.text, verdict(s.latency.p99_ms < kLatencyGoal.limit)});
}

// One change's bytes against what ncurses sends for the same change; `most`, where set,
// is a limit on ours alone, which holds without the peer too.
void add_bytes_row(const char* what, std::size_t ours, const std::optional<std::size_t>& theirs,
                   const std::string& their_failure, const Peer& peer, const Goal& goal,
                   std::optional<std::size_t> most, Report& report) {
  const bool few = !most || ours <= *most;
  if (peer.path.empty()) {
    report.rows.push_back({what, text("%zu, ncurses n/a (%s)", ours, peer.missing_reason.c_str()),
                           goal.text, few ? "n/a" : "FAIL"});
    return;
  }
  if (!theirs) {
    report.complete = false;
    report.rows.push_back({what, text("%zu, ncurses not measured: %s", ours, their_failure.c_str()),
                           goal.text, "FAIL"});
    return;
  }
  const double ratio = static_cast<double>(ours) / static_cast<double>(*theirs);
  report.rows.push_back({what, text("%zu / ncurses %zu = %.2f", ours, *theirs, ratio), goal.text,
                         verdict(few && ratio <= goal.limit)});
}

// The bytes of each change in `changes`, as `Bytes` holds them, ours and ncurses's.
template <typename Bytes, typename Change, std::size_t count>
void add_bytes_rows(const std::optional<Bytes>& ours, const std::string& our_failure,
                    const Outcome<Bytes>& ncurses, const Change (&changes)[count], const Peer& peer,
                    const Goal& goal, std::optional<std::size_t> most, Report& report) {
  for (const Change& change : changes) {
    if (!ours) {
      report.complete = false;
      report.rows.push_back(not_measured(change.what, goal, our_failure));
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
  constexpr Change kChanges[] = {
      {"bytes: 80 x 24, Ctrl-T at the prompt (rows 1-24 -> 2-25)", &SwitchBytes::labels_on},
      {"bytes: 80 x 24, Ctrl-T again (rows 2-25 -> 1-24)", &SwitchBytes::labels_off},
  };
  add_bytes_rows(session.value, session.failure, ncurses, kChanges, peer, kSwitchRatioGoal,
                 kMostSwitchBytes, report);
}

void add_startup_row(const Outcome<double>& startup, int runs, Report& report) {
  const std::string what = "start-up to first complete screen";
  if (!startup.value) {
    report.complete = false;
    report.rows.push_back(not_measured(what, kStartupGoal, startup.failure));
    return;
  }
  report.rows.push_back({what, text("%.2f ms (median of %d)", *startup.value, runs),
                         kStartupGoal.text, verdict(*startup.value < kStartupGoal.limit)});
}

void add_memory_row(const Outcome<SessionResults>& session, const Outcome<BatchResults>& batch,
                    Report& report) {
  const std::string what = "peak resident memory (ru_maxrss)";
  if (!session.value || !batch.value) {
    report.rows.push_back(
        not_measured(what, kMemoryGoal, session.value ? batch.failure : session.failure));
    return;
  }
  const double terminal = static_cast<double>(session.value->max_rss_kib) / 1024;
  const double redirected = static_cast<double>(batch.value->max_rss_kib) / 1024;
  report.rows.push_back({what, text("%.2f MiB in the pty, %.2f MiB batch", terminal, redirected),
                         kMemoryGoal.text,
                         verdict(std::max(terminal, redirected) < kMemoryGoal.limit)});
}

void add_idle_calls_row(const Outcome<IdleCalls>& idle, const Settings& settings, Report& report) {
  const std::string what =
      text("system calls in %d s idle at the main menu", static_cast<int>(settings.idle.count()));
  if (!idle.value) {
    report.complete = false;
    report.rows.push_back(not_measured(what, kIdleCallsGoal, idle.failure));
    return;
  }
  report.rows.push_back({what, text("%ld (%s)", idle.value->calls, idle.value->how.c_str()),
                         kIdleCallsGoal.text,
                         verdict(static_cast<double>(idle.value->calls) <= kIdleCallsGoal.limit)});
}

void add_paste_row(const Outcome<PasteResults>& paste, const Settings& settings, Report& report) {
  const std::string what =
      text("peak resident memory during a %d MB paste", settings.paste_megabytes);
  if (!paste.value) {
    report.complete = false;
    report.rows.push_back(not_measured(what, kPasteMemoryGoal, paste.failure));
    return;
  }
  const double mib = static_cast<double>(paste.value->max_rss_kib) / 1024;
  report.rows.push_back({what, text("%.2f MiB (taken in %.1f s)", mib, paste.value->seconds),
                         kPasteMemoryGoal.text, verdict(mib < kPasteMemoryGoal.limit)});
}

void add_batch_row(const Outcome<BatchResults>& batch, const Settings& settings, Report& report) {
  const std::string what =
      grouped(settings.calculations) +
      text(" antenna calculations, redirected, best of %d", settings.batch_runs);
  if (!batch.value) {
    report.complete = false;
    report.rows.push_back(not_measured(what, kThroughputGoal, batch.failure));
    return;
  }
  const BatchResults& b = *batch.value;
  // Start-up and the end are taken out: they are measured in their own row.
  const double rate = b.calculations / std::max(b.seconds - b.startup_seconds, 1e-9);
  report.rows.push_back({what,
                         text("%.3f s - %.3f s start-up = ", b.seconds, b.startup_seconds) +
                             grouped(static_cast<long long>(rate)) + "/s",
                         kThroughputGoal.text, verdict(rate >= kThroughputGoal.limit)});
}

// ---- The command line's tables ---------------------------------------------------------

// Sets of entries a second, from a table on standard input to /dev/null, against a plain
// C loop on the same table; and the program's own memory, which must not grow from a
// table of 10^5 lines to one of 10^6.
constexpr Goal kTableGoal{1000000, ">= 1,000,000/s, >= C loop, memory flat"};
constexpr double kTableMemoryAllowanceMiB = 0.5;

#ifndef QUORBEL_TABLE_PEER
#define QUORBEL_TABLE_PEER ""
#endif

// The benchmark run again as a small process that starts the measured one: a child
// forked from this big one would carry this one's memory into its peak (the kernel keeps
// the largest resident size a process had, before its exec too).
constexpr std::string_view kMeasuredRun = "--run-measured";

// Frequencies from 1.8 to 450 MHz, each unlike the one before.
std::string table_input(int sets) {
  std::string input;
  unsigned state = 20261230;
  for (int i = 0; i < sets; ++i) {
    state = state * 1664525u + 1013904223u;
    input += text("%.3f\n", 1.8 + (state >> 8) % 448200 / 1000.0);
  }
  return input;
}

// One run of a program alone: its time from fork to exit, and its own peak memory.
struct MeasuredRun {
  bool exited_zero = false;
  double seconds = 0;
  long max_rss_kib = 0;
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
  if (!(in >> run.seconds >> run.max_rss_kib)) fail("the measured run left no figures");
  run.exited_zero = exited_with(batch.ending, 0);
  return run;
}

struct TableResults {
  int sets = 0;
  double seconds = 0;
  int short_sets = 0;
  long short_table_rss_kib = 0;
  long max_rss_kib = 0;
  double peer_seconds = 0;
};

// The best of a few runs: other work on the machine only ever adds time.
MeasuredRun best_of(int runs, const std::vector<std::string>& program, const std::string& input,
                    const WorkFolder& work) {
  std::optional<MeasuredRun> best;
  for (int i = 0; i < runs; ++i) {
    const MeasuredRun run = run_measured(program, input, work);
    if (!run.exited_zero) fail(program[0] + " failed on the table");
    if (!best || run.seconds < best->seconds) best = run;
  }
  return *best;
}

TableResults measure_table(const std::string& quorbel, bool quick, const WorkFolder& work) {
  const int sets = 1000000;
  const int short_sets = sets / 10;
  const int runs = quick ? 2 : 3;
  const std::vector<std::string> program{quorbel, "antenna", "-"};
  const std::string sample = (work / "table-sample.in").string();
  const std::string answers = (work / "table-sample.out").string();
  write_file(sample, table_input(3));
  if (!exited_with(run_redirected(program, sample, answers).ending, 0) ||
      count_of(read_file(answers), "full wave\t") != 3) {
    fail("quorbel antenna - does not answer one block a line");
  }
  if (std::string_view(QUORBEL_TABLE_PEER).empty()) fail("the C loop was not built");
  const std::string input = (work / "table.in").string();
  const std::string short_input = (work / "table-short.in").string();
  write_file(input, table_input(sets));
  write_file(short_input, table_input(short_sets));
  const MeasuredRun full = best_of(runs, program, input, work);
  const MeasuredRun short_table = best_of(1, program, short_input, work);
  const MeasuredRun peer = best_of(runs, {QUORBEL_TABLE_PEER}, input, work);
  return {sets, full.seconds, short_sets, short_table.max_rss_kib, full.max_rss_kib, peer.seconds};
}

void add_table_row(const Outcome<TableResults>& table, Report& report) {
  const std::string what =
      "antenna table from standard input (quorbel antenna -), best run, its own memory";
  if (!table.value) {
    report.complete = false;
    report.rows.push_back(not_measured(what, kTableGoal, table.failure));
    return;
  }
  const TableResults& t = *table.value;
  const double rate = t.sets / std::max(t.seconds, 1e-9);
  const double ratio = t.peer_seconds / std::max(t.seconds, 1e-9);  // > 1: faster than C
  const double short_mib = static_cast<double>(t.short_table_rss_kib) / 1024;
  const double mib = static_cast<double>(t.max_rss_kib) / 1024;
  const bool flat = mib - short_mib <= kTableMemoryAllowanceMiB;
  report.rows.push_back(
      {what,
       grouped(t.sets) + text(" sets in %.3f s = ", t.seconds) +
           grouped(static_cast<long long>(rate)) +
           text("/s, %.2f x the C loop's speed; %.2f MiB (%.2f MiB for ", ratio, mib, short_mib) +
           grouped(t.short_sets) + ")",
       kTableGoal.text, verdict(rate >= kTableGoal.limit && ratio >= 1.0 && flat)});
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
  if (out == nullptr || std::fprintf(out, "%.6f %ld\n", seconds, ending.max_rss_kib) < 0 ||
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

// Other work on the machine shows in the times; the title says how much there was.
std::string machine_load() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  if (!(in >> load)) return "load unknown";
  return text("load average %.2f on %ld cores", load, ::sysconf(_SC_NPROCESSORS_ONLN));
}

int run(const CommandLine& line) {
  const std::string load = machine_load();
  const Settings& settings = line.quick ? kQuick : kFull;
  const WorkFolder work;
  const auto session =
      attempt<SessionResults>([&] { return measure_session(line.quorbel, settings); });
  const auto echo = attempt<Latency>([&] { return measure_echo(settings.keys); });
  const auto switches = attempt<SwitchBytes>([&] { return measure_switch(line.quorbel); });
  Outcome<ChangeBytes> ncurses;
  Outcome<SwitchBytes> ncurses_switches;
  if (!line.peer.path.empty()) {
    ncurses =
        attempt<ChangeBytes>([&] { return measure_ncurses(line.quorbel, line.peer.path, work); });
    ncurses_switches = attempt<SwitchBytes>(
        [&] { return measure_ncurses_switch(line.quorbel, line.peer.path, work); });
  }
  const auto startup =
      attempt<double>([&] { return measure_startup_ms(line.quorbel, settings.startups); });
  const auto batch =
      attempt<BatchResults>([&] { return measure_batch(line.quorbel, settings, work); });
  const auto idle_calls =
      attempt<IdleCalls>([&] { return measure_idle_calls(line.quorbel, settings, work); });
  const auto paste = attempt<PasteResults>([&] { return measure_paste(line.quorbel, settings); });

  Report report;
  add_session_rows(session, echo, settings, report);
  add_byte_rows(session, ncurses, line.peer, report);
  add_switch_rows(switches, ncurses_switches, line.peer, report);
  add_startup_row(startup, settings.startups, report);
  add_memory_row(session, batch, report);
  add_table_row(
      attempt<TableResults>([&] { return measure_table(line.quorbel, line.quick, work); }), report);
  add_batch_row(batch, settings, report);
  add_idle_calls_row(idle_calls, settings, report);
  add_paste_row(paste, settings, report);
  print_table(std::string("QUORBEL benchmark") + (line.quick ? " (quick run)" : "") + ": " +
                  std::string(kTerm) + " pty of 80 x 25, " + load + " at the start",
              report.rows);
  return report.complete ? 0 : 1;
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
