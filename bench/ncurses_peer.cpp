// The benchmark's yardstick: the same three screens as QUORBEL (the start-up notice,
// the main menu, the antenna entry screen) drawn by ncurses, so that the bytes each
// change costs can be compared. The rows come from QUORBEL's own redirected output,
// so nothing here repeats the program's texts.
//
// Usage: quorbel_ncurses_peer NOTICE UPTO_MENU UPTO_ANTENNA
// where each file is what `quorbel` printed with redirected streams for the input
// "", "k" and "k1". Keys: any key moves on a screen; on the entry screen the key is
// typed at the prompt; one more key ends.
// Or: quorbel_ncurses_peer --switch UPTO_MENU UPTO_ENTRY LABEL_ROW: the switch of view of
// a window of 24 rows. The entry screen (the last 24 text rows of the output after the
// menu's, which scrolled) shows with the label row on row 25; each Ctrl-T moves the
// window between rows 1-24 and rows 2-25 of it, and any other key ends.
#include <curses.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
// What the program prints after the antenna prompt when the input ends there.
constexpr std::string_view kInputEndReport = "Input past end of file";
constexpr int kUnderlineShape = 3;  // DECSCUSR: blinking underline, QUORBEL's overwrite mark
constexpr int kCtrlT = 0x14;

struct Screen {
  std::vector<std::string> rows;  // from row 1
  int cursor_row = 0;             // 1-based; 0: the cursor mark stays hidden
  int cursor_column = 0;
};

std::optional<std::string> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines ended by CR LF; a last line without an ending is kept too.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// The output of a longer input starts with that of the shorter one; the rest is the
// next screen.
std::optional<std::string_view> after_prefix(std::string_view text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  return text.substr(prefix.size());
}

bool fits(const Screen& screen) {
  if (screen.rows.size() > kRows) return false;
  for (const std::string& row : screen.rows) {
    if (row.size() > kColumns) return false;
  }
  return true;
}

// The entry screen ends at the prompt, where the input ran out: the report's row
// is not part of it, and the cursor stands behind the prompt.
std::optional<Screen> entry_screen(std::string_view output) {
  std::vector<std::string> rows = split_lines(output);
  if (rows.empty() || rows.back().rfind(kInputEndReport, 0) != 0) return std::nullopt;
  rows.pop_back();
  if (rows.empty()) return std::nullopt;
  Screen screen{rows, static_cast<int>(rows.size()), static_cast<int>(rows.back().size()) + 1};
  return screen;
}

struct Screens {
  Screen notice;
  Screen menu;
  Screen entry;
};

std::optional<Screens> load_screens(const char* notice_path, const char* menu_path,
                                    const char* entry_path) {
  const auto notice = read_file(notice_path);
  const auto upto_menu = read_file(menu_path);
  const auto upto_entry = read_file(entry_path);
  if (!notice || !upto_menu || !upto_entry) return std::nullopt;
  const auto menu = after_prefix(*upto_menu, *notice);
  const auto entry = menu ? after_prefix(*upto_entry, *upto_menu) : std::nullopt;
  if (!entry) return std::nullopt;
  std::optional<Screen> entry_rows = entry_screen(*entry);
  if (!entry_rows) return std::nullopt;
  Screens screens{{split_lines(*notice)}, {split_lines(*menu)}, *entry_rows};
  if (!fits(screens.notice) || !fits(screens.menu) || !fits(screens.entry)) return std::nullopt;
  return screens;
}

// QUORBEL shows the cursor mark as an underline at a line entry; the same change
// here costs the same sequence, where the terminal description has one.
void set_underline_shape() {
  char name[] = "Ss";
  const char* shape = tigetstr(name);
  if (shape == nullptr || shape == reinterpret_cast<char*>(-1)) return;
  putp(tiparm(shape, kUnderlineShape));
  std::fflush(stdout);  // putp goes through stdio, not through ncurses' own buffer
}

void draw(const Screen& screen) {
  erase();
  for (std::size_t i = 0; i < screen.rows.size(); ++i) {
    mvaddstr(static_cast<int>(i), 0, screen.rows[i].c_str());
  }
  if (screen.cursor_row > 0) {
    move(screen.cursor_row - 1, screen.cursor_column - 1);
    curs_set(1);
    set_underline_shape();
  } else {
    curs_set(0);
  }
  refresh();
}

// The rows of `whole` from `first_row` (1-based) on, as a window of LINES rows shows them.
void draw_view(const Screen& whole, int first_row) {
  erase();
  for (int row = first_row; row < first_row + LINES && row <= kRows; ++row) {
    const std::size_t index = static_cast<std::size_t>(row - 1);
    if (index < whole.rows.size()) mvaddstr(row - first_row, 0, whole.rows[index].c_str());
  }
  move(whole.cursor_row - first_row, whole.cursor_column - 1);
  refresh();
}

// `screen` with the label row on row 25, in a window of 24 rows. ncurses is given its
// scrolling optimisation for the rows that move.
void run_view_switch(const Screen& screen, const std::string& label_row) {
  Screen whole = screen;
  whole.rows.resize(kRows);
  whole.rows[kRows - 1] = label_row;
  initscr();
  raw();
  noecho();
  idlok(stdscr, TRUE);
  draw(screen);
  for (int first_row = 1; getch() == kCtrlT;) {
    first_row = first_row == 1 ? 2 : 1;
    draw_view(whole, first_row);
  }
  endwin();
}

// A typed character that fills row 24 wraps the line: the text rows scroll up one row.
void run_scroll(const Screen& screen) {
  initscr();
  raw();
  noecho();
  idlok(stdscr, TRUE);
  scrollok(stdscr, TRUE);
  setscrreg(0, kRows - 2);
  draw(screen);
  const int typed = getch();
  addch(static_cast<chtype>(typed & 0xff));
  refresh();
  getch();
  endwin();
}

void run_change(const Screen& before, const Screen& after) {
  initscr();
  raw();
  noecho();
  idlok(stdscr, TRUE);
  draw(before);
  getch();
  draw(after);
  getch();
  endwin();
}

void run(const Screens& screens) {
  initscr();
  raw();
  noecho();
  draw(screens.notice);
  getch();
  draw(screens.menu);
  getch();
  draw(screens.entry);
  const int typed = getch();
  addch(static_cast<chtype>(typed & 0xff));
  refresh();
  getch();
  endwin();
}

}  // namespace

}  // namespace quorbel

namespace {

// The entry screen at the end of `entry_path`'s output, after `menu_path`'s; text that
// went past row 24 scrolled the rows above it away.
std::optional<quorbel::Screen> last_entry_screen(const char* menu_path, const char* entry_path) {
  const auto upto_menu = quorbel::read_file(menu_path);
  const auto upto_entry = quorbel::read_file(entry_path);
  if (!upto_menu || !upto_entry) return std::nullopt;
  const auto entry = quorbel::after_prefix(*upto_entry, *upto_menu);
  auto screen = entry ? quorbel::entry_screen(*entry) : std::nullopt;
  if (!screen) return std::nullopt;
  const int scrolled = static_cast<int>(screen->rows.size()) - (quorbel::kRows - 1);
  if (scrolled > 0) {
    screen->rows.erase(screen->rows.begin(), screen->rows.begin() + scrolled);
    screen->cursor_row -= scrolled;
  }
  if (!quorbel::fits(*screen)) return std::nullopt;
  return screen;
}

int run_view_switch(const char* program, const char* menu_path, const char* entry_path,
                    const char* label_path) {
  const auto screen = last_entry_screen(menu_path, entry_path);
  const auto label_row = quorbel::read_file(label_path);
  if (!screen || !label_row || label_row->size() > static_cast<std::size_t>(quorbel::kColumns)) {
    std::fprintf(stderr, "%s: no entry screen in %s or no label row in %s\n", program, entry_path,
                 label_path);
    return 2;
  }
  quorbel::run_view_switch(*screen, *label_row);
  return 0;
}

int run_change(const char* program, const char* menu_path, const char* before_path,
               const char* after_path) {
  const auto before = last_entry_screen(menu_path, before_path);
  const auto after = last_entry_screen(menu_path, after_path);
  if (!before || !after) {
    std::fprintf(stderr, "%s: no entry screen in %s or %s\n", program, before_path, after_path);
    return 2;
  }
  quorbel::run_change(*before, *after);
  return 0;
}

int run_scroll(const char* program, const char* menu_path, const char* entry_path) {
  const auto screen = last_entry_screen(menu_path, entry_path);
  if (!screen) {
    std::fprintf(stderr, "%s: no entry screen in %s\n", program, entry_path);
    return 2;
  }
  quorbel::run_scroll(*screen);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--switch") {
    return run_view_switch(argv[0], argv[2], argv[3], argv[4]);
  }
  if (argc == 5 && std::string_view(argv[1]) == "--change") {
    return run_change(argv[0], argv[2], argv[3], argv[4]);
  }
  if (argc == 4 && std::string_view(argv[1]) == "--scroll") {
    return run_scroll(argv[0], argv[2], argv[3]);
  }
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: %s NOTICE UPTO_MENU UPTO_ANTENNA | --switch UPTO_MENU UPTO_ENTRY LABEL_ROW"
                 " | --scroll UPTO_MENU UPTO_ENTRY | --change UPTO_MENU BEFORE AFTER\n",
                 argv[0]);
    return 2;
  }
  const auto screens = quorbel::load_screens(argv[1], argv[2], argv[3]);
  if (!screens) {
    std::fprintf(stderr, "%s: the screen files are not QUORBEL's redirected output\n", argv[0]);
    return 2;
  }
  quorbel::run(*screens);
  return 0;
}
