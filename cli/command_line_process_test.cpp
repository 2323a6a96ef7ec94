// The command line of the real program, run as a shell runs it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/child_process.h"

namespace quorbel::cli {
namespace {

using quorbel::testing::ChildStreams;
using quorbel::testing::Input;
using quorbel::testing::Output;
using quorbel::testing::ProcessResult;

const std::string kQuorbel = QUORBEL_BINARY;

ProcessResult run(const std::string& program, std::vector<std::string> args,
                  ChildStreams streams = {}) {
  streams.args = std::move(args);
  return quorbel::testing::run_child(program, streams);
}

ProcessResult run_quorbel(std::vector<std::string> args, ChildStreams streams = {}) {
  return run(kQuorbel, std::move(args), std::move(streams));
}

// `script` run by `shell`, with the program as its $0.
ProcessResult run_shell(const char* shell, const std::string& script) {
  return run(shell, {"-c", script, kQuorbel});
}

TEST(CommandLineProcess, AnswersOneSetWithStatusZero) {
  const ProcessResult run = run_quorbel({"antenna", "7.15"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output,
            "full wave\t139.02\tft\n3/4 wave\t104.27\tft\n1/2 wave\t69.51\tft\n"
            "1/4 wave\t34.76\tft\n1/10 wave\t13.9\tft\ndipole leg\t32.73\tft\n"
            "radial\t33.57\tft\n");
}

TEST(CommandLineProcess, ATableFromAPipeNamesItsBadLine) {
  ChildStreams streams;
  streams.data = "7.15\n14.2\nabc\n146.52\n";
  streams.cut = 7;  // the writer pauses inside the second line
  const ProcessResult run = run_quorbel({"antenna", "-"}, streams);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "quorbel: line 3: antenna MHZ 'abc': not a number\n");
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 3 * 8);  // blocks of 7 + 1
  const std::size_t second = run.output.find("full wave\t70\tft\n");
  const std::size_t third = run.output.find("full wave\t6.78\tft\n");
  EXPECT_EQ(run.output.find("full wave\t139.02\tft\n"), 0u);
  EXPECT_LT(second, third);
  EXPECT_NE(third, std::string::npos);
}

TEST(CommandLineProcess, AnArithmeticFaultIsStatusOne) {
  const ProcessResult run = run_quorbel({"current", "5", "0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "quorbel: Division by zero\n");
  EXPECT_EQ(run.output, "");
}

TEST(CommandLineProcess, FailedStreamsAreReportedWithStatusOne) {
  ChildStreams full;
  full.output = Output::dev_full;
  const ProcessResult no_space = run_quorbel({"antenna", "7.15"}, full);
  EXPECT_EQ(no_space.status, 1);
  EXPECT_EQ(no_space.errors, "quorbel: write error: No space left on device\n");

  ChildStreams folder;
  folder.input = Input::directory;
  const ProcessResult unreadable = run_quorbel({"antenna", "-"}, folder);
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.errors, "quorbel: standard input: Is a directory\n");
}

TEST(CommandLineProcess, HelpListsTheCalculations) {
  const ProcessResult run = run_quorbel({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* line : {"  antenna MHZ ", "  coil DIAMETER LENGTH TURNS ", "  list ",
                           "  --metres, --meters ", "  -h, --help "}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line;
  }
}

TEST(CommandLineProcess, JsonGoesThroughJq) {
  if (std::system("command -v jq >/dev/null 2>&1") != 0) GTEST_SKIP() << "jq is not installed";
  const ProcessResult run =
      run_shell("sh", "\"$0\" coil 3.3 3.1 345 --json | jq .results[0].value");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "7067.52\n");
}

// Completion as bash asks for it: the words so far, the word under the cursor.
std::string completions(const std::string& words, int cursor) {
  std::string script = ". \"" QUORBEL_SOURCE_DIR "/cli/quorbel.bash\"; ";
  script.append("COMP_WORDS=(\"$0\" ").append(words).append("); COMP_CWORD=");
  script.append(std::to_string(cursor)).append("; _quorbel; echo \"${COMPREPLY[*]}\"");
  const ProcessResult run = run_shell("bash", script);
  EXPECT_EQ(run.status, 0) << run.errors;
  return run.output;
}

TEST(CommandLineProcess, BashCompletesCalculationsOptionsAndColours) {
  EXPECT_EQ(completions("po", 1), "power-vi power-vr power-ir\n");
  EXPECT_EQ(completions("c", 1), "coax current colors coil\n");
  EXPECT_EQ(completions("antenna --m", 2), "--metres\n");
  EXPECT_EQ(completions("ohms red VI", 3), "violet\n");
  EXPECT_EQ(completions("--json ant", 2), "antenna\n");
}

TEST(CommandLineProcess, InstallPutsTheCompletionWithBash) {
  const std::filesystem::path build = std::filesystem::path(kQuorbel).parent_path();
  const std::filesystem::path prefix =
      std::filesystem::temp_directory_path() /
      std::string("quorbel-cli-install-").append(std::to_string(::getpid()));
  const ProcessResult install =
      run("cmake", {"--install", build.string(), "--prefix", prefix.string()});
  EXPECT_EQ(install.status, 0) << install.errors;
  const std::filesystem::path installed = prefix / "share/bash-completion/completions/quorbel";
  EXPECT_TRUE(std::filesystem::exists(installed));
  std::filesystem::remove_all(prefix);
}

}  // namespace
}  // namespace quorbel::cli
