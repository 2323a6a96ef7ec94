#include "shell/terminal_session.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <memory>
#include <unistd.h>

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

// The Linux console has its own sequence for the cursor's shape.
CursorShapeControl cursor_shape_control() {
  const char* term = std::getenv("TERM");
  const bool linux_console = term != nullptr && std::strncmp(term, "linux", 5) == 0;
  return linux_console ? CursorShapeControl::linux_console : CursorShapeControl::decscusr;
}

struct Session {
  std::unique_ptr<TerminalDisplay> display;
  std::unique_ptr<FdSink> sink;
  std::unique_ptr<KeySource> keys;
  std::unique_ptr<Output> output;
  std::unique_ptr<Console> console;
};

void flush_sink(void* sink) { static_cast<FdSink*>(sink)->flush(); }

int run_session(bool keyboard_is_terminal, bool screen_is_terminal, bool utf8) {
  Session session;
  if (screen_is_terminal) {
    session.display =
        std::make_unique<TerminalDisplay>(STDOUT_FILENO, utf8, cursor_shape_control());
    session.display->set_window_size(window_size(STDOUT_FILENO));
  }
  if (!screen_is_terminal) session.sink = std::make_unique<FdSink>(STDOUT_FILENO);
  if (keyboard_is_terminal) {
    session.keys = std::make_unique<TerminalKeys>(STDIN_FILENO, KeyDecoder::Options{utf8},
                                                  session.display.get(), STDOUT_FILENO);
  } else {
    auto stream = std::make_unique<StreamKeys>(STDIN_FILENO);
    if (session.sink) stream->set_before_read(flush_sink, session.sink.get());
    session.keys = std::move(stream);
  }
  if (session.display) {
    session.output = std::make_unique<ScreenOutput>(*session.display);
  } else {
    session.output = std::make_unique<StreamOutput>(*session.sink, keyboard_is_terminal);
  }
  session.console = std::make_unique<Console>(*session.keys, *session.output);
  int status = 1;
  try {
    status = run_program(*session.console);
    if (session.display) session.display->finish(session.console->model());
    if (session.sink) session.sink->flush();
  } catch (const OutputFailed& failure) {
    // A reader that went away needs no message; a full disk or the like does.
    if (failure.error != EPIPE) complain("standard output", failure.error);
    status = 1;
  } catch (const InputFailed& failure) {
    try {
      if (session.display) session.display->finish(session.console->model());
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
  const bool keyboard_is_terminal = ::isatty(STDIN_FILENO) == 1;
  const bool screen_is_terminal = ::isatty(STDOUT_FILENO) == 1;
  const bool utf8 = locale_is_utf8();
  if (!input_usable()) return 1;

  signals::install({.break_on_interrupt = keyboard_is_terminal, .watch_resize = screen_is_terminal});
  std::optional<RawMode> raw;
  if (keyboard_is_terminal) raw.emplace(STDIN_FILENO);
  if (screen_is_terminal || keyboard_is_terminal) {
    const bool modes = raw && raw->active();
    // The undo bytes only matter when the screen is the terminal.
    const std::string undo = screen_is_terminal ? "\x1b[0m\x1b[?25h\x1b[0 q\r\n" : "";
    signals::set_restore(screen_is_terminal ? STDOUT_FILENO : STDIN_FILENO,
                         modes ? &raw->saved() : nullptr, modes ? &raw->raw() : nullptr, undo);
  }
  const int status = run_session(keyboard_is_terminal, screen_is_terminal, utf8);
  signals::clear_restore();
  return status;
}

}  // namespace quorbel
