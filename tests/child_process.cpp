/*
 * Runs a program as a child process on chosen standard streams and collects its output, errors,
 * exit status and running time. run_child opens the streams, forks, and then polls both output
 * pipes while a separate thread feeds the input, so that neither process stalls on a full pipe.
 * One deadline covers both the reading and the wait for the exit; a child that outlasts it is
 * killed. The parent has to close its copies of the child's pipe ends, or the end of a stream
 * would never be seen.
 */
#include "tests/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace quorbel::testing {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class ScratchFile {
 public:
  explicit ScratchFile(std::string_view data) {
    char pattern[] = "/tmp/quorbel-child-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    path_ = pattern;
    // The temporary stream is closed at the end of this statement, so the data is in the file
    // before open_input opens it by name.
    std::ofstream(path_, std::ios::binary) << data;
  }
  ~ScratchFile() { std::filesystem::remove(path_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Returns either the caller's own pipe end or a newly opened descriptor, which the caller must
// tell apart when closing. -1 leaves the stream closed in the child.
int open_input(const ChildStreams& streams, const std::string& data_path, int pipe_end) {
  switch (streams.input) {
    case Input::data:
      return ::open(data_path.c_str(), O_RDONLY | O_CLOEXEC);
    case Input::pipe:
      return pipe_end;
    case Input::dev_null:
      return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    case Input::directory:
      return ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    case Input::write_only:
      return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    case Input::closed:
      break;
  }
  return -1;
}

int open_output(const ChildStreams& streams, int pipe_end) {
  switch (streams.output) {
    case Output::pipe:
      return pipe_end;
    case Output::dev_full:
      return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    case Output::read_only:
      return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    case Output::closed:
      break;
  }
  return -1;
}

// The program's name and its arguments, as execvp takes them.
std::vector<char*> argv_of(const std::string& program, const std::vector<std::string>& args) {
  // The pointers borrow from `program` and `args`, which must outlive the exec. The list is built
  // before the fork, so the child allocates nothing for it.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In the child: the streams in place on 0, 1 and 2 (or closed), with SIGPIPE at its
// default as after a shell's fork.
[[noreturn]] void exec_child(char* const* argv, int in, int out, int err) {
  ::signal(SIGPIPE, SIG_DFL);
  // dup2 leaves close-on-exec off on the copy, so 0, 1 and 2 survive the exec while the O_CLOEXEC
  // originals vanish.
  for (int target : {0, 1, 2}) {
    const int source = target == 0 ? in : target == 1 ? out : err;
    if (source >= 0) {
      ::dup2(source, target);
    } else {
      ::close(target);
    }
  }
  ::execvp(argv[0], argv);
  ::_exit(127);
}

void write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n <= 0) return;  // the child went away without reading the rest
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Feeds Input::pipe, in two writes with a pause between them when the data is cut.
void feed(int fd, std::string_view data, std::size_t cut) {
  // A cut at or past the end of the data means a single write without a pause.
  if (cut < data.size()) {
    write_all(fd, data.substr(0, cut));
    std::this_thread::sleep_for(milliseconds(150));
    data.remove_prefix(cut);
  }
  write_all(fd, data);
  ::close(fd);
}

// Reads once and returns whether the pipe is still open. At end of file, on an error or at the
// limit it closes the descriptor and sets it to -1. With a limit of 5000 and 4096 bytes held it
// asks for only 904, then closes, and the child's next write meets a pipe without a reader.
bool drain(int& fd, std::string& into, std::size_t limit = std::string::npos) {
  char bytes[4096];
  const std::size_t want = std::min(sizeof bytes, limit - std::min(limit, into.size()));
  const ssize_t n = want == 0 ? 0 : ::read(fd, bytes, want);
  if (n > 0) into.append(bytes, static_cast<std::size_t>(n));
  if (n > 0 && into.size() < limit) return true;
  ::close(fd);
  fd = -1;
  return false;
}

// Gives the exit code, 128 plus the signal number for a child ended by a signal, as shells do, or
// -1 when the deadline passed and the child was killed here.
int wait_for_exit(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProcessResult run_child(const std::string& program, const ChildStreams& streams) {
  ::signal(SIGPIPE, SIG_IGN);  // the feeder may write after the child has gone
  const ScratchFile input(streams.input == Input::data ? streams.data : "");
  int in[2];
  int out[2];
  int err[2];
  ProcessResult run;
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    return run;
  }
  const int in_fd = open_input(streams, input.path(), in[0]);
  if (streams.nonblocking && in_fd >= 0) {
    ::fcntl(in_fd, F_SETFL, ::fcntl(in_fd, F_GETFL) | O_NONBLOCK);
  }
  const int out_fd = open_output(streams, out[1]);
  const std::vector<char*> argv = argv_of(program, streams.args);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) exec_child(argv.data(), in_fd, out_fd, err[1]);
  // An open copy of out[1] or err[1] would keep the reads below from reaching end of file, and one
  // of in[0] would keep the feeder from noticing that the child has gone. The -1 entries prevent
  // closing a pipe end twice.
  for (int fd :
       {in_fd == in[0] ? -1 : in_fd, out_fd == out[1] ? -1 : out_fd, in[0], out[1], err[1]}) {
    if (fd >= 0) ::close(fd);
  }
  std::thread feeder;
  if (streams.input == Input::pipe) {
    feeder = std::thread(feed, in[1], std::string_view(streams.data), streams.cut);
  } else {
    ::close(in[1]);
  }
  int out_read = out[0];
  int err_read = err[0];
  const Clock::time_point deadline = start + streams.deadline;
  while ((out_read >= 0 || err_read >= 0) && Clock::now() < deadline) {
    // poll skips negative descriptors, so a stream already drained needs no special case. The 50
    // ms limit lets the loop look at the deadline even when the child is silent.
    pollfd fds[2] = {{out_read, POLLIN, 0}, {err_read, POLLIN, 0}};
    if (::poll(fds, 2, 50) <= 0) continue;
    if (fds[0].revents != 0) drain(out_read, run.output, streams.read_limit);
    if (fds[1].revents != 0) drain(err_read, run.errors);
  }
  run.status = wait_for_exit(pid, deadline);
  run.took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  for (int fd : {out_read, err_read}) {
    if (fd >= 0) ::close(fd);
  }
  // Joined only after the child has ended, since a feeder blocked on a full pipe is released when
  // the last read end closes. It must finish before the return because it reads from streams.data.
  if (feeder.joinable()) feeder.join();
  return run;
}

}  // namespace quorbel::testing
