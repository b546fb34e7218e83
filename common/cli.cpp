/*
 * Sorts a program's arguments into help, version, refusal or run, and acts on the result before
 * the program's own work. For the first three handleCommandLine prints the text and returns an
 * exit status; for a run it moves the process into the given directory, if any, and returns -1.
 * Relative paths resolved after that start from the new directory.
 */
#include "common/cli.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "version.h"

namespace tv {

CommandLine parseCommandLine(const ProgramInfo& info, const std::vector<std::string>& args) {
  CommandLine cl;
  // A pass of its own, so that help or version wins over errors anywhere on the line: "--bogus
  // --help" gives HELP. Of the two, the one given first counts.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      cl.action = CommandLine::Action::HELP;
      return cl;
    }
    if (a == "--version") {
      cl.action = CommandLine::Action::VERSION;
      return cl;
    }
  }
  // Clears what was gathered before the bad argument, so a refused line carries only its error.
  auto refuse = [&](std::string why) {
    cl.action = CommandLine::Action::USAGE_ERROR;
    cl.error = std::move(why);
    cl.dir.clear();
    cl.flags.clear();
    return cl;
  };
  for (const std::string& a : args) {
    // An empty cl.dir means none given, so an empty argument could not be told from a missing one.
    if (a.empty()) return refuse("an empty argument is not a directory");
    // Tested before the dash rule, which would refuse the program's own flags as unknown.
    const bool own = std::any_of(info.flags.begin(), info.flags.end(),
                                 [&](const auto& f) { return f.first == a; });
    if (own) {
      cl.flags.push_back(a);
      continue;
    }
    if (a[0] == '-') return refuse("unknown option " + a);
    if (!info.takesDir) return refuse("unexpected argument " + a);
    // A directory whose name starts with a dash has to be given as ./-name to get this far.
    if (!cl.dir.empty()) return refuse("only one directory may be given");
    cl.dir = a;
  }
  return cl;
}

std::string usageText(const ProgramInfo& info) {
  std::string opts;
  for (const auto& f : info.flags) opts += " [" + f.first + "]";
  std::string u = "Usage: " + info.name + opts + (info.takesDir ? " [DIR]\n" : "\n");
  u += "       " + info.name + " --help | --version\n\n";
  u += info.purpose + "\n";
  if (info.takesDir)
    u += "With DIR it reads its input files from DIR and writes its results there; without,\n"
         "it works in the current directory.\n";
  if (!info.flags.empty()) u += "\n";
  for (const auto& f : info.flags) u += "  " + f.first + "  " + f.second + "\n";
  u += "\nThe manual: " + std::string(MANUAL) + "\n";
  return u;
}

std::string versionText(const ProgramInfo& info) { return info.name + " " + VERSION + "\n"; }

int handleCommandLine(const ProgramInfo& info, int argc, char** argv, CommandLine* parsed) {
  // Skips the program name, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine cl = parseCommandLine(info, args);
  if (parsed) *parsed = cl;
  switch (cl.action) {
    case CommandLine::Action::HELP:
      std::cout << usageText(info) << std::flush;
      // After the flush the stream state shows whether the text was really written; a failed write
      // gives status 1.
      return std::cout ? 0 : 1;
    case CommandLine::Action::VERSION:
      std::cout << versionText(info) << std::flush;
      return std::cout ? 0 : 1;
    case CommandLine::Action::USAGE_ERROR:
      std::cerr << info.name << ": " << cl.error << "\n\n" << usageText(info);
      return 2;
    case CommandLine::Action::RUN:
      break;
  }
  if (!cl.dir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(cl.dir, ec)) {
      std::cerr << info.name << ": " << cl.dir.string() << " is not a directory\n";
      return 2;
    }
    // Everything the program reads, writes or runs at a pause is in that directory.
    std::filesystem::current_path(cl.dir, ec);
    // A directory that exists may still refuse entry, for want of permission for instance.
    if (ec) {
      std::cerr << info.name << ": cannot work in " << cl.dir.string() << " (" << ec.message()
                << ")\n";
      return 2;
    }
  }
  return -1;
}

}  // namespace tv
