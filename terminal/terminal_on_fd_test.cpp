/*
 * Runs the terminal display and the key reader over real descriptors and checks what passes
 * through them. Display output goes into a pipe and is replayed by a MiniTerminal, whose grid,
 * cursor and scroll counts are compared with the ScreenModel that was presented. The key tests
 * type into the write end of the same kind of pipe and let TerminalKeys read the other end; the
 * bytes left there tell how far it has read. One test needs a pseudo-terminal, because tcflush has
 * no effect on a pipe. The last test checks only the arithmetic of esc_wait_for.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "console/testkit/mini_terminal.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_window.h"

namespace quorbel {
namespace {

constexpr WindowSize kWindow24{24, 80};
constexpr WindowSize kWindow25{25, 80};

// A display writing into a pipe, replayed through a small terminal of the window's size.
class DisplayOnAPipe : public ::testing::Test {
 protected:
  // The read end is made non-blocking so that the loop in sent() ends on an empty pipe instead of
  // hanging.
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  // What the display sent since the last call, fed to `terminal`.
  std::string sent(MiniTerminal& terminal) {
    // The display writes and the test reads on one thread, so an update has to fit in the pipe's
    // buffer before this runs.
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    terminal.feed(bytes);
    return bytes;
  }

  // TearDown also runs when SetUp fails; closing -1 then merely returns an error.
  int fds_[2] = {-1, -1};
};

TEST_F(DisplayOnAPipe, TwentyFourRowsFollowTheLabelRow) {
  FdTerminalDisplay display(fds_[1], true);
  display.set_window_size(kWindow24);
  MiniTerminal terminal(true, 24);
  terminal.allow_scrolling();
  // The model has a row 25 that a 24-row window cannot show together with row 1. While row 25 is
  // empty, rows 1 to 24 show; once it has text, rows 2 to 25 do.
  ScreenModel model = model_with_rows(24);
  model.set_cursor(12, 5);
  display.present(model, {});
  const std::string first = sent(terminal);
  // rfind with position 0 can match only at the start, so this tests the prefix without searching
  // the rest.
  EXPECT_EQ(first.rfind("\x1b[?25l", 0), 0u) << "the cursor mark shows while the screen is drawn";
  EXPECT_EQ(terminal.written_with_cursor_shown(), 0);
  EXPECT_EQ(difference(terminal.grid(), rows_from(model, 1, 24)), "");

  model.write_row(25, "1       2       3");
  display.present(model, {true, CursorShape::underline});
  const std::string with_labels = sent(terminal);
  // One scroll and no clear-screen sequence show that the picture was moved, not sent again.
  EXPECT_EQ(terminal.scrolled_up(), 1);
  EXPECT_EQ(with_labels.find("\x1b[2J"), std::string::npos) << "drawn anew";
  EXPECT_EQ(difference(terminal.grid(), rows_from(model, 2, 24)), "");
  EXPECT_EQ(terminal.written_with_cursor_shown(), 0);
  // The cursor stays on model row 12, which the scroll has moved to terminal row 11.
  EXPECT_EQ(terminal.row(), 11);
  EXPECT_EQ(terminal.column(), 5);
  EXPECT_TRUE(terminal.cursor_visible());

  model.write_row(25, "");
  display.present(model, {true, CursorShape::underline});
  const std::string without_labels = sent(terminal);
  EXPECT_EQ(terminal.scrolled_down(), 1);
  EXPECT_EQ(without_labels.find("\x1b[2J"), std::string::npos) << "drawn anew";
  EXPECT_EQ(difference(terminal.grid(), rows_from(model, 1, 24)), "");
  EXPECT_EQ(terminal.written_with_cursor_shown(), 0);
  EXPECT_EQ(terminal.row(), 12);
  EXPECT_TRUE(terminal.cursor_visible());
}

TEST_F(DisplayOnAPipe, AnEntryAfterTheSizeNoticeShowsItsCursorAgain) {
  FdTerminalDisplay display(fds_[1], true);
  MiniTerminal terminal(true, 24);
  ScreenModel model = model_with_rows(5);
  const CursorMark entry{true, CursorShape::block};
  display.set_window_size(kWindow24);
  display.present(model, entry);
  sent(terminal);
  EXPECT_TRUE(terminal.cursor_visible());

  // Both dimensions are below 80 x 24, so the notice takes the place of the model and the entry's
  // cursor must go.
  display.set_window_size(WindowSize{20, 60});
  display.present(model, entry);
  EXPECT_NE(sent(terminal).find("needs a window of at least 80 x 24."), std::string::npos);
  EXPECT_FALSE(terminal.cursor_visible());

  // No present() follows the resize: repaint() has to bring back the picture and the cursor from
  // what the display kept.
  display.set_window_size(kWindow24);
  display.repaint();
  const std::string back = sent(terminal);
  EXPECT_TRUE(terminal.cursor_visible()) << "the entry's cursor stays hidden";
  EXPECT_NE(back.find("\x1b[1 q"), std::string::npos) << "the insert shape is not set again";
  EXPECT_EQ(difference(terminal.grid(), rows_from(model, 1, 24)), "");
}

TEST_F(DisplayOnAPipe, EveryWayOutEndsWithTheDisplaysOwnUndo) {
  for (const auto shapes : {CursorShapeControl::decscusr, CursorShapeControl::linux_console}) {
    FdTerminalDisplay display(fds_[1], true, shapes);
    const std::string undo = display.undo_sequence();
    const bool linux_console = shapes == CursorShapeControl::linux_console;
    EXPECT_EQ(undo, linux_console ? "\x1b[0m\x1b[?25h\x1b[?0c" : "\x1b[0m\x1b[?25h\x1b[0 q");
    MiniTerminal terminal(true);
    const ScreenModel model = model_with_rows(3);
    display.present(model, {});
    sent(terminal);
    display.finish(model);
    const std::string last = sent(terminal);
    // A shorter output would make the subtraction below wrap around, and substr would throw.
    ASSERT_GE(last.size(), undo.size());
    EXPECT_EQ(last.substr(last.size() - undo.size()), undo);
    // The model fills three rows, so the shell's prompt is to start on the fourth.
    EXPECT_EQ(terminal.row(), 4);
  }
}

// Keys from a pipe standing in for the terminal: what is read shows in what is left.
class KeysFromAPipe : public DisplayOnAPipe {
 protected:
  // FIONREAD counts the unread bytes without taking them, so the check does not disturb the
  // reader.
  std::size_t left_in_pipe() {
    int left = 0;
    ::ioctl(fds_[0], FIONREAD, &left);
    return static_cast<std::size_t>(left);
  }
  // The repeating 0 to 9 makes a lost or swapped key show up in a plain string comparison.
  static std::string digits(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
    return text;
  }
  void TearDown() override {
    ::close(null_fd_);
    DisplayOnAPipe::TearDown();
  }
  int null_fd_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Nothing reads during the write, so the text must fit in the pipe or the test hangs. A fatal
  // assertion leaves only this helper, hence the ASSERT_NO_FATAL_FAILURE around the calls.
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
};

TEST_F(KeysFromAPipe, APasteIsReadOnlyAsFastAsItsKeysAreTaken) {
  // Stays below the 65536 bytes that a Linux pipe holds by default.
  constexpr std::size_t kPaste = 60000;
  ::fcntl(fds_[0], F_SETFL, 0);
  TerminalKeys keys(fds_[0], {}, nullptr);
  const std::string paste = digits(kPaste);
  ASSERT_NO_FATAL_FAILURE(type(paste));
  std::string taken;
  for (int group = 0; group < 100; ++group) {
    // As the line editor takes a group of keys: while further keys wait.
    for (int i = 0; i < 16 && keys.key_waiting(); ++i) taken += keys.wait().key.text();
    // A read happens only when no decoded key waits, so at most one read runs ahead of the keys
    // taken. After a first group of 16 keys from one full read, 256 <= 16 + 256 holds.
    ASSERT_LE(kPaste - left_in_pipe(), taken.size() + TerminalKeys::kReadSize);
  }
  while (taken.size() < kPaste) taken += keys.wait().key.text();
  EXPECT_EQ(taken, paste);
}

TEST_F(KeysFromAPipe, KeysWaitBoundedWhileTheWindowIsTooSmall) {
  constexpr std::size_t kPaste = TerminalKeys::kMaxWaitingKeys + 20000;
  // The paste is 65536 + 20000 = 85536 bytes, more than a default pipe holds, so the pipe is
  // enlarged first; the call returns the capacity actually set.
  ASSERT_GE(::fcntl(fds_[1], F_SETPIPE_SZ, 1 << 20), static_cast<int>(kPaste));
  FdTerminalDisplay display(null_fd_, false);
  display.set_window_size(WindowSize{20, 60});
  TerminalKeys keys(fds_[0], {}, &display);
  const std::string paste = digits(kPaste);
  ASSERT_NO_FATAL_FAILURE(type(paste));
  // A thousand polls of up to 256 bytes could take 256000, far more than the paste, so it is the
  // limit on waiting keys that stops the reading, not the end of the loop.
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(keys.key_waiting());
  const std::size_t read = kPaste - left_in_pipe();
  EXPECT_GE(read, TerminalKeys::kMaxWaitingKeys) << "keys typed meanwhile are not kept";
  // may_read() compares the count before a read, so the last read may pass the limit by up to
  // kReadSize.
  EXPECT_LE(read, TerminalKeys::kMaxWaitingKeys + TerminalKeys::kReadSize);

  // With the window large enough the kept keys come out first, then the rest still in the pipe.
  display.set_window_size(kWindow25);
  std::string taken;
  while (taken.size() < kPaste) taken += keys.wait().key.text();
  EXPECT_EQ(taken, paste) << "a key was lost or reordered";
}

TEST_F(KeysFromAPipe, CtrlCEndsTheSizeNotice) {
  FdTerminalDisplay display(null_fd_, false);
  display.set_window_size(WindowSize{1, 1});
  TerminalKeys keys(fds_[0], {}, &display);
  ASSERT_NO_FATAL_FAILURE(type("12"));
  // Both digits are decoded by now, yet no key is reported while the notice shows. The Ctrl-C
  // typed next has to be found behind them.
  EXPECT_FALSE(keys.key_waiting());
  ASSERT_NO_FATAL_FAILURE(type("\x03"));
  EXPECT_THROW(keys.wait(), ProgramEnd);
}

// A paste waits for a larger window; a Ctrl-C typed after it still ends the run at once.
TEST_F(KeysFromAPipe, CtrlCBehindALongPasteEndsTheSizeNoticeAtOnce) {
  FdTerminalDisplay display(null_fd_, false);
  display.set_window_size(WindowSize{20, 60});
  TerminalKeys keys(fds_[0], {}, &display);
  ASSERT_NO_FATAL_FAILURE(type(digits(10000) + "\x03"));
  const auto start = std::chrono::steady_clock::now();
  bool ended = false;
  try {
    // Each call reads at most 256 bytes, so the 10001 bytes need 40 calls: 39 full reads make
    // 9984, and the last brings 17 with the Ctrl-C. The two seconds only keep a failure from
    // looping for ever.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
      ASSERT_FALSE(keys.key_waiting()) << "a key was taken at the notice";
    }
  } catch (const ProgramEnd& end) {
    ended = true;
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(ended) << "Ctrl-C did not end the run";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

// Ctrl-C at the notice drops the keys behind it, as any break does, rather than leave
// them to the shell; a pseudo-terminal in raw mode stands in for the terminal.
TEST(KeysFromAPseudoTerminal, CtrlCAtTheNoticeDropsTheKeysBehindIt) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  termios modes{};
  ASSERT_EQ(::tcgetattr(terminal, &modes), 0);
  ::cfmakeraw(&modes);
  // In raw mode byte 3 arrives as a key instead of raising SIGINT, and reads do not wait for a
  // line end.
  ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &modes), 0);
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  {
    FdTerminalDisplay display(null_fd, false);
    display.set_window_size(WindowSize{20, 60});
    TerminalKeys keys(terminal, {}, &display);
    // Ctrl-C is byte 3001. With full reads the twelfth ends at byte 3072, so 71 of the keys behind
    // it are in the decoder and 429 still in the terminal; discard() has to drop both.
    const std::string typed = std::string(3000, '1') + "\x03" + std::string(500, '2');
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    EXPECT_THROW(for (int i = 0; i < 1000; ++i) keys.key_waiting(), ProgramEnd);
    int left = -1;
    ASSERT_EQ(::ioctl(terminal, FIONREAD, &left), 0);
    EXPECT_EQ(left, 0) << "the keys behind Ctrl-C were left for the shell";
  }
  for (const int fd : {null_fd, terminal, master}) ::close(fd);
}

// The report's pause lets its time pass with the keys typed meanwhile left in the
// terminal, where the discard after it finds them.
TEST_F(KeysFromAPipe, ThePauseLetsItsTimePassWithTheKeysLeftInTheTerminal) {
  constexpr std::chrono::milliseconds kPause{60};
  TerminalKeys keys(fds_[0], {}, nullptr);
  ASSERT_NO_FATAL_FAILURE(type("12"));
  const auto start = std::chrono::steady_clock::now();
  keys.pause(kPause);
  EXPECT_GE(std::chrono::steady_clock::now() - start, kPause);
  // Both bytes are still unread, so the pause did not move them into the decoder, and a later
  // discard can flush them from the terminal.
  EXPECT_EQ(left_in_pipe(), 2u);
}

// The program comes back late for the rest of a key (its output was slow to go out):
// the rest, already waiting, is read before the held bytes are decided.
TEST_F(KeysFromAPipe, ASequenceCutByAReadStaysWholeWhenTakenLate) {
  ::fcntl(fds_[0], F_SETFL, 0);
  TerminalKeys keys(fds_[0], {}, nullptr);
  // Esc and "[" end the first read; Left, 3 and Enter wait behind them.
  const std::string before(TerminalKeys::kReadSize - 4, '\n');
  // 252 line ends, "14", Esc and "[" make exactly 256 bytes, one full read; "D", "3" and Enter
  // stay in the pipe.
  ASSERT_NO_FATAL_FAILURE(type(before + "14\x1b[D3\r"));
  std::string taken;
  for (std::size_t i = 0; i < before.size() + 2; ++i) taken += keys.wait().key.text();
  ASSERT_EQ(taken, before + "14");
  // By now the wait for the rest of a sequence has long run out. Judged by time alone, the held
  // Esc would come out as a key of its own; reading what has arrived first completes it to Left.
  std::this_thread::sleep_for(3 * KeyDecoder::kEscWait);
  EXPECT_EQ(keys.wait().key, scan_key(scan::left));
  EXPECT_EQ(keys.wait().key, char_key('3'));
  EXPECT_EQ(keys.wait().key, char_key(13));
}

TEST(EscWait, EscdelayAndTheLineSpeed) {
  using std::chrono::milliseconds;
  struct Case {
    const char* escdelay;
    speed_t speed;
    milliseconds wait;
  };
  // Text with anything but digits falls back to the default, while "0" is a valid wait of nothing.
  // On slow lines the larger of the two waits wins: at 2400 baud (30000 + 2399) / 2400 gives 13
  // ms, which replaces 5, and at 300 baud 100 ms gives way to 200. 9600 baud is not in the table,
  // so 5 stays 5.
  const Case cases[] = {
      {nullptr, B38400, KeyDecoder::kEscWait}, {"100", B38400, milliseconds{100}},
      {"0", B38400, milliseconds{0}},          {"", B38400, KeyDecoder::kEscWait},
      {"abc", B38400, KeyDecoder::kEscWait},   {"-5", B38400, KeyDecoder::kEscWait},
      {"10ms", B38400, KeyDecoder::kEscWait},  {nullptr, B9600, KeyDecoder::kEscWait},
      {nullptr, B300, milliseconds{100}},  // three characters of 33 1/3 ms
      {nullptr, B1200, milliseconds{25}},      {"5", B2400, milliseconds{13}},
      {"5", B9600, milliseconds{5}},           {"10", B300, milliseconds{100}},
      {"200", B300, milliseconds{200}},        {nullptr, B110, milliseconds{273}},
  };
  for (const Case& c : cases) {
    // The null case needs its own text, since a std::string cannot be built from a null pointer.
    SCOPED_TRACE(std::string("ESCDELAY=") + (c.escdelay ? c.escdelay : "(unset)") + " at " +
                 std::to_string(c.speed));
    EXPECT_EQ(esc_wait_for(c.escdelay, c.speed), c.wait);
  }
}

}  // namespace
}  // namespace quorbel
