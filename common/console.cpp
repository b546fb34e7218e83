#include "common/console.h"

#include <cstdlib>
#include <istream>
#include <ostream>

#include "common/stop.h"

namespace tv {

Console::Console(std::istream& in, std::ostream& out)
    : in_(in), out_(out), shell_([](const std::string& cmd) { return std::system(cmd.c_str()); }) {}

void Console::write(std::string_view text) {
  out_ << text;
  if (!text.empty()) atLineStart_ = text.back() == '\n';
}

void Console::line(std::string_view text) {
  out_ << text << '\n';
  atLineStart_ = true;
}

void Console::flush() { out_.flush(); }

std::optional<std::string> Console::readLine() {
  if (waitHook_) waitHook_();
  out_.flush();
  if (check_) check_();
  if (wait_ && in_.rdbuf() != nullptr && in_.rdbuf()->in_avail() <= 0) {
    while (!wait_() && check_) check_();  // the check stops the program on an interrupt
  }
  std::string text;
  if (!std::getline(in_, text)) return std::nullopt;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::string Console::answer(std::string_view question) {
  if (auto text = readLine()) return *text;
  // fail throws, so no path here ends without a value.
  fail({" Console input ended while waiting for an answer to: " + std::string(question)});
}

void Console::pause() {
  line("Pause - Please enter a blank line (to continue) or a DOS command.");
  auto text = readLine();
  if (!text) return;
  if (text->find_first_not_of(' ') != std::string::npos) {
    // The command writes past this stream's buffer, so text still held here would appear after its
    // output.
    out_.flush();
    shell_(*text);
  }
}

}  // namespace tv
