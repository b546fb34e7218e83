// The command line shared by the suite's programs. With no argument a program works in the
// current directory, as it always has; the rest is for people and scripts that want more.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tv {

// What a program was asked to do by its arguments.
struct CommandLine {
  enum class Action { RUN, HELP, VERSION, USAGE_ERROR } action = Action::RUN;
  std::filesystem::path dir;       // working directory given (empty: the current one)
  std::vector<std::string> flags;  // the program's own options given (e.g. "--summary")
  std::string error;               // why the arguments were refused (USAGE_ERROR)
};

// The program's name, a one-line description and whether it takes a working directory.
struct ProgramInfo {
  ProgramInfo(std::string n, std::string p, bool d,
              std::vector<std::pair<std::string, std::string>> f = {})
      : name(std::move(n)), purpose(std::move(p)), takesDir(d), flags(std::move(f)) {}
  std::string name;
  std::string purpose;
  bool takesDir = false;
  // The program's own options and what each does, e.g. {"--summary", "print ..."}.
  std::vector<std::pair<std::string, std::string>> flags;
};

// Reads the arguments (without the program name): --help/-h, --version, and, when the
// program takes one, a single directory. Anything else is a usage error.
CommandLine parseCommandLine(const ProgramInfo& info, const std::vector<std::string>& args);

// The usage text printed by --help and, on the error stream, after a usage error.
std::string usageText(const ProgramInfo& info);

// The version line printed by --version.
std::string versionText(const ProgramInfo& info);

// Handles the command line of a program's main: prints help, the version or a usage error
// and returns the exit status to end with (0, or 2 for a usage error); returns -1 when the
// program should run, after moving into the directory given, if any (status 2 when that is
// not a directory).
int handleCommandLine(const ProgramInfo& info, int argc, char** argv,
                      CommandLine* parsed = nullptr);

}  // namespace tv
