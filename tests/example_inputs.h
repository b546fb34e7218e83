// Working directories made from the bundled example season: its files copied, then chosen
// keywords of IPARM.P given new values and chosen files replaced. Used by the golden runs
// and the season benchmark (no test framework needed).
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/console.h"
#include "common/program.h"
#include "model/mainprog.h"
#include "model/state.h"
#include "output/openout.h"

namespace tv::example {

inline std::filesystem::path exampleDir(const std::string& name) {
  return std::filesystem::path(TALVERINE_SOURCE_DIR) / "examples" / name;
}
inline std::filesystem::path seasonDir() { return exampleDir("season"); }

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// IPARM.P text with the value of each named keyword replaced: the line "NAME = old" becomes
// "NAME = new". A keyword that has no line of its own is a fault of the caller.
inline std::string setKeywords(const std::string& iparm,
                               const std::map<std::string, std::string>& values) {
  std::istringstream in(iparm);
  std::string out, line;
  std::map<std::string, bool> found;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos && line[0] != '!') {
      std::string name = line.substr(0, eq);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      const auto it = values.find(name);
      if (it != values.end()) {
        line = name + " = " + it->second;
        found[name] = true;
      }
    }
    out += line + "\n";
  }
  for (const auto& [name, value] : values)
    if (!found[name]) throw std::invalid_argument("IPARM.P has no line for " + name);
  return out;
}

// Copies a bundled example (the season unless named) into `dir` and sets the keywords.
inline void prepare(const std::filesystem::path& dir,
                    const std::map<std::string, std::string>& keywords,
                    const std::string& example = "season") {
  for (const auto& entry : std::filesystem::directory_iterator(exampleDir(example)))
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  writeFile(dir / "IPARM.P", setKeywords(readFile(dir / "IPARM.P"), keywords));
}

// One invocation of the program in-process, as main runs it, in the working directory `dir`
// with `input` as the console's input. The state stays for inspection after the run.
class Simulation {
 public:
  explicit Simulation(const std::filesystem::path& dir, const std::string& input = "")
      : in_(input), con_(in_, screen_), state_(std::make_unique<State>()) {
    state_->DIR = dir;
    state_->con = &con_;
    state_->units = &units_;
  }
  State& state() { return *state_; }
  Console& console() { return con_; }
  // Runs the whole program; returns its exit status. Output files are closed afterwards.
  int run() {
    const int status = runProgram(con_, [&] { TALVERINE(*state_); });
    const int end = runProgram(con_, [&] { units_.finish(); });
    return status != 0 ? status : end;
  }
  std::string screen() const { return screen_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream screen_;
  Console con_;
  UnitTable units_;
  std::unique_ptr<State> state_;
};

}  // namespace tv::example
