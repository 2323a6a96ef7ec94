#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::testing {

// A shell script run in a private tmux server on one pane (80 x 25 unless told), in a fresh
// directory of its own that also holds the server's socket. The pane is a real
// terminal, so the program under test takes its terminal path. The server and the
// directory go with the object.
class TmuxSession {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration kWait{5000};  // long enough for a loaded machine

  // Why tmux cannot be used here; empty when it can.
  static std::string unavailable_reason();

  // Starts `script` with /bin/sh in the pane. The script runs in directory().
  explicit TmuxSession(const std::string& script, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The server started and the pane exists.
  bool started() const { return started_; }
  const std::string& directory() const { return directory_; }
  std::string path(std::string_view name) const;

  // Keys by their tmux names ("Home", "C-c", "BSpace"), each one argument.
  void send_keys(const std::vector<std::string>& keys);
  // Text typed as it stands, and raw bytes (what the terminal would send).
  void send_text(std::string_view text);
  void send_bytes(std::string_view bytes);
  // The contents of a file pasted into the pane, as a terminal's paste would type them.
  void paste_file(const std::string& path);
  // Everything the pane's programs write from now on is copied to the file `name`.
  void copy_output_to(std::string_view name);

  // The pane's 25 rows, trailing blanks removed.
  std::vector<std::string> rows();
  // A tmux format of the pane, e.g. "#{cursor_flag}".
  std::string format(std::string_view format);
  bool cursor_visible() { return format("#{cursor_flag}") == "1"; }

  // Waits until the pane's rows (as rows() gives them) satisfy `condition`.
  bool wait_for_screen(const std::function<bool(const std::vector<std::string>&)>& condition,
                       Duration timeout = kWait);
  // Waits until some row of the pane holds `text`.
  bool wait_for_text(std::string_view text, Duration timeout = kWait);
  // Waits until `row` (1-based) reads exactly `text`.
  bool wait_for_row(int row, std::string_view text, Duration timeout = kWait);
  // Waits until the file `name` of directory() exists.
  bool wait_for_file(std::string_view name, Duration timeout = kWait) const;
  std::optional<std::string> read_file(std::string_view name) const;

  // Gives the window a new size; the program sees SIGWINCH.
  void resize(int columns, int rows);

  // Closes every pane (the pty masters with them) and ends the server.
  void kill_server();

 private:
  std::optional<std::string> tmux(std::vector<std::string> arguments);

  std::string socket_;
  std::string directory_;
  bool started_ = false;
};

// `text` quoted for sh.
std::string shell_quote(std::string_view text);

// True while process `pid` runs (a zombie counts as ended).
bool process_running(int pid);

}  // namespace quorbel::testing
