/*
 * Prompts until a name passes the length check and its file opens, then draws the frame from it,
 * pauses and sets mode 3. A rejected name and a failed open each print a reason and ask again, so
 * drawing starts only after a successful probe.
 */
#include "tools/viewer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "common/console.h"
#include "graphics/drawgrph.h"
#include "graphics/line.h"

namespace tv {

namespace {

constexpr size_t NAME_COLUMNS = 60;

std::string trimmed(const std::string& t) {
  const size_t b = t.find_first_not_of(' ');
  // Only spaces are stripped, and an all-space answer becomes empty, which the caller rejects.
  return b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// Why the named file cannot be read; empty when it can.
std::string unreadable(const std::filesystem::path& path) {
  std::error_code ec;
  // Tested first because some systems let a stream open a directory.
  if (std::filesystem::is_directory(path, ec)) return "it is a directory";
  std::ifstream probe(path, std::ios::binary);
  // A failed open need not set errno, hence the ENOENT fallback.
  if (!probe) return std::strerror(errno != 0 ? errno : ENOENT);
  return {};
}

}  // namespace

void SCREENVIEW(Screen& screen, const std::filesystem::path& dir) {
  Console& con = screen.console();
  std::string name;
  std::filesystem::path path;
  for (;;) {
    con.line(" enter name of file for screen information");
    name = trimmed(con.answer("the name of the file for screen information"));
    std::string why;
    if (name.empty())
      why = "a file name is needed";
    else if (name.size() > NAME_COLUMNS)
      why = "the name has " + std::to_string(name.size()) + " characters, 60 at most";
    if (why.empty()) {
      path = name;
      // With dir "runs", "a.scr" becomes "runs/a.scr"; an absolute name ignores dir.
      if (path.is_relative() && !dir.empty()) path = dir / path;
      // Cleared so that an older error is not reported as this file's.
      errno = 0;
      const std::string reason = unreadable(path);
      if (reason.empty()) break;
      con.line(" The file " + name + " cannot be opened (" + reason + ")");
      continue;
    }
    con.line(" Answer again: " + why);
  }
  ScreenFileReader file(path, name);
  FrameOutput out{screen, con, nullptr, FrameRules{false}};
  GraphFrame frame;
  DRAWFRAME(out, file, RangeTable{}, frame);
  // Holds the drawing on screen, since the mode change would replace it.
  con.pause();
  SETMODE(screen, 3);
}

}  // namespace tv
