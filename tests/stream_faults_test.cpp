// The real program with standard streams that fail: a reader that goes away, a full
// disk, input that is empty, unreadable or missing. Each must end the run clearly and
// promptly, never hang, spin or flood standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace quorbel::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kDeadline{5000};  // a run still going by then has hung

enum class Input { data, pipe, dev_null, directory, closed, write_only };
enum class Output { pipe, dev_full, closed, read_only };

struct Streams {
  Input input = Input::data;
  std::string data;     // for Input::data (from a file) and Input::pipe
  std::size_t cut = 0;  // Input::pipe: the writer pauses after this many bytes
  Output output = Output::pipe;
  std::size_t read_limit = std::string::npos;  // the reader closes the pipe after this much
};

struct Outcome {
  int status = -1;  // exit status, 128 + signal, or -1 when it had to be killed
  std::string output;
  std::string errors;  // standard error
  milliseconds took{};
};

class ScratchFile {
 public:
  explicit ScratchFile(std::string_view data) {
    char pattern[] = "/tmp/quorbel-stream-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << data;
  }
  ~ScratchFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int open_input(const Streams& streams, const std::string& data_path, int pipe_end) {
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

int open_output(const Streams& streams, int pipe_end) {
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

// In the child: the streams in place on 0, 1 and 2 (or closed), as a shell would set
// them up, with SIGPIPE at its default as after a shell's fork.
[[noreturn]] void exec_program(int in, int out, int err) {
  ::signal(SIGPIPE, SIG_DFL);
  for (int target : {0, 1, 2}) {
    const int source = target == 0 ? in : target == 1 ? out : err;
    if (source >= 0) {
      ::dup2(source, target);
    } else {
      ::close(target);
    }
  }
  ::execl(QUORBEL_BINARY, QUORBEL_BINARY, static_cast<char*>(nullptr));
  ::_exit(127);
}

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

// Feeds Input::pipe: the data in two writes with a pause between them.
void feed_in_two_parts(int fd, std::string_view data, std::size_t cut) {
  const std::size_t first = std::min(cut, data.size());
  [[maybe_unused]] ssize_t ignored = ::write(fd, data.data(), first);
  std::this_thread::sleep_for(milliseconds(150));
  ignored = ::write(fd, data.data() + first, data.size() - first);
  ::close(fd);
}

Outcome run_program(const Streams& streams) {
  const ScratchFile input(streams.data);
  int in[2];
  int out[2];
  int err[2];
  Outcome run;
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    return run;
  }
  const int in_fd = open_input(streams, input.path(), in[0]);
  const int out_fd = open_output(streams, out[1]);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) exec_program(in_fd, out_fd, err[1]);
  for (int fd :
       {in_fd == in[0] ? -1 : in_fd, out_fd == out[1] ? -1 : out_fd, in[0], out[1], err[1]}) {
    if (fd >= 0) ::close(fd);
  }
  std::thread writer;
  if (streams.input == Input::pipe) {
    writer = std::thread(feed_in_two_parts, in[1], std::string_view(streams.data), streams.cut);
  } else {
    ::close(in[1]);
  }
  int out_read = out[0];
  int err_read = err[0];
  const Clock::time_point deadline = start + kDeadline;
  while ((out_read >= 0 || err_read >= 0) && Clock::now() < deadline) {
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
  if (writer.joinable()) writer.join();
  return run;
}

// The first line where two outputs part, for a short failure message.
std::string first_difference(std::string_view a, std::string_view b) {
  std::size_t start = 0;
  for (int line = 1;; ++line) {
    const std::size_t end_a = a.find('\n', start);
    const std::size_t end_b = b.find('\n', start);
    const std::string_view line_a = a.substr(start, end_a == a.npos ? a.npos : end_a - start);
    const std::string_view line_b = b.substr(start, end_b == b.npos ? b.npos : end_b - start);
    if (line_a != line_b || end_a == a.npos || end_b == b.npos) {
      return "line " + std::to_string(line) + ":\n  " + std::string(line_a) + "\n  " +
             std::string(line_b);
    }
    start = end_a + 1;
  }
}

int line_count(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Input that keeps the program writing for a long time: antenna results again and again.
std::string busy_script() {
  std::string script = "k1";
  for (int i = 0; i < 3000; ++i) script += "7.15\rn";
  return script + "0\rx";
}

TEST(StreamFaults, ReaderThatGoesAwayEndsTheRunQuietly) {
  Streams streams;
  streams.data = busy_script();
  streams.read_limit = 10;  // quorbel < script | head -c 10
  const Outcome run = run_program(streams);
  EXPECT_EQ(run.output.size(), 10u);
  EXPECT_LT(run.took, milliseconds(2000)) << "the run did not end promptly";
  EXPECT_EQ(run.status, 1);
  EXPECT_LE(line_count(run.errors), 1) << "an error storm:\n" << run.errors;
}

TEST(StreamFaults, FullDiskEndsWithStatusOneAndOneLine) {
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"a short run", "kx"},
      {"a long run", busy_script()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Streams streams;
    streams.data = c.data;
    streams.output = Output::dev_full;
    const Outcome run = run_program(streams);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(line_count(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find("standard output"), std::string::npos) << run.errors;
    EXPECT_LT(run.took, milliseconds(2000));
  }
}

TEST(StreamFaults, EmptyInputShowsTheNoticeAndEnds) {
  Streams streams;
  streams.input = Input::dev_null;
  const Outcome run = run_program(streams);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(run.output.starts_with("\r\n             ARVENDO's Shareware\r\n")) << run.output;
  EXPECT_TRUE(run.output.ends_with("\r\n(press any key to continue)\r\n")) << run.output;
}

struct BrokenStream {
  const char* name;
  Input input;
  Output output;
  const char* named;  // the stream the message must name
};

TEST(StreamFaults, UnusableStreamsEndWithOneClearLine) {
  const BrokenStream cases[] = {
      {"input a directory", Input::directory, Output::pipe, "standard input"},
      {"input closed", Input::closed, Output::pipe, "standard input"},
      {"input open for writing only", Input::write_only, Output::pipe, "standard input"},
      {"output closed", Input::data, Output::closed, "standard output"},
      {"output open for reading only", Input::data, Output::read_only, "standard output"},
  };
  for (const BrokenStream& c : cases) {
    SCOPED_TRACE(c.name);
    Streams streams;
    streams.input = c.input;
    streams.data = "k17.15\rmx";
    streams.output = c.output;
    const Outcome run = run_program(streams);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(line_count(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_LT(run.took, milliseconds(2000));
  }
}

// A script's transcript must not depend on how the pipe hands its bytes over: here a
// 300-character entry arrives in two parts, cut at different places.
TEST(StreamFaults, TranscriptDoesNotDependOnHowThePipeSplitsTheInput) {
  Streams whole;
  whole.data = "k1" + std::string(300, '1') + "\r0\rx";
  const Outcome reference = run_program(whole);
  ASSERT_EQ(reference.status, 0);
  for (const std::size_t cut : {100u, 250u, 255u}) {
    SCOPED_TRACE("cut after byte " + std::to_string(cut));
    Streams split = whole;
    split.input = Input::pipe;
    split.cut = cut;
    const Outcome run = run_program(split);
    EXPECT_EQ(run.status, reference.status);
    EXPECT_TRUE(run.output == reference.output)
        << "the transcript differs at " << first_difference(run.output, reference.output);
  }
}

}  // namespace
}  // namespace quorbel::testing
