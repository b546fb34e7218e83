// One whole example season in-process: without report files, with every report on, and the
// file I/O floor of the full-report season (reading the same inputs and writing the same
// records to the same files, without any model or formatting work).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/example_inputs.h"

namespace {

namespace fs = std::filesystem;

// The fastest repetition: on a shared machine the least disturbed measure of the work.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A working directory holding the example season with some keywords changed.
class Workdir {
 public:
  Workdir(const std::string& tag, const std::map<std::string, std::string>& keywords,
          const std::string& example = "season")
      : path_(fs::temp_directory_path() /
              ("talverine_bench_" + tag + "_" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    tv::example::prepare(path_, keywords, example);
  }
  ~Workdir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// No daily report, no network output, no screen: the model and OUT1 with its run summary.
const std::map<std::string, std::string> kBare = {
    {"REP_DAILY", "0"}, {"REPORT", "0"}, {"KAVRIL", "0"}, {"SCROUT", "0"}};
// Every report: the five daily files every day, OUT1 to OUT5 with weekly periodic lines.
const std::map<std::string, std::string> kFull = {
    {"REP_DAILY", "31"}, {"REPORT", "0"}, {"KAVRIL", "7"}, {"SCROUT", "0"}};

// The whole invocation of the program, as main runs it, with a silent console.
void runProgram(const fs::path& dir) {
  tv::example::Simulation sim(dir);
  if (sim.run() != 0) throw std::runtime_error("the season stopped with a failure");
}

void BM_SeasonNoReports(benchmark::State& state) {
  Workdir dir("bare", kBare);
  for (auto _ : state) runProgram(dir.path());
}
BENCHMARK(BM_SeasonNoReports)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_SeasonAllReports(benchmark::State& state) {
  Workdir dir("full", kFull);
  for (auto _ : state) runProgram(dir.path());
}
BENCHMARK(BM_SeasonAllReports)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The records of each file, as the full-report season leaves them.
using Records = std::map<std::string, std::vector<std::string>>;

Records recordsOf(const fs::path& dir, const std::set<std::string>& names) {
  Records files;
  for (const std::string& name : names) {
    std::ifstream in(dir / name, std::ios::binary);
    auto& lines = files[name];
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  return files;
}

void BM_IoFloorAllReports(benchmark::State& state) {
  Workdir dir("floor", kFull);
  std::set<std::string> inputs, outputs;
  for (const auto& e : fs::directory_iterator(dir.path())) inputs.insert(e.path().filename());
  runProgram(dir.path());
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (!inputs.count(e.path().filename())) outputs.insert(e.path().filename());
  const Records written = recordsOf(dir.path(), outputs);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& name : inputs) {
      std::ifstream in(dir.path() / name, std::ios::binary);
      for (std::string line; std::getline(in, line);) benchmark::DoNotOptimize(line.data());
    }
    for (const auto& [name, lines] : written) {
      std::ofstream out(dir.path() / name, std::ios::binary | std::ios::trunc);
      for (const std::string& line : lines) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.put('\n');
        bytes += static_cast<int64_t>(line.size()) + 1;
      }
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_IoFloorAllReports)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The example experiment's batch: nine treatments of two trials in one invocation (with the
// selection and extraction of each run), against the same nine seasons each run as an
// invocation of its own. The per_run counter is the time of one run.
constexpr int kExperimentRuns = 9;

void BM_ExperimentBatch(benchmark::State& state) {
  Workdir dir("batch", {}, "experiment");
  for (auto _ : state) runProgram(dir.path());
  state.counters["per_run"] = benchmark::Counter(
      kExperimentRuns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExperimentBatch)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_ExperimentOneByOne(benchmark::State& state) {
  std::vector<std::unique_ptr<Workdir>> dirs;
  const int trials[kExperimentRuns][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                          {2, 1}, {2, 2}, {2, 3}, {2, 4}};
  for (const auto& [e, t] : trials) {
    dirs.push_back(std::make_unique<Workdir>("one" + std::to_string(dirs.size()),
                                             std::map<std::string, std::string>{}, "experiment"));
    std::ofstream(dirs.back()->path() / "BATCH.P")
        << "ONE RUN\n"
        << std::string(3, ' ') << e << std::string(3, ' ') << t << "\n   0   0\n";
  }
  for (auto _ : state)
    for (const auto& d : dirs) runProgram(d->path());
  state.counters["per_run"] = benchmark::Counter(
      kExperimentRuns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExperimentOneByOne)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The four-sub-field example (a build with NF >= 4): the sprinkler model on every irrigation
// day and the sub-fields in step with the runoff exchange, the clock fixed as in its golden
// run; per_subfield is the time of one sub-field's season.
void BM_FourSubFieldsInStep(benchmark::State& state) {
  if (tv::NF < 4) {
    state.SkipWithError("needs a build with NF >= 4");
    return;
  }
  Workdir dir("subfields", {}, "subfields");
  for (auto _ : state) {
    tv::example::Simulation sim(dir.path());
    sim.state().clock.fixed = tv::DosTime{13, 5, 7, 0};
    if (sim.run() != 0) throw std::runtime_error("the season stopped with a failure");
  }
  state.counters["per_subfield"] = benchmark::Counter(
      4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FourSubFieldsInStep)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace
