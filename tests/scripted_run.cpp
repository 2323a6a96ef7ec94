#include "tests/scripted_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/program.h"

namespace quorbel::testing {

Script& Script::type(std::string_view characters) {
  for (char c : characters) events_.push_back(KeyEvent::of(char_key(static_cast<std::uint8_t>(c))));
  return *this;
}

Script& Script::key(Key key) {
  events_.push_back(KeyEvent::of(key));
  return *this;
}

Script& Script::brk() {
  events_.push_back(KeyEvent::break_key());
  return *this;
}

Script& Script::pause() {
  events_.push_back(KeyEvent::nothing());
  return *this;
}

KeyEvent ScriptedKeys::poll() {
  if (events_.empty()) return KeyEvent::end();
  KeyEvent event = events_.front();
  events_.pop_front();
  if (event.kind == KeyEvent::Kind::brk) return KeyEvent::nothing();  // ignored while polling
  return event;
}

KeyEvent ScriptedKeys::wait() {
  for (;;) {
    if (events_.empty()) return KeyEvent::end();
    KeyEvent event = events_.front();
    events_.pop_front();
    if (event.kind != KeyEvent::Kind::none) return event;
  }
}

bool ScriptedKeys::key_waiting() {
  // Redirected input is taken byte by byte, as the real program does.
  return terminal_ && !events_.empty() && events_.front().kind != KeyEvent::Kind::none;
}

void ScriptedKeys::discard() {
  while (!events_.empty() && events_.front().kind != KeyEvent::Kind::none) events_.pop_front();
}

namespace {

RunResult result_of(const RecordingDisplay& screen, int status) {
  RunResult result;
  result.status = status;
  for (int r = 1; r <= ScreenModel::kRows; ++r) {
    std::string text = screen.model().row_text(r);
    text.erase(text.find_last_not_of(' ') + 1);
    result.rows.push_back(text);
  }
  result.cursor_row = screen.model().row();
  result.cursor_column = screen.model().column();
  result.labels_shown = screen.labels_shown();
  result.bells = screen.bells;
  return result;
}

}  // namespace

RunResult run_scripted(const Script& script, Screen first, bool keyboard_is_terminal) {
  ScriptedKeys keys(script, keyboard_is_terminal);
  RecordingDisplay display;
  Console console(keys, display);
  console.set_report_pause(std::chrono::milliseconds{0});
  return result_of(display, run_program(console, first));
}

RunResult run_redirected(std::string_view input, Screen first) {
  Script script;
  script.type(input);
  ScriptedKeys keys(script, false);
  StringSink sink;
  StreamOutput output(sink);
  Console console(keys, output);
  const int status = run_program(console, first);
  RunResult result;
  result.status = status;
  result.output = sink.text;
  return result;
}

ProcessResult run_binary(const std::string& path, std::string_view input) {
  int to_child[2];
  int from_child[2];
  if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_child[0], STDIN_FILENO);
    ::dup2(from_child[1], STDOUT_FILENO);
    for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) ::close(fd);
    ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  ::signal(SIGPIPE, SIG_IGN);
  ::fcntl(to_child[1], F_SETFL, O_NONBLOCK);
  ProcessResult result;
  std::size_t sent = 0;
  bool writing = true;
  if (input.empty()) {
    ::close(to_child[1]);
    writing = false;
  }
  for (;;) {
    pollfd fds[2] = {{from_child[0], POLLIN, 0}, {writing ? to_child[1] : -1, POLLOUT, 0}};
    const int ready = ::poll(fds, 2, 20000);
    if (ready == 0) ::kill(pid, SIGKILL);  // a hung child fails the test instead of the run
    if (ready <= 0) break;
    if (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) {
      const ssize_t n = ::write(to_child[1], input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n < 0 || sent == input.size()) {
        ::close(to_child[1]);
        writing = false;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char bytes[4096];
      const ssize_t n = ::read(from_child[0], bytes, sizeof bytes);
      if (n <= 0) break;
      result.output.append(bytes, static_cast<std::size_t>(n));
    }
  }
  if (writing) ::close(to_child[1]);
  ::close(from_child[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::vector<std::string> rows(const RunResult& result, int first, int last) {
  return {result.rows.begin() + (first - 1), result.rows.begin() + last};
}

std::string screen_text(const RunResult& result) {
  std::size_t used = result.rows.size();
  while (used > 0 && result.rows[used - 1].empty()) --used;
  std::string text;
  for (std::size_t i = 0; i < used; ++i) {
    text += result.rows[i];
    text += '\n';
  }
  return text;
}

}  // namespace quorbel::testing
