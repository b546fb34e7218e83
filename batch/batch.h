// A batch of seasons: every run of a manifest (or of one shard of it) in its own working
// directory under the output folder, run on a pool of worker threads, each season a child
// process; the results collected as tidy CSV in manifest order.
//
// Output folder: runs/ID/ (the run's working directory with every file the program wrote),
// logs/ID.txt (its console), records/runs/ID.csv and records/daily/ID.csv (its rows, each file
// written whole once the run is over, so an interrupted batch keeps every finished run),
// runs.csv and daily.csv (all rows, manifest order), manifest.csv (a copy) and batch.info.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tv::batch {

struct Options {
  std::filesystem::path manifest, out;
  std::filesystem::path program;  // the season program, talverine
  int jobs = 1;
  int shard = 0, shards = 1;  // runs only rows shard, shard + shards, ...
  bool daily = false, force = false, resume = false, quiet = false;
  bool prune = false;  // remove a succeeded run's directory once its rows are recorded
};

// Exit statuses of the batch.
inline constexpr int kAllSucceeded = 0, kSomeFailed = 1, kNotDone = 2;

// Runs the batch; returns kAllSucceeded, kSomeFailed, or 128 + N when signal N interrupted it.
// Throws BatchError when the batch cannot be done (bad manifest, output folder in use).
int runBatch(const Options& opt);

// Joins the results of several output folders (the shards of one manifest) into out, in
// manifest order. Returns kSomeFailed when a run failed or is missing from every shard.
int mergeBatches(const std::vector<std::filesystem::path>& shards, const std::filesystem::path& out,
                 bool force, bool quiet);

// The header of runs.csv.
std::vector<std::string> runsHeader();

}  // namespace tv::batch
