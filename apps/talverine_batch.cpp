// talverine-batch: many seasons from a manifest, in parallel, with the results as CSV.
//
//   talverine-batch MANIFEST.csv -o OUTDIR [-j N] [--shard I/N] [--daily] [--force]
//                   [--resume] [--prune] [--quiet] [--talverine PATH]
//   talverine-batch --merge OUTDIR... -o OUTDIR [--force] [--quiet]
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "batch/manifest.h"
#include "version.h"

namespace fs = std::filesystem;
using tv::batch::BatchError;

namespace {

// Shown by --help on standard output, and appended to the errors for an unknown option, a missing
// -o and a wrong number of manifests.
constexpr const char* kUsage =
    "usage: talverine-batch MANIFEST.csv -o OUTDIR [-j N] [--shard I/N] [--daily] [--force]\n"
    "                       [--resume] [--prune] [--quiet] [--talverine PATH]\n"
    "       talverine-batch --merge OUTDIR... -o OUTDIR [--force] [--quiet]\n"
    "       talverine-batch --help | --version\n";

// Reads a whole decimal int. from_chars skips no spaces and takes no plus sign, and the pointer
// check refuses trailing text, so "4x", an empty string and an overflowing number all throw. "-3"
// passes, which leaves the range to the caller.
int number(const std::string& s, const char* what) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    throw BatchError(std::string(what) + " needs a whole number, not \"" + s + "\"");
  return v;
}

// The cores this process may run on (a cluster's cpuset or taskset may allow fewer than the
// machine has).
int usableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The season program: talverine beside this program, unless named.
fs::path defaultProgram() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("talverine") : self.parent_path() / "talverine";
}

// Sets the defaults first so that options overwrite them, then reads the arguments from left to
// right. Checks that depend on several options wait until the loop is over, since options may come
// in any order.
int run(int argc, char** argv) {
  tv::batch::Options opt;
  opt.jobs = usableCores();
  opt.program = defaultProgram();
  bool merge = false;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it again as an
    // option. A value that begins with a dash is taken as it stands.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) throw BatchError(std::string(what) + " needs a value");
      return argv[++i];
    };
    if (a == "-o") {
      opt.out = value("-o");
    } else if (a == "-j") {
      opt.jobs = number(value("-j"), "-j");
      if (opt.jobs < 1 || opt.jobs > 4096) throw BatchError("-j needs 1 to 4096");
    } else if (a == "--shard") {
      const std::string s = value("--shard");
      const size_t slash = s.find('/');
      if (slash == std::string::npos) throw BatchError("--shard needs I/N, e.g. 0/4");
      // "1/4" gives shard 1 of 4. Only the form is checked here; runBatch refuses an index outside
      // 0 to N-1.
      opt.shard = number(s.substr(0, slash), "--shard");
      opt.shards = number(s.substr(slash + 1), "--shard");
    } else if (a == "--daily") {
      opt.daily = true;
    } else if (a == "--force") {
      opt.force = true;
    } else if (a == "--resume") {
      opt.resume = true;
    } else if (a == "--prune") {
      opt.prune = true;
    } else if (a == "--quiet" || a == "-q") {
      opt.quiet = true;
    } else if (a == "--talverine") {
      opt.program = value("--talverine");
    } else if (a == "--merge") {
      merge = true;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      std::printf(
          "\nRuns the seasons of a CSV manifest in parallel, each the real talverine in a\n"
          "directory of its own, and collects their results as CSV.\n\nThe manual: %s\n",
          tv::MANUAL);
      // Output is buffered, so a failed write may show only at the flush; it then gives status 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    } else if (a == "--version") {
      std::printf("talverine-batch %s\n", tv::VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    } else if (!a.empty() && a[0] == '-') {
      // Must follow all known options, as it catches whatever else starts with a dash, a lone "-"
      // included.
      throw BatchError("unknown option " + a + "\n" + kUsage);
    } else {
      // Kept undecided: these are folders with --merge, which may still follow, and otherwise the
      // manifest.
      inputs.emplace_back(a);
    }
  }
  if (opt.out.empty()) throw BatchError(std::string("no output folder (-o)\n") + kUsage);
  // Leaves before the check for a single manifest, because a merge takes several folders.
  if (merge) return tv::batch::mergeBatches(inputs, opt.out, opt.force, opt.quiet);
  if (inputs.size() != 1) throw BatchError(std::string("one manifest, please\n") + kUsage);
  if (opt.force && opt.resume) throw BatchError("--force and --resume exclude each other");
  opt.manifest = inputs[0];
  return tv::batch::runBatch(opt);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const BatchError& e) {
    std::fprintf(stderr, "talverine-batch: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talverine-batch: %s\n", e.what());
  }
  // Reached only after an exception, so a batch that could not be done differs from one with
  // failed runs, which returns kSomeFailed.
  return tv::batch::kNotDone;
}
