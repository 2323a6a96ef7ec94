#include "terminal/terminal_session.h"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "console/screen_output.h"
#include "console/signals.h"
#include "console/stream_backend.h"
#include "console/terminal_backend.h"
#include "shell/program.h"

namespace quorbel {

namespace {

bool locale_is_utf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

void complain(const char* what, int error) {
  std::fprintf(stderr, "quorbel: %s: %s\n", what, std::strerror(error));
}

// Input that cannot be read at all ends the run before anything is shown.
bool input_usable() {
  if (::isatty(STDIN_FILENO)) return true;
  char byte;
  if (::read(STDIN_FILENO, &byte, 0) < 0 && errno != EINTR) {
    complain("standard input", errno);
    return false;
  }
  return true;
}

bool term_starts_with(const char* prefix) {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strncmp(term, prefix, std::strlen(prefix)) == 0;
}

// The Linux console has its own sequence for the cursor's shape.
CursorShapeControl cursor_shape_control() {
  return term_starts_with("linux") ? CursorShapeControl::linux_console
                                   : CursorShapeControl::decscusr;
}

// A dumb terminal (an editor's shell buffer, a serial line) cannot place its cursor.
bool terminal_draws() {
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool same_device(int a, int b) {
  struct stat first {};
  struct stat second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

// What the standard streams are, and so how the screens are shown and the keys taken.
struct Streams {
  bool keyboard_is_terminal = false;
  bool screen_is_terminal = false;
  bool screen_draws = false;  // the screen is a terminal that can place its cursor
  bool utf8 = false;
};

// The output is a screen on the display, or a stream into the sink.
struct Session {
  std::unique_ptr<TerminalDisplay> display;
  std::unique_ptr<ScreenOutput> screen;
  std::unique_ptr<FdSink> sink;
  std::unique_ptr<StreamOutput> stream;
  std::unique_ptr<KeySource> keys;
  std::unique_ptr<Console> console;
};

void flush_sink(void* sink) {
  static_cast<FdSink*>(sink)->flush();
}

Session make_session(const Streams& streams) {
  Session session;
  if (streams.screen_draws) {
    session.display =
        std::make_unique<TerminalDisplay>(STDOUT_FILENO, streams.utf8, cursor_shape_control());
    session.display->set_window_size(window_size(STDOUT_FILENO));
  } else {
    session.sink = std::make_unique<FdSink>(STDOUT_FILENO);
  }
  if (streams.keyboard_is_terminal) {
    session.keys = std::make_unique<TerminalKeys>(STDIN_FILENO, KeyDecoder::Options{streams.utf8},
                                                  session.display.get());
  } else {
    auto stream = std::make_unique<StreamKeys>(STDIN_FILENO);
    if (session.sink) stream->set_before_read(flush_sink, session.sink.get());
    session.keys = std::move(stream);
  }
  Output* output = nullptr;
  if (session.display) {
    session.screen = std::make_unique<ScreenOutput>(*session.display);
    output = session.screen.get();
  } else {
    session.stream = std::make_unique<StreamOutput>(*session.sink, streams.keyboard_is_terminal);
    output = session.stream.get();
  }
  session.console = std::make_unique<Console>(*session.keys, *output);
  return session;
}

// The last screen stays on the terminal, left as the shell wants it.
void finish_display(const Session& session) {
  if (session.display) session.display->finish(session.screen->model());
}

// Raw mode on each terminal among the standard streams: all of it on the keyboard's,
// the output modes on the screen's when that is another terminal.
class TerminalModes {
 public:
  explicit TerminalModes(const Streams& streams) {
    const bool keyboard = streams.keyboard_is_terminal;
    if (keyboard) take(STDIN_FILENO, {true, true});
    if (streams.screen_is_terminal && !(keyboard && same_device(STDIN_FILENO, STDOUT_FILENO))) {
      take(STDOUT_FILENO, {false, true});
    }
  }

  // For the signal handlers, which put the modes back.
  std::vector<signals::Modes> modes() const {
    std::vector<signals::Modes> result;
    for (const auto& raw : raws_) {
      if (raw && raw->active()) result.push_back({raw->fd(), raw->saved(), raw->raw()});
    }
    return result;
  }

 private:
  void take(int fd, RawParts parts) { raws_[count_++].emplace(fd, parts); }
  std::array<std::optional<RawMode>, 2> raws_;
  std::size_t count_ = 0;
};

int run_session(Session& session) {
  int status = 1;
  try {
    status = run_program(*session.console);
    finish_display(session);
    if (session.sink) session.sink->flush();
  } catch (const OutputFailed& failure) {
    // A reader that went away needs no message; a full disk or the like does.
    if (failure.error != EPIPE) complain("standard output", failure.error);
    status = 1;
  } catch (const InputFailed& failure) {
    try {
      finish_display(session);
    } catch (const OutputFailed&) {
      // The terminal went away with the input: nothing more can be shown.
    }
    if (failure.error != EIO) complain("standard input", failure.error);
    status = 1;
  }
  return status;
}

}  // namespace

int run_on_standard_streams() {
  Streams streams;
  streams.keyboard_is_terminal = ::isatty(STDIN_FILENO) == 1;
  streams.screen_is_terminal = ::isatty(STDOUT_FILENO) == 1;
  streams.screen_draws = streams.screen_is_terminal && terminal_draws();
  streams.utf8 = locale_is_utf8();
  if (!input_usable()) return 1;

  signals::install(
      {.break_on_interrupt = streams.keyboard_is_terminal, .watch_resize = streams.screen_draws});
  const TerminalModes modes(streams);  // put back after the session's last output
  Session session = make_session(streams);
  // A signal leaves the screen where it stands: the shell goes on on a fresh line.
  const std::string undo = session.display ? session.display->undo_sequence() + "\r\n" : "";
  signals::set_restore(modes.modes(), STDOUT_FILENO, undo);
  const int status = run_session(session);
  signals::clear_restore();
  return status;
}

}  // namespace quorbel
