#include "shell/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/goldens.h"
#include "tests/scripted_run.h"

namespace quorbel {
namespace {

using testing::rows;
using testing::run_redirected;
using testing::run_scripted;
using testing::Script;

const std::vector<std::string>& kMenu = testing::kMainMenuRows;
const int kMenuRowCount = testing::main_menu_last_row();

TEST(StartupNotice, GoldenScreenAndAnyKeyShowsTheMenu) {
  const auto notice = run_scripted(Script{});
  EXPECT_EQ(notice.status, 0);
  EXPECT_EQ(rows(notice, 1, 25), testing::kNoticeRows);
  EXPECT_EQ(notice.cursor_row, 21);
  EXPECT_EQ(notice.cursor_column, 1);

  for (const Script& any : {Script().type("a"), Script().type("\r"), Script().type("\x1b"),
                            Script().type(" "), Script().scan(scan::f1), Script().type("\x03")}) {
    const auto menu = run_scripted(any);
    EXPECT_EQ(rows(menu, 1, kMenuRowCount), kMenu);
  }
}

TEST(MainMenu, XEndsWithTheMenuOnScreen) {
  for (const char* key : {"X", "x"}) {
    SCOPED_TRACE(key);
    const auto result = run_scripted(Script().type("k").type(key).type("1"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rows(result, 1, kMenuRowCount), kMenu);
    EXPECT_EQ(result.cursor_row, kMenuRowCount + 1);  // below the last line
    EXPECT_EQ(result.cursor_column, 1);
  }
}

TEST(MainMenu, KeysThatAreNoChoiceChangeNothing) {
  const auto result = run_scripted(Script()
                                       .type("k0YNM\r\x1b\x03")
                                       .scan(scan::f1)
                                       .scan(scan::down)
                                       .scan(scan::right)
                                       .scan(scan::alt_1)  // a digit with Alt is no digit
                                       .brk()
                                       .type("X"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rows(result, 1, kMenuRowCount), kMenu);
  EXPECT_EQ(result.cursor_row, kMenuRowCount + 1);  // below the last line
}

TEST(MainMenu, RedirectedTranscript) {
  const auto result = run_redirected("kx");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(result.output.substr(0, 36), "\r\n             ARVENDO's Shareware\r\n");
  const std::string menu_tail = "\r\n\r\n" + std::string(27, ' ') + "ARVENDO's QUORBEL\r\n";
  EXPECT_NE(result.output.find("(press any key to continue)\r\n" + menu_tail), std::string::npos);
  EXPECT_EQ(result.output.substr(result.output.size() - 46),
            "                          X - FINISHED USING\r\n");
}

TEST(MainMenu, EndOfRedirectedInputWhilePollingEndsWithStatusZero) {
  EXPECT_EQ(run_redirected("k").status, 0);
  EXPECT_EQ(run_redirected("").status, 0);
}

TEST(Program, RealBinaryRedirected) {
  const auto result = testing::run_quorbel("kx");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  EXPECT_NE(result.output.find("X - FINISHED USING\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quorbel
