// Seasons per second of talverine-batch on 1, 4 and all cores, and of the same seasons as lone
// talverine invocations one after another: 60 example seasons with scheduled, automatic or no
// irrigation and scheduled or automatic nitrogen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "batch/batch.h"
#include "tests/example_inputs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 60;

// A folder holding the example as base/ and a manifest of kRuns rows.
struct Site {
  fs::path dir = fs::temp_directory_path() / ("talverine_bench_batch_" + std::to_string(getpid()));
  Site() {
    fs::remove_all(dir);
    fs::create_directories(dir / "base");
    tv::example::prepare(dir / "base", {});
    std::string m = "id,base,IIRR,NNRR\n";
    for (int i = 0; i < kRuns; ++i)
      m += "r" + std::to_string(i) + ",base," + "250"[i % 3] + "," + "25"[i % 2] + "\n";
    tv::example::writeFile(dir / "manifest.csv", m);
  }
  ~Site() { fs::remove_all(dir); }
};

void BM_Batch(benchmark::State& state) {
  Site site;
  tv::batch::Options opt;
  opt.manifest = site.dir / "manifest.csv";
  opt.out = site.dir / "out";
  opt.program = TALVERINE_BIN;
  opt.jobs = static_cast<int>(state.range(0));
  opt.quiet = true;
  for (auto _ : state) {
    state.PauseTiming();  // removing the last batch is no part of this one
    fs::remove_all(opt.out);
    state.ResumeTiming();
    if (tv::batch::runBatch(opt) != tv::batch::kAllSucceeded) state.SkipWithError("a run failed");
  }
  state.SetItemsProcessed(state.iterations() * kRuns);
}

// The same seasons, each a lone talverine in the directory the batch made for it.
void BM_LoneRuns(benchmark::State& state) {
  Site site;
  tv::batch::Options opt{site.dir / "manifest.csv", site.dir / "out", TALVERINE_BIN, 1};
  opt.quiet = true;
  tv::batch::runBatch(opt);
  const char* argv[] = {TALVERINE_BIN, nullptr};
  for (auto _ : state)
    for (int i = 0; i < kRuns; ++i) {
      posix_spawn_file_actions_t fa;
      posix_spawn_file_actions_init(&fa);
      const std::string d = (site.dir / "out" / "runs" / ("r" + std::to_string(i))).string();
      posix_spawn_file_actions_addchdir_np(&fa, d.c_str());
      posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
      posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
      pid_t pid;
      posix_spawn(&pid, TALVERINE_BIN, &fa, nullptr, const_cast<char**>(argv), environ);
      int st;
      waitpid(pid, &st, 0);
      posix_spawn_file_actions_destroy(&fa);
    }
  state.SetItemsProcessed(state.iterations() * kRuns);
}

const int kAllCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

}  // namespace

BENCHMARK(BM_Batch)->Arg(1)->Arg(4)->Arg(kAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoneRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
