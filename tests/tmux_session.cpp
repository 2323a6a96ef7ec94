/*
 * Runs a script in the pane of a private tmux server and lets a test type into it and look at its
 * screen. The constructor makes a temporary directory holding the server's socket and starts the
 * session; the pane operations then go through tmux(), which runs one short-lived tmux client by
 * way of run_command(). The waiting methods poll, taking a fresh screen capture or file check on
 * each try. If the directory cannot be made, the socket path stays empty and tmux() fails at once
 * without starting a process. The destructor stops the server before it deletes the directory.
 */
#include "tests/tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorbel::testing {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kCommandLimit{10000};
constexpr std::chrono::milliseconds kPollStep{20};

struct CommandResult {
  int status = -1;
  std::string output;
};

// The locale and terminal type of everything started here: never the caller's.
void set_child_environment() {
  ::unsetenv("TMUX");
  ::unsetenv("TMUX_PANE");
  ::setenv("LANG", "C.UTF-8", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::setenv("TERM", "tmux-256color", 1);
}

// Runs in the forked child and never returns. If exec fails, the child leaves with 127, which the
// parent reads as an ordinary failing status, so a missing tmux looks like a failed command.
[[noreturn]] void exec_child(const std::vector<std::string>& argv, int out_fd) {
  const int null_fd = ::open("/dev/null", O_RDWR);
  ::dup2(null_fd, STDIN_FILENO);
  ::dup2(out_fd, STDOUT_FILENO);
  ::dup2(null_fd, STDERR_FILENO);
  set_child_environment();
  // These pointers borrow the strings in argv, which stay alive until exec replaces the process.
  // The list must end with a null pointer.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

// Runs `argv` and collects its standard output; a command that outlives the limit is
// killed, so that a stuck tmux fails a test instead of hanging it.
std::optional<CommandResult> run_command(const std::vector<std::string>& argv) {
  int out[2];
  // Close-on-exec keeps the original pipe ends out of the new program; the copy that dup2 puts on
  // standard output stays open. The parent must also close its write end, or read would never
  // report the end of the output.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) exec_child(argv, out[1]);
  ::close(out[1]);
  CommandResult result;
  const Clock::time_point deadline = Clock::now() + kCommandLimit;
  for (;;) {
    // Recomputed on every pass, so the limit covers the output as a whole rather than each read:
    // after 9 seconds, the next poll gets at most 1000 ms.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd{out[0], POLLIN, 0};
    // The count is tested before poll because a negative timeout would make poll wait forever.
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    char bytes[4096];
    const ssize_t n = ::read(out[0], bytes, sizeof bytes);
    if (n <= 0) break;
    result.output.append(bytes, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Death by a signal maps to 128 plus its number, as shells do, so a command killed at the limit
  // gives 137 and counts as failed.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string trimmed(std::string text) {
  // For a text of spaces only, the search gives npos, and adding 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string hex_of(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (char c : bytes) {
    // Without the cast, a byte of 0x80 or more could be negative, and the shift would give an
    // index outside the digits.
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// Tests the condition before the clock, so even a zero timeout gets one try, and one more follows
// the last sleep.
template <typename Condition>
bool wait_until(Condition condition, TmuxSession::Duration timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

std::string make_directory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quorbel-tmux-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern then holds the real name. An empty
  // result means failure.
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace

// An empty result means that tmux can be used. The probe is a complete session, cleaned up when it
// goes out of scope.
std::string TmuxSession::unavailable_reason() {
  const std::optional<CommandResult> version = run_command({"tmux", "-V"});
  if (!version || version->status != 0) return "tmux is not installed (no tmux on PATH)";
  // A pane needs a pseudo-terminal; some containers have none to give.
  const TmuxSession probe("exit 0");
  if (!probe.started()) return "tmux cannot open a pane (no pseudo-terminals here?)";
  return {};
}

TmuxSession::TmuxSession(const std::string& script, int columns, int rows)
    : directory_(make_directory()) {
  if (directory_.empty()) return;
  socket_ = directory_ + "/tmux.sock";
  // The status line is turned off before the pane exists, so that the program finds
  // all the rows from its first look at the terminal.
  std::vector<std::string> commands{"start-server", ";", "set-option", "-g", "status", "off"};
  // The pane starts in the session directory, so relative file names used by the script match
  // those that path() builds.
  commands.insert(commands.end(), {";", "new-session", "-d", "-s", "q", "-c", directory_});
  commands.insert(commands.end(), {"-x", std::to_string(columns), "-y", std::to_string(rows)});
  commands.insert(commands.end(), {"/bin/sh", "-c", script});
  started_ = tmux(commands).has_value();
}

TmuxSession::~TmuxSession() {
  kill_server();
  if (!directory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
}

std::optional<std::string> TmuxSession::tmux(std::vector<std::string> arguments) {
  if (socket_.empty()) return std::nullopt;
  // The private socket keeps the session apart from the user's own server, and the empty
  // configuration keeps personal settings out.
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_, "-f", "/dev/null"});
  std::optional<CommandResult> result = run_command(arguments);
  if (!result || result->status != 0) return std::nullopt;
  return std::move(result->output);
}

std::string TmuxSession::path(std::string_view name) const {
  return directory_ + "/" + std::string(name);
}

void TmuxSession::send_keys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments{"send-keys", "-t", "q"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::send_text(std::string_view text) {
  // With -l the text is typed literally: "Enter" arrives as five letters, whereas send_keys would
  // press the key.
  tmux({"send-keys", "-t", "q", "-l", std::string(text)});
}

void TmuxSession::send_bytes(std::string_view bytes) {
  std::vector<std::string> arguments{"send-keys", "-t", "q", "-H"};
  const std::string hex = hex_of(bytes);
  // Each byte becomes its own two-digit argument: ESC [ A is "1b5b41", sent as 1b, 5b and 41.
  for (std::size_t i = 0; i < hex.size(); i += 2) arguments.push_back(hex.substr(i, 2));
  tmux(arguments);
}

void TmuxSession::paste_file(const std::string& path) {
  // Both steps go in one client call, and -d drops the buffer once it is pasted.
  tmux({"load-buffer", "-b", "paste", path, ";", "paste-buffer", "-d", "-b", "paste", "-t", "q"});
}

void TmuxSession::copy_output_to(std::string_view name) {
  tmux({"pipe-pane", "-o", "-t", "q", "cat > " + shell_quote(path(name))});
}

std::vector<std::string> TmuxSession::rows() {
  std::vector<std::string> result;
  const std::optional<std::string> text = tmux({"capture-pane", "-p", "-t", "q"});
  if (!text) return result;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) result.push_back(trimmed(line));
  result.resize(25);
  return result;
}

// A failed query and an empty value both give an empty string.
std::string TmuxSession::format(std::string_view format) {
  std::string text = tmux({"display-message", "-p", "-t", "q", std::string(format)}).value_or("");
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool TmuxSession::wait_for_screen(
    const std::function<bool(const std::vector<std::string>&)>& condition, Duration timeout) {
  return wait_until([&] { return condition(rows()); }, timeout);
}

bool TmuxSession::wait_for_text(std::string_view text, Duration timeout) {
  return wait_for_screen(
      [&](const std::vector<std::string>& shown) {
        for (const std::string& row : shown) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

// Rows count from 1, and the whole row must equal the text. Trailing spaces are already trimmed
// from the screen, so the text must have none.
bool TmuxSession::wait_for_row(int row, std::string_view text, Duration timeout) {
  return wait_for_screen(
      [&](const std::vector<std::string>& shown) { return shown[row - 1] == text; }, timeout);
}

// Tells only that the file exists; its writer may not have finished.
bool TmuxSession::wait_for_file(std::string_view name, Duration timeout) const {
  return wait_until([&] { return std::filesystem::exists(path(name)); }, timeout);
}

std::optional<std::string> TmuxSession::read_file(std::string_view name) const {
  std::ifstream file(path(name), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "q", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxSession::kill_server() {
  // Clearing the flag below makes a second call harmless, such as the destructor's after an
  // explicit one.
  if (!started_) return;
  tmux({"kill-server"});
  started_ = false;
}

std::string shell_quote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // A single quote cannot be escaped inside single quotes, so the quoting is closed, an
      // escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// A zombie counts as not running, although signal 0 would still reach it. That signal test is used
// only when the stat file cannot be read.
bool process_running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return ::kill(pid, 0) == 0;
  // The state follows the command name in parentheses: "pid (name) S ...".
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'Z';
}

}  // namespace quorbel::testing
