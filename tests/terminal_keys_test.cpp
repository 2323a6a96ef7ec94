// The editing keys as different terminal families send them, through the real program
// on a real terminal: whatever the encoding, the line editor must act the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tmux_session.h"

namespace quorbel::testing {
namespace {

constexpr int kPromptRow = 6;
const std::string kPrompt = "ENTER THE FREQUENCY? ";

std::string program_script() {
  return "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8\nexec " +
         shell_quote(QUORBEL_BINARY) + "\n";
}

class TerminalKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string reason = TmuxSession::unavailable_reason();
    if (!reason.empty()) GTEST_SKIP() << reason;
  }

  // A fresh program at the antenna screen's frequency prompt.
  std::unique_ptr<TmuxSession> at_prompt() {
    auto session = std::make_unique<TmuxSession>(program_script());
    EXPECT_TRUE(session->started());
    EXPECT_TRUE(session->wait_for_text("(press any key to continue)"));
    session->send_text("k");
    EXPECT_TRUE(session->wait_for_text("X - FINISHED USING"));
    session->send_text("1");
    EXPECT_TRUE(session->wait_for_row(kPromptRow, "ENTER THE FREQUENCY?"));
    return session;
  }
};

struct Encoding {
  const char* family;
  const char* home;
  const char* end;
  const char* left;
  const char* right;
  const char* insert;
  const char* del;
  const char* ctrl_left;
  const char* ctrl_right;
};

constexpr Encoding kEncodings[] = {
    {"xterm normal mode", "\x1b[H", "\x1b[F", "\x1b[D", "\x1b[C", "\x1b[2~", "\x1b[3~", "\x1b[1;5D",
     "\x1b[1;5C"},
    {"xterm application mode", "\x1bOH", "\x1bOF", "\x1bOD", "\x1bOC", "\x1b[2~", "\x1b[3~",
     "\x1b[1;5D", "\x1b[1;5C"},
    {"linux console", "\x1b[1~", "\x1b[4~", "\x1b[D", "\x1b[C", "\x1b[2~", "\x1b[3~", "\x1b[1;5D",
     "\x1b[1;5C"},
    {"rxvt", "\x1b[7~", "\x1b[8~", "\x1b[D", "\x1b[C", "\x1b[2~", "\x1b[3~", "\x1bOd", "\x1bOc"},
};

TEST_F(TerminalKeys, EditingKeysInEveryEncoding) {
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(e.family);
    const auto session = at_prompt();
    // 1234, Home, 9 (overwrite) -> 9234; End, Left, Left, Del -> 924; Home, Ins, 5 -> 5924;
    // Right, Right, Right, Right (enters a blank at the end) then 7 -> "5924 7";
    // Ctrl-Left twice, X -> "5924 7" with X over the 5 of the first word.
    session->send_text("1234");
    session->send_bytes(e.home);
    session->send_text("9");
    EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "9234"));
    session->send_bytes(e.end);
    session->send_bytes(e.left);
    session->send_bytes(e.left);
    session->send_bytes(e.del);
    EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "924"));
    session->send_bytes(e.home);
    session->send_bytes(e.insert);
    session->send_text("5");
    EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "5924"));
    for (int i = 0; i < 4; ++i) session->send_bytes(e.right);
    session->send_text("7");
    EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "5924 7"));
    session->send_bytes(e.ctrl_left);
    session->send_bytes(e.ctrl_left);
    session->send_text("X");
    EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "X924 7"));
    session->send_bytes(e.ctrl_right);
    session->send_text("Y");
    EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "X924 Y"));
  }
}

TEST_F(TerminalKeys, AltLetterBeepsButALoneEscErasesTheLine) {
  const auto session = at_prompt();
  session->send_text("12");
  session->send_bytes("\x1bq");  // Alt-Q: a key the editor only beeps at
  session->send_text("3");
  EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "123"));
  session->send_bytes("\x1b");  // alone: after the short wait it is Esc
  EXPECT_TRUE(session->wait_for_row(kPromptRow, "ENTER THE FREQUENCY?"));
  session->send_text("4");
  EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "4"));
}

TEST_F(TerminalKeys, ASmallWindowGetsANoticeAndKeepsTheKeysTypedMeanwhile) {
  const auto session = at_prompt();
  session->send_text("7.");
  EXPECT_TRUE(session->wait_for_row(kPromptRow, kPrompt + "7."));
  session->resize(70, 20);
  EXPECT_TRUE(session->wait_for_row(1, "QUORBEL needs a window of at least 80 x 24."));
  EXPECT_TRUE(session->wait_for_row(2, "This one is 70 x 20."));
  session->send_text("15\r");  // typed while the window is too small
  session->resize(80, 25);
  EXPECT_TRUE(session->wait_for_text("FULL WAVE LENGTH IS:  139.02"));
  EXPECT_TRUE(session->wait_for_text("DESIGN FREQ:  7.15  MHZ --- DIMENSIONS IN FEET"));
}

}  // namespace
}  // namespace quorbel::testing
