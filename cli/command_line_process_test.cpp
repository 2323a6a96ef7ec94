// The command line of the real program, run as a shell runs it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/testkit/cli_test_kit.h"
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

// Command lines as a user runs them: each line's output equals another run's (same_as),
// or holds each of `holds`, with its status.
struct TypedLine {
  std::vector<std::string> args;
  int status;
  std::vector<std::string> same_as;
  std::vector<std::string> holds;
};

const TypedLine kTypedLines[] = {
    {{"antenna", "7150k"}, 0, {"antenna", "7.15"}, {}},
    {{"antenna", "7150kHz"}, 0, {"antenna", "7.15"}, {}},
    {{"antenna", "7.15MHz"}, 0, {"antenna", "7.15"}, {}},
    {{"antenna", "0.00715GHz"}, 0, {"antenna", "7.15"}, {}},
    {{"current", "5", "4k7"}, 0, {"current", "5", "4700"}, {}},
    {{"colors", "4k7", "--bands", "4"},
     0,
     {},
     {"first band\tYELLOW\t\nsecond band\tVIOLET\t\nmultiplier band\tRED\t\n"
      "tolerance band\tGOLD\t\n"}},
    {{"colors", "4R7", "--bands", "4"},
     0,
     {},
     {"first band\tYELLOW\t\nsecond band\tVIOLET\t\nmultiplier band\tGOLD\t\n"
      "tolerance band\tGOLD\t\n"}},
    {{"colors", "4701", "--bands", "4"}, 2, {}, {"4700", "4800"}},
    {{"ohms", "yellow", "violet", "red", "gold"},
     0,
     {},
     {"resistor value\t4700\tohm\n", "tolerance\t5\t%\n"}},
    {{"eseries", "E24", "4321"}, 0, {}, {"nearest value\t4300\t\n"}},
    {{"horizon", "10m"}, 0, {"horizon", "32.8083992"}, {}},
    {{"antenna", "7.15ft"}, 2, {}, {"antenna MHZ '7.15ft'", "MHz"}},
    {{"explain", "antenna"}, 0, {}, {"994", "234", "240", "two decimals"}},
};

TEST(CommandLineProcess, SpellingsOfAnEntryAnswerAsThePlainEntry) {
  for (const TypedLine& c : kTypedLines) {
    std::string trace;
    for (const std::string& arg : c.args) trace.append(arg).append(" ");
    SCOPED_TRACE(trace);
    const ProcessResult run = run_quorbel(c.args);
    EXPECT_EQ(run.status, c.status);
    if (!c.same_as.empty()) {
      const ProcessResult expected = run_quorbel(c.same_as);
      EXPECT_EQ(run.output, expected.output);
      EXPECT_FALSE(run.output.empty());
    }
    const std::string said = run.output + run.errors;
    for (const std::string& part : c.holds) {
      EXPECT_NE(said.find(part), std::string::npos) << part << " not in:\n" << said;
    }
  }
  // --vf 0.66 gives the RG58 lengths of the screen's table.
  const std::string own = run_quorbel({"coax", "14.2", "--vf", "0.66"}).output;
  const std::string table = run_quorbel({"coax", "14.2"}).output;
  for (const std::string_view length : {"\t11.55\tft\n", "\t23.1\tft\n"}) {
    EXPECT_NE(own.find(length), std::string::npos) << own;
  }
  EXPECT_NE(table.find("RG58 quarter wave\t11.55\tft\n"), std::string::npos);
  EXPECT_NE(table.find("RG58 half wave\t23.1\tft\n"), std::string::npos);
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

// Notes on standard error only, with status 0 and the answer as without them.
TEST(CommandLineProcess, NotesGoToStandardErrorAndLeaveTheAnswer) {
  const ProcessResult current = run_quorbel({"current", "5", "4k7"});
  EXPECT_EQ(current.status, 0);
  EXPECT_EQ(current.output, "current\t0\tA\n");
  EXPECT_EQ(current.errors,
            "quorbel: current: 0 A is 1.064 mA before rounding to two decimals; --si shows it\n");
  const ProcessResult si = run_quorbel({"current", "5", "4k7", "--si"});
  EXPECT_EQ(si.output, "current\t1.064\tmA\n");
  EXPECT_EQ(si.errors, "");

  const ProcessResult antenna = run_quorbel({"antenna", "7150"});
  EXPECT_EQ(antenna.status, 0);
  EXPECT_EQ(antenna.output, run_quorbel({"antenna", "7150MHz"}).output);
  EXPECT_TRUE(
      antenna.errors.starts_with("quorbel: antenna: read as 7150 MHz; for kHz write 7150k\n"))
      << antenna.errors;
  EXPECT_EQ(run_quorbel({"antenna", "7150k"}).errors, "");

  // Wheeler's formula against Nagaoka's coefficient for length / diameter 0.1: 10.82 %
  // low, worked out apart from the program.
  const ProcessResult coil = run_quorbel({"coil", "1", "0.1", "10"});
  EXPECT_EQ(coil.status, 0);
  const std::string about = "reads low here: about ";
  const std::size_t at = coil.errors.find(about);
  ASSERT_NE(at, std::string::npos) << coil.errors;
  EXPECT_NEAR(std::stod(coil.errors.substr(at + about.size())), 10.82, 0.1) << coil.errors;
  EXPECT_NE(coil.errors.find("% for length/diameter 0.1\n"), std::string::npos);

  // A table: each kind of note once, after the answers, with the count of lines.
  ChildStreams streams;
  streams.data = "7150\n7.15\n14200\n";
  const ProcessResult table = run_quorbel({"antenna", "-"}, streams);
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.errors,
            "quorbel: 2 lines have a note (line 1: antenna: read as 7150 MHz; for kHz write "
            "7150k)\n"
            "quorbel: 2 lines show results that rounding to two decimals hides (line 1: full "
            "wave: 0.14 ft is 0.139 ft); --si shows them\n");
  EXPECT_EQ(run_quorbel({"antenna", "-", "--quiet"}, streams).errors, "");
}

// With standard output and standard error one stream (2>&1, into a pipe or a file),
// each complaint and the table's note come where their line is, among the answers, as
// the in-process run orders them.
TEST(CommandLineProcess, AnswersAndComplaintsComeInLineOrderInOneStream) {
  std::string table;
  for (int line = 1; line <= 3000; ++line) {
    if (line % 401 == 0) {
      table += "5 x" + std::to_string(line) + "\n";
    } else {
      table += "5 " + std::to_string(line) + "k\n";  // the larger ones have a note
    }
  }
  std::string expected;
  cli::testing::TextSource in(table);
  cli::testing::TextSink out(expected);
  cli::testing::TextSink err(expected);
  const std::vector<std::string_view> args{"current", "-"};
  ASSERT_EQ(run_command_line(args, cli::testing::kTexts, CliStreams{in, out, err}), 2);
  ASSERT_NE(expected.find("quorbel: line 401: current OHMS 'x401': not a number\n"),
            std::string::npos);
  ASSERT_TRUE(expected.ends_with("--si shows them\n"));

  const std::string dir = ::testing::TempDir() + "one_stream";
  std::filesystem::create_directories(dir);
  {
    std::FILE* file = std::fopen((dir + "/table").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(table.c_str(), file);
    std::fclose(file);
  }
  const std::string into_a_pipe = "\"$0\" current - < '" + dir + "/table' 2>&1";
  const std::string into_a_file =
      "\"$0\" current - < '" + dir + "/table' > '" + dir + "/both' 2>&1; cat '" + dir + "/both'";
  const std::pair<std::string, int> runs[] = {{into_a_pipe, 2}, {into_a_file, 0}};  // cat's 0
  for (const auto& [script, status] : runs) {
    const ProcessResult run = run_shell("sh", script);
    EXPECT_EQ(run.status, status) << script;
    EXPECT_TRUE(run.output == expected) << script << "\n" << run.output.substr(0, 400);
  }
}

// The program as a coprocess: a line in, then wait for its answer before the next one.
class Coprocess {
 public:
  explicit Coprocess(const std::vector<std::string>& args) {
    int to_child[2];
    int from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(to_child[0], 0);
      ::dup2(from_child[1], 1);
      ::dup2(::open("/dev/null", O_WRONLY), 2);  // the complaints are other tests' concern
      for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) ::close(fd);
      std::vector<char*> argv{const_cast<char*>(kQuorbel.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = to_child[1];
    out_ = from_child[0];
  }
  ~Coprocess() {
    close_input();
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0 && in_ >= 0; }
  void write_line(std::string_view line) {
    const std::string text = std::string(line) + "\n";
    ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void close_input() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  // What the program has written until `text` has come, or 5 s have gone by.
  std::string read_until(std::string_view text) {
    std::string got;
    while (got.find(text) == std::string::npos) {
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, 5000) != 1) break;
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

// Each answer comes before the program waits for the next line, as bc answers.
TEST(CommandLineProcess, ATableAnswersEachLineBeforeTheNextIsWritten) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"antenna", "-"},
                                               {"antenna", "-", "--json"},
                                               {"antenna", "-", "--csv"},
                                               {"current", "-"}}) {
    SCOPED_TRACE(args[0] + " " + args.back());
    Coprocess coprocess(args);
    ASSERT_TRUE(coprocess.started());
    const bool antenna = args[0] == "antenna";
    coprocess.write_line(antenna ? "7" : "5 2");
    EXPECT_NE(coprocess.read_until(antenna ? "34.29" : "2.5").find(antenna ? "34.29" : "2.5"),
              std::string::npos);
    coprocess.write_line("x");  // a refused line: its complaint, and its row where it has one
    coprocess.write_line(antenna ? "14" : "6 2");
    EXPECT_NE(coprocess.read_until(antenna ? "17.14" : "\t3\t").find(antenna ? "17.14" : "\t3\t"),
              std::string::npos);
  }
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

// Write failures end with a status, never an abort: 1, or 2 for a usage error whose
// message could not be written. A closed pipe ends the program as it ends seq.
TEST(CommandLineProcess, WriteFailuresGiveTheirStatuses) {
  struct Case {
    const char* script;
    std::string output;
  };
  const Case cases[] = {
      {"\"$0\" antenna x 2>&-; echo $?", "2\n"},
      {"\"$0\" --bogus 2>&-; echo $?", "2\n"},
      {"\"$0\" current 5 0 2>&-; echo $?", "1\n"},
      {"\"$0\" antenna x 2>/dev/full; echo $?", "2\n"},
      {"\"$0\" --help >/dev/full 2>/dev/null; echo $?", "1\n"},
      {"\"$0\" -V >/dev/full 2>/dev/null; echo $?", "1\n"},
      {"\"$0\" list --json >/dev/full 2>/dev/null; echo $?", "1\n"},
      {"\"$0\" --version >&-  2>/dev/null; echo $?", "1\n"},
      {"\"$0\" antenna 7 >&- 2>&-; echo $?", "1\n"},
      {"\"$0\" --help 2>&1 >/dev/full | head -c 21", "quorbel: write error:"},
      {"yes 7 | head -n 100000 | \"$0\" antenna - | head -n 1", "full wave\t142\tft\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = run_shell("bash", c.script);
    EXPECT_EQ(run.output, c.output) << c.script << "\n" << run.errors;
    EXPECT_EQ(run.status, 0) << c.script;
  }
  // The table ends at the closed pipe, by the signal, as seq does.
  const ProcessResult piped = run_shell("bash",
                                        "yes 7 | \"$0\" antenna - | head -n 1; "
                                        "echo \"${PIPESTATUS[1]}\"");
  EXPECT_EQ(piped.output, "full wave\t142\tft\n" + std::to_string(128 + SIGPIPE) + "\n");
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

bool installed(const char* shell) {
  return std::system((std::string("command -v ") + shell + " >/dev/null 2>&1").c_str()) == 0;
}

// The candidates each shell's completion offers for the words so far (the last one is
// under the cursor), sorted and joined by blanks; "FILES" where it hands over to file
// names. Each shell's own script, run by that shell.
std::string bash_completes(const std::string& words) {
  std::string script = ". \"" QUORBEL_SOURCE_DIR "/cli/quorbel.bash\"; ";
  script.append("read -ra COMP_WORDS <<<\"$0 ").append(words).append("\"; ");
  script.append("[[ \"").append(words).append("\" == *' ' ]] && COMP_WORDS+=('');");
  script.append("COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); compgen() { [[ $1 == -f ]] && ");
  script.append("{ echo FILES; return; }; builtin compgen \"$@\"; }; _quorbel; ");
  script.append("printf '%s\\n' \"${COMPREPLY[@]}\" | sort -u | paste -sd ' '");
  const ProcessResult run = run_shell("bash", script);
  EXPECT_EQ(run.status, 0) << run.errors;
  return run.output;
}

// zsh's completion system needs a terminal; its builtins are stood in for here, compadd
// matching as the script asks it to (-M: either case; -P: a prefix put in front).
std::string zsh_completes(const std::string& words) {
  std::string script = R"(
_call_program() { shift; eval "$@"; }
_files() { print FILES; }
compadd() {
  local fold= prefix=
  while [[ $1 == -* && $1 != -- ]]; do
    [[ $1 == -M ]] && { fold=1; shift; }
    [[ $1 == -P ]] && { prefix=$2; shift; }
    shift
  done
  shift
  local c; for c in "$@"; do
    c=$prefix$c
    if [[ -n $fold ]]; then [[ ${c:l} == ${PREFIX:l}* ]] && print -r -- $c
    else [[ $c == $PREFIX* ]] && print -r -- $c; fi
  done
}
words=("$0" ${=1}); [[ $1 == *' ' ]] && words+=('')
CURRENT=${#words}; PREFIX=${words[CURRENT]}
{ source )" QUORBEL_SOURCE_DIR R"(/cli/_quorbel; } | sort -u | paste -sd ' '
)";
  const ProcessResult result = run("zsh", {"-f", "-c", script, kQuorbel, words});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

std::string fish_completes(const std::string& words) {
  const std::string folder = std::filesystem::path(kQuorbel).parent_path().string();
  const std::string script = "set PATH " + folder +
                             " $PATH; source " QUORBEL_SOURCE_DIR
                             "/cli/quorbel.fish; function __fish_complete_path; echo FILES; "
                             "end; complete -C'quorbel " +
                             words + "' | string split -f1 \\t | sort -u | paste -sd ' '";
  const ProcessResult result = run("fish", {"--no-config", "-c", script});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

struct CompletionCase {
  std::string words;
  std::string offered;
};

const CompletionCase kCompletions[] = {
    {"po", "power-ir power-vi power-vr"},
    {"c", "coax coil coil-turns colors current"},
    {"l", "lc list"},
    {"--json ant", "antenna"},
    {"--metres --csv h", "horizon"},
    {"antenna --m", "--metres"},
    {"coil --", "--csv --help --json --metres --quiet --si"},
    {"--",
     "--bands --csv --ft-in --help --json --meters --metres --quiet --si --tempco --to "
     "--tolerance --version --vf --vhf"},
    {"horizon 30 --t", "--to"},
    {"dbm -73dBm --", "--csv --help --json --quiet --si --vhf"},
    {"antenna 7.15 --f", "--ft-in"},
    {"colors 4k7 --b", "--bands"},
    {"coax 14.2 --v", "--vf"},
    {"e", "efficiency eseries explain"},
    {"explain co", "coax coil coil-turns colors"},
    {"eseries ", "e12 e192 e24 e3 e48 e6 e96"},
    // The word after an option that takes a value is its value, not an entry.
    {"ohms --bands 4 red r", "red"},
    {"ohms red red red --tolerance 5 g", "gold gray green"},
    {"ohms red VI", "violet"},
    {"ohms red red b", "black blue brown"},
    // The third band is a multiplier down to SILVER and GOLD, or on 5 and 6 bands a digit.
    {"ohms red red g", "gold gray green"},
    {"ohms red red s", "silver"},
    // An option's values are those the program takes with the other options given.
    {"colors 4k7 --bands ", "3 4 5 6"},
    {"colors 4k7 --bands=", "--bands=3 --bands=4 --bands=5 --bands=6"},
    {"colors 4k7 --bands=4 ", "FILES"},
    {"colors 4k7 --tolerance ", "0.01 0.02 0.05 0.1 0.25 0.5 1 10 2 5"},
    {"colors 4k7 --bands 3 --tolerance ", "20"},
    {"colors 4k7 --bands=5 --tolerance=0.0", "--tolerance=0.01 --tolerance=0.02 --tolerance=0.05"},
    {"colors 4k7 --bands=6 --tempco 2", "20 25 250"},
    {"coax 14.2 --vf ", ""},
    // The tolerance and temperature-coefficient bands offer the colours that they take.
    {"ohms red red red brown brown ", "black blue brown gray green orange red violet yellow"},
    {"ohms red red red brown b", "blue brown"},
    {"ohms red red red b", "black blue brown"},
    {"ohms red red red red pink p", "pink"},  // the bands before are wrong: every colour
    {"colors 4700 ", "FILES"},
    {"no-such-calculation ", "FILES"},
    {"list ", ""},
    {"s", "swr"},
    {"explain re", "reactance resistance"},
};

using Completer = std::string (*)(const std::string&);

void expect_completions(const char* shell, Completer complete) {
  if (!installed(shell)) GTEST_SKIP() << shell << " is not installed";
  for (const CompletionCase& c : kCompletions) {
    EXPECT_EQ(complete(c.words), c.offered + "\n") << shell << ": quorbel " << c.words;
  }
}

TEST(CommandLineProcess, BashCompletesCalculationsOptionsColoursAndFiles) {
  expect_completions("bash", bash_completes);
  EXPECT_EQ(bash_completes("antenna < cli/qu"), "FILES\n");  // bash leaves redirections to us
  // bash splits --bands=4 at the sign.
  EXPECT_EQ(bash_completes("colors 4k7 --bands = "), "3 4 5 6\n");
  EXPECT_EQ(bash_completes("colors 4k7 --bands = 4 "), "FILES\n");
  EXPECT_EQ(bash_completes("colors 4k7 --bands = 3 --tolerance "), "20\n");
}

TEST(CommandLineProcess, ZshCompletesCalculationsOptionsColoursAndFiles) {
  expect_completions("zsh", zsh_completes);
}

TEST(CommandLineProcess, FishCompletesCalculationsOptionsColoursAndFiles) {
  expect_completions("fish", fish_completes);
}

TEST(CommandLineProcess, InstallPutsEachShellsCompletionWhereItLooks) {
  const std::filesystem::path build = std::filesystem::path(kQuorbel).parent_path();
  const std::filesystem::path prefix =
      std::filesystem::temp_directory_path() /
      std::string("quorbel-cli-install-").append(std::to_string(::getpid()));
  const ProcessResult install =
      run("cmake", {"--install", build.string(), "--prefix", prefix.string()});
  EXPECT_EQ(install.status, 0) << install.errors;
  for (const char* path :
       {"share/bash-completion/completions/quorbel", "share/zsh/site-functions/_quorbel",
        "share/fish/vendor_completions.d/quorbel.fish"}) {
    EXPECT_TRUE(std::filesystem::exists(prefix / path)) << path;
  }
  std::filesystem::remove_all(prefix);
}

}  // namespace
}  // namespace quorbel::cli
