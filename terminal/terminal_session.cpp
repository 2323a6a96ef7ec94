#include "terminal/terminal_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/ansi_display.h"
#include "console/key_wait_hooks.h"
#include "console/screen_output.h"
#include "console/shell_buffer_keys.h"
#include "console/stream_output.h"
#include "console/window_follower.h"
#include "posix/fd_io.h"
#include "shell/program.h"
#include "terminal/locale_encoding.h"
#include "terminal/raw_mode.h"
#include "terminal/signals.h"
#include "terminal/stream_keys.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_window.h"

namespace quorbel {

namespace {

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

// NO_COLOR (https://no-color.org): any non-empty value keeps the terminal's own colours.
bool no_colour_asked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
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
  bool dumb = false;          // TERM=dumb
  bool utf8 = false;
  const EightBitCharset* charset = nullptr;  // a single-byte terminal's own set
};

// The output is a screen on the display, or a stream into the sink.
struct Session {
  std::unique_ptr<TerminalDisplay> display;
  std::unique_ptr<ScreenOutput> screen;
  std::unique_ptr<FdSink> sink;
  std::unique_ptr<StreamOutput> stream;
  std::unique_ptr<KeyWaitHooks> hooks;       // for redirected keys
  std::unique_ptr<KeySource> terminal_keys;  // under the keys of a shell buffer
  std::unique_ptr<KeySource> keys;
  std::unique_ptr<Console> console;
};

// What the person at the keyboard sees of what they type when the output is a stream.
Typist typist_of(const Streams& streams) {
  const bool typing = streams.keyboard_is_terminal;
  // A dumb terminal shows nothing that the program does not echo (raw mode turned the
  // terminal's own echo off); a shell buffer that shows its lines itself is told apart
  // by how its keys come (ShellBufferKeys, StreamOutput::present).
  // Typed characters come back in the terminal's encoding when a terminal shows them,
  // whether they were typed there or came from a pipe.
  return {.at_terminal = typing || streams.screen_is_terminal,
          .utf8 = streams.utf8,
          .charset = streams.charset,
          .echo = typing && streams.dumb && streams.screen_is_terminal};
}

Session make_session(const Streams& streams) {
  Session session;
  if (streams.screen_draws) {
    session.display =
        std::make_unique<FdTerminalDisplay>(STDOUT_FILENO, streams.utf8, cursor_shape_control());
    session.display->set_window_size(window_size(STDOUT_FILENO));
    if (no_colour_asked()) session.display->set_colours(Colours::terminal);
    session.display->set_charset(streams.charset);
  } else {
    session.sink = std::make_unique<FdSink>(STDOUT_FILENO);
  }
  if (streams.keyboard_is_terminal) {
    const KeyDecoder::Options options{
        .utf8 = streams.utf8,
        .charset = streams.charset,
        .esc_wait = esc_wait_for(std::getenv("ESCDELAY"), line_speed(STDIN_FILENO))};
    session.keys = std::make_unique<TerminalKeys>(STDIN_FILENO, options, session.display.get());
  } else {
    auto stream = std::make_unique<StreamKeys>(STDIN_FILENO);
    if (session.sink) {
      session.hooks = std::make_unique<FlushBeforeWait>(*session.sink);
    } else {
      session.hooks = std::make_unique<WindowFollower>(*session.display);
    }
    stream->set_hooks(session.hooks.get());
    session.keys = std::move(stream);
  }
  Output* output = nullptr;
  if (session.display) {
    session.screen = std::make_unique<ScreenOutput>(*session.display);
    output = session.screen.get();
  } else {
    session.stream = std::make_unique<StreamOutput>(*session.sink, typist_of(streams));
    output = session.stream.get();
    // Redirected keys keep the rule that LF does nothing: scripts end entries with CR.
    if (streams.keyboard_is_terminal && streams.dumb) {
      session.terminal_keys = std::move(session.keys);
      session.keys = std::make_unique<ShellBufferKeys>(*session.terminal_keys, *session.stream);
    }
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

// How the session ended, and what to tell the user once the terminal is theirs again.
struct Outcome {
  int status = 1;
  const char* failed_stream = nullptr;  // nothing to say when null
  int error = 0;
};

Outcome run_session(Session& session) {
  try {
    const int status = run_program(*session.console);
    finish_display(session);
    if (session.sink) session.sink->flush();
    return {status};
  } catch (const OutputFailed& failure) {
    // A reader that went away needs no message; a full disk or the like does.
    if (failure.error == EPIPE) return {};
    return {1, "standard output", failure.error};
  } catch (const InputFailed& failure) {
    try {
      finish_display(session);
    } catch (const OutputFailed&) {
      // The terminal went away with the input: nothing more can be shown.
    }
    if (failure.error == EIO) return {};
    return {1, "standard input", failure.error};
  }
}

}  // namespace

int run_on_standard_streams() {
  Streams streams;
  streams.keyboard_is_terminal = ::isatty(STDIN_FILENO) == 1;
  streams.screen_is_terminal = ::isatty(STDOUT_FILENO) == 1;
  streams.dumb = !terminal_draws();
  streams.screen_draws = streams.screen_is_terminal && !streams.dumb;
  const Encoding encoding = terminal_encoding();
  streams.utf8 = encoding.utf8;
  streams.charset = encoding.charset ? &*encoding.charset : nullptr;
  if (!input_usable()) return 1;

  signals::install(
      {.break_on_interrupt = streams.keyboard_is_terminal, .watch_resize = streams.screen_draws});
  Outcome outcome;
  {
    const TerminalModes modes(streams);  // put back after the session's last output
    Session session = make_session(streams);
    // A signal leaves the screen where it stands: the shell goes on on a fresh line.
    const std::string undo = session.display ? session.display->undo_sequence() + "\r\n" : "";
    signals::set_restore(modes.modes(), STDOUT_FILENO, undo);
    outcome = run_session(session);
    signals::clear_restore();
  }
  // Only now, with the terminal's modes back, does a line end start a fresh line.
  if (outcome.failed_stream != nullptr) complain(outcome.failed_stream, outcome.error);
  return outcome.status;
}

}  // namespace quorbel
