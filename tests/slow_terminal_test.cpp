// The real program on a pseudo-terminal of the test's own, whose output the test takes
// as slowly as a slow terminal would: how the program reads a key must not depend on
// how fast its screen goes out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace quorbel::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class SlowTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      GTEST_SKIP() << "no pseudo-terminals here";
    }
    const winsize size{25, 80, 0, 0};
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &size), 0);
    const std::string slave = ::ptsname(master_);
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) run_program(slave);
  }

  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  [[noreturn]] static void run_program(const std::string& slave) {
    ::setsid();
    const int terminal = ::open(slave.c_str(), O_RDWR);  // the controlling terminal
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(terminal, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::dup2(null_fd, STDERR_FILENO);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("ESCDELAY");
    ::execl(QUORBEL_BINARY, QUORBEL_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }

  void type(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
      } else {
        std::this_thread::sleep_for(milliseconds(1));
      }
    }
  }

  // Takes at most `chunk` bytes of the program's output each `pause` until `text` is
  // among it; false when it is not there within 20 seconds.
  bool take_output_until(std::string_view text, std::size_t chunk, milliseconds pause) {
    const Clock::time_point deadline = Clock::now() + milliseconds(20000);
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() >= deadline) return false;
      std::string bytes(chunk, '\0');
      const ssize_t n = ::read(master_, bytes.data(), bytes.size());
      if (n > 0) output_.append(bytes, 0, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(pause);
    }
    return true;
  }

  // Takes the output until none has come for `quiet`.
  void take_what_comes_within(milliseconds quiet) {
    Clock::time_point last = Clock::now();
    while (Clock::now() - last < quiet) {
      char bytes[4096];
      const ssize_t n = ::read(master_, bytes, sizeof bytes);
      if (n > 0) {
        output_.append(bytes, static_cast<std::size_t>(n));
        last = Clock::now();
      } else {
        std::this_thread::sleep_for(milliseconds(5));
      }
    }
  }

  bool take_output_until(std::string_view text) {
    return take_output_until(text, 65536, milliseconds(5));
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

// 14, Left, 3, Enter with Esc and "[" at the end of one read of 256 bytes, while the
// terminal takes the screen at about 300 kB/s: the rest of Left has long arrived when
// the program comes back for it, and the answer is 13.
TEST_F(SlowTerminal, AKeyCutByAReadStaysWholeBehindSlowOutput) {
  type("k");
  ASSERT_TRUE(take_output_until("X - FINISHED USING")) << output_;
  type("1");
  ASSERT_TRUE(take_output_until("ENTER THE FREQUENCY?")) << output_;
  take_what_comes_within(milliseconds(100));

  // Ctrl-T, an even number of times, fills the screen's way out (each one redraws the
  // label row), also between the read that ends in Esc "[" and the look for its rest.
  constexpr std::size_t kReads = 16;
  std::string first(kReads * 256 - 4, '\x14');
  first += "14\x1b[";
  ASSERT_EQ(first.size(), kReads * 256);
  type(first);
  std::this_thread::sleep_for(milliseconds(100));
  type("D3\r");
  EXPECT_TRUE(take_output_until("DESIGN FREQ:", 16384, milliseconds(50)))
      << output_.size() << " bytes";
  EXPECT_NE(output_.find("DESIGN FREQ:  13  MHZ"), std::string::npos)
      << output_.substr(output_.size() > 2000 ? output_.size() - 2000 : 0);
}

}  // namespace
}  // namespace quorbel::testing
