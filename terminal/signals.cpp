#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace quorbel::signals {

namespace {

volatile std::sig_atomic_t break_noted = 0;
volatile std::sig_atomic_t resize_noted = 0;
volatile std::sig_atomic_t resume_noted = 0;
int wake_pipe[2] = {-1, -1};

// Filled before raw mode is entered, read only by handlers.
struct Restore {
  std::array<Modes, 2> modes{};
  std::size_t mode_count = 0;
  int undo_fd = -1;
  char undo[256] = {};
  std::size_t undo_length = 0;
};
Restore restore_state;
volatile std::sig_atomic_t restore_armed = 0;

void wake() {
  if (wake_pipe[1] < 0) return;
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void put_terminal_back() {
  if (!restore_armed) return;
  if (restore_state.undo_length > 0) {
    [[maybe_unused]] const ssize_t ignored =
        ::write(restore_state.undo_fd, restore_state.undo, restore_state.undo_length);
  }
  for (std::size_t i = 0; i < restore_state.mode_count; ++i) {
    const Modes& modes = restore_state.modes[i];
    ::tcsetattr(modes.fd, TCSANOW, &modes.saved);
  }
}

void reenter_raw_mode() {
  if (!restore_armed) return;
  for (std::size_t i = 0; i < restore_state.mode_count; ++i) {
    const Modes& modes = restore_state.modes[i];
    ::tcsetattr(modes.fd, TCSANOW, &modes.raw);
  }
}

void on_ending_signal(int sig) {
  put_terminal_back();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void on_interrupt(int) {
  break_noted = 1;
  wake();
}

void on_resize(int) {
  resize_noted = 1;
  wake();
}

void on_stop(int) {
  const int saved_errno = errno;
  put_terminal_back();
  std::signal(SIGTSTP, SIG_DFL);
  // The signal is blocked while its handler runs: unblock it, so that raise stops here
  // instead of coming back to this handler once it returns.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  // Continued, or never stopped (an orphaned process group ignores the stop): either
  // way the terminal is ours again.
  struct sigaction action {};
  action.sa_handler = on_stop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
  reenter_raw_mode();
  resume_noted = 1;
  wake();
  errno = saved_errno;
}

void on_continue(int) {
  reenter_raw_mode();
  resume_noted = 1;
  wake();
}

void handle(int sig, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// Every signal whose default action ends the process (SIGINT apart: it may be a break);
// the real-time signals are added at run time.
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,    SIGFPE,  SIGILL,  SIGABRT, SIGTRAP,
    SIGSYS,    SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

bool ignored_from_the_start(int sig) {
  struct sigaction found {};
  return sigaction(sig, nullptr, &found) == 0 && found.sa_handler == SIG_IGN;
}

// A signal the parent chose to ignore (nohup's SIGHUP) stays ignored.
void handle_ending(int sig) {
  if (!ignored_from_the_start(sig)) handle(sig, on_ending_signal);
}

void handle_ending_signals() {
  for (int sig : kEndingSignals) handle_ending(sig);
#ifdef SIGRTMIN
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handle_ending(sig);
#endif
}

}  // namespace

void install(const Setup& setup) {
  if (wake_pipe[0] < 0 && ::pipe(wake_pipe) == 0) {
    for (int fd : wake_pipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  handle_ending_signals();
  // A closed pipe is reported by write(2) as EPIPE and handled there.
  std::signal(SIGPIPE, SIG_IGN);
  if (setup.break_on_interrupt) {
    handle(SIGINT, on_interrupt);  // no SA_RESTART: a blocked read returns to look
  } else {
    handle_ending(SIGINT);
  }
  if (setup.watch_resize) handle(SIGWINCH, on_resize, SA_RESTART);
  handle(SIGTSTP, on_stop, SA_RESTART);
  handle(SIGCONT, on_continue, SA_RESTART);
}

void set_restore(std::span<const Modes> modes, int undo_fd, std::string_view undo) {
  restore_armed = 0;
  restore_state.mode_count = std::min(modes.size(), restore_state.modes.size());
  std::copy_n(modes.begin(), restore_state.mode_count, restore_state.modes.begin());
  restore_state.undo_fd = undo_fd;
  restore_state.undo_length = std::min(undo.size(), sizeof restore_state.undo);
  std::memcpy(restore_state.undo, undo.data(), restore_state.undo_length);
  restore_armed = 1;
}

void clear_restore() {
  restore_armed = 0;
}

bool take_break() {
  const bool noted = break_noted != 0;
  break_noted = 0;
  return noted;
}

bool take_resize() {
  const bool noted = resize_noted != 0;
  resize_noted = 0;
  return noted;
}

bool take_resume() {
  const bool noted = resume_noted != 0;
  resume_noted = 0;
  return noted;
}

int wake_fd() {
  return wake_pipe[0];
}

void drain_wake() {
  if (wake_pipe[0] < 0) return;
  char bytes[64];
  while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace quorbel::signals
