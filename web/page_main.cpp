// The program in a web page: the page calls quorbel_run for each run, and awaits it.
#include <emscripten.h>

#include "console/ansi_display.h"
#include "console/console.h"
#include "console/screen_output.h"
#include "shell/program.h"
#include "web/page_backend.h"

extern "C" EMSCRIPTEN_KEEPALIVE int quorbel_run() {
  quorbel::PageKeys keys;
  quorbel::PageSink sink;
  // The page is a fixed 80 x 25 terminal: no window to ask for its size.
  quorbel::TerminalDisplay display(sink, true);
  quorbel::PageOutput output(display, keys);
  quorbel::Console console(keys, output);
  const int status = quorbel::run_program(console);
  display.finish(output.model());
  return status;
}
