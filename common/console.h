// The console: every prompt, answer and screen line of a program goes through one object,
// so that tests can script the answers and read what was printed.
#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class Console {
 public:
  // The shell that runs a command typed at a pause; returns its status.
  using Shell = std::function<int(const std::string&)>;

  Console(std::istream& in, std::ostream& out);

  void write(std::string_view text);  // no end of line (prompts)
  // Stops the program when an interrupt came (see setInterrupt); otherwise returns.
  void checkInterrupt() const {
    if (check_) check_();
  }
  // False after a prompt that left its line open.
  bool atLineStart() const { return atLineStart_; }
  void line(std::string_view text);  // text and end of line
  void flush();

  // Next input line without its end of line; nullopt once the input has ended.
  // Pending output is flushed first, so a prompt is always seen before the wait.
  std::optional<std::string> readLine();
  // Next input line for a question that must be answered: at the end of input the
  // program stops with a message naming the question (so a menu can never loop forever).
  std::string answer(std::string_view question);

  // "Pause - Please enter a blank line (to continue) or a DOS command."; a non-blank line
  // is run by the shell, then the program continues. The end of input continues too.
  void pause();

  void setShell(Shell shell) { shell_ = std::move(shell); }
  // Interrupts: `wait` blocks until input can be read and returns false when a signal cut the
  // wait short; `check` is called before every read and after such a wait, and stops the
  // program when an interrupt came. Without them a read simply blocks.
  void setInterrupt(std::function<bool()> wait, std::function<void()> check) {
    wait_ = std::move(wait);
    check_ = std::move(check);
  }
  // Called before every wait for a line (an emulated screen brings its picture up to date).
  void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }
  std::ostream& out() { return out_; }
  // The input stream: single keys are read from it when the input is not a terminal.
  std::istream& in() { return in_; }

 private:
  std::istream& in_;
  std::ostream& out_;
  Shell shell_;
  std::function<void()> waitHook_;
  bool atLineStart_ = true;
  std::function<bool()> wait_;
  std::function<void()> check_;
};

}  // namespace tv
