#include "batch/batch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "batch/csv.h"
#include "batch/manifest.h"
#include "batch/results.h"
#include "batch/runner.h"
#include "batch/workdir.h"

namespace tv::batch {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The entries of an output folder that belong to the batch (--force removes only these).
const char* const kOwnEntries[] = {"manifest.csv", "batch.info", "runs",     "logs",
                                   "records",      "runs.csv",   "daily.csv"};

// An interrupt reaches the process, not a thread: the signal handler can only set a flag and
// pass the signal on to the running seasons, found through their pid slots.
volatile std::sig_atomic_t gSignal = 0;
PidSlot* gSlots = nullptr;
std::atomic<int> gSlotCount{0};

void onSignal(int sig) {
  gSignal = sig;
  const int n = gSlotCount.load();
  for (int i = 0; i < n; ++i)
    if (const pid_t pid = gSlots[i].load(); pid > 0) kill(pid, sig == SIGINT ? SIGINT : SIGTERM);
}

// Installs the handlers for the batch's lifetime and restores the old ones after.
struct SignalGuard {
  struct sigaction old[3];
  static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
  SignalGuard(PidSlot* slots, int n) {
    gSignal = 0;
    gSlots = slots;
    gSlotCount = n;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &sa, &old[i]);
  }
  ~SignalGuard() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &old[i], nullptr);
    gSlotCount = 0;
    gSlots = nullptr;
  }
};

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw BatchError("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a file whole under a temporary name and renames it, so that a reader (or a resumed
// batch) sees either the old file or the complete new one.
void writeWhole(const fs::path& p, const std::string& text) {
  const fs::path tmp = p.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      const std::string why = std::strerror(errno);
      std::error_code ec;
      fs::remove(tmp, ec);  // what was written of it is no use
      throw BatchError("cannot write " + tmp.string() + ": " + why);
    }
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  if (ec) throw BatchError("cannot write " + p.string() + ": " + ec.message());
}

std::string infoText(int shard, int shards, bool daily) {
  return "shard=" + std::to_string(shard) + "/" + std::to_string(shards) + "\n" +
         "daily=" + (daily ? "1" : "0") + "\n";
}

bool holdsResults(const fs::path& out) {
  std::error_code ec;
  for (const char* e : kOwnEntries)
    if (fs::exists(out / e, ec)) return true;
  return false;
}

void removeOwnEntries(const fs::path& out) {
  for (const char* e : kOwnEntries) {
    std::error_code ec;
    fs::remove_all(out / e, ec);
    if (ec) throw BatchError("cannot remove " + (out / e).string() + ": " + ec.message());
  }
}

void makeDirs(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) throw BatchError("cannot create " + p.string() + ": " + ec.message());
}

// Prepares the output folder for a fresh batch, or checks that a resumed one is the same.
void prepareOutput(const Options& opt, const Manifest& m) {
  const std::string info = infoText(opt.shard, opt.shards, opt.daily);
  if (opt.resume) {
    if (!fs::exists(opt.out / "batch.info"))
      throw BatchError(opt.out.string() + " holds no batch to resume");
    if (readText(opt.out / "manifest.csv") != m.text)
      throw BatchError("cannot resume: " + m.path.string() + " is not the manifest the batch in " +
                       opt.out.string() + " was started with");
    if (readText(opt.out / "batch.info") != info)
      throw BatchError("cannot resume: the batch in " + opt.out.string() +
                       " was started with other --shard or --daily settings");
  } else {
    if (holdsResults(opt.out)) {
      if (!opt.force)
        throw BatchError(opt.out.string() +
                         " already holds the results of a batch: --force replaces them, "
                         "--resume completes them");
      removeOwnEntries(opt.out);
    }
    makeDirs(opt.out);
    writeWhole(opt.out / "manifest.csv", m.text);
    writeWhole(opt.out / "batch.info", info);
  }
  for (const char* d : {"runs", "logs", "records/runs", "records/daily"}) makeDirs(opt.out / d);
}

// The output folder may not be where the batch's inputs live: its manifest copy would replace
// the manifest, --force would delete it, and run folders would land inside a base.
void refuseOutputOverInputs(const Options& opt, const Manifest& m) {
  std::error_code ec;
  if (fs::equivalent(opt.out / "manifest.csv", m.path, ec))
    throw BatchError("the output folder " + opt.out.string() +
                     " holds the manifest itself: choose another -o");
  for (const Run& r : m.runs)
    if (fs::equivalent(opt.out, r.base, ec))
      throw BatchError("the output folder " + opt.out.string() + " is the base directory of run " +
                       r.id + ": choose another -o");
}

struct Counters {
  std::atomic<int> done{0}, failed{0};
};

// A run's record of runs.csv ("runs") or daily.csv ("daily"): one folder each, since an id may
// hold any suffix a single folder would use to tell them apart.
std::string recordPath(const fs::path& out, const std::string& id, const char* kind) {
  return (out / "records" / kind / (id + ".csv")).string();
}

// One run from start to its records; returns false when an interrupt cut it short (it is then
// left without records, for --resume to run again).
bool runOne(const Options& opt, const Run& run, PidSlot& slot, Counters& n) {
  const fs::path dir = opt.out / "runs" / run.id;
  // What an interrupted attempt left: removed, not reused, so that a season still running from
  // a killed batch writes only into the folder and log it had (now unlinked).
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::remove(opt.out / "logs" / (run.id + ".txt"), ec);
  Outcome o;
  try {
    makeRunDirectory(run, dir);
    o = runSeason(opt.program, dir, opt.out / "logs" / (run.id + ".txt"), slot);
  } catch (const std::exception& e) {
    o = {kNotDone, 0, std::string("cannot prepare the run directory: ") + e.what(), false};
  }
  if (gSignal && o.status != 0) return false;
  // A program that never ran has no exit status.
  std::vector<std::string> row = {run.id, o.status == 0 ? "ok" : "failed",
                                  o.started ? std::to_string(o.status) : "", o.message};
  if (o.status == 0) {
    const auto r = readResults(dir);
    row.insert(row.end(), r.begin(), r.end());
  } else {
    row.resize(runsHeader().size());
  }
  if (opt.daily) {
    std::string text;
    if (o.status == 0)
      for (auto& d : readDaily(dir)) {
        d.insert(d.begin(), run.id);
        text += csvLine(d);
      }
    writeWhole(recordPath(opt.out, run.id, "daily"), text);
  }
  writeWhole(recordPath(opt.out, run.id, "runs"), csvLine(row));
  // Large ensembles keep only what they need: the rows, the log, and the failed runs' files.
  if (opt.prune && o.status == 0) fs::remove_all(dir, ec);
  ++n.done;
  if (o.status != 0) ++n.failed;
  return true;
}

bool finished(const Options& opt, const Run& run) {
  return fs::exists(recordPath(opt.out, run.id, "runs")) &&
         (!opt.daily || fs::exists(recordPath(opt.out, run.id, "daily")));
}

// runs.csv and daily.csv from the records of the finished runs, in manifest order.
void assemble(const Options& opt, const std::vector<const Run*>& runs) {
  std::string all = csvLine(runsHeader()), daily;
  if (opt.daily) {
    std::vector<std::string> h = {"id"};
    const auto& d = dailyColumns();
    h.insert(h.end(), d.begin(), d.end());
    daily = csvLine(h);
  }
  for (const Run* r : runs) {
    if (!finished(opt, *r)) continue;
    all += readText(recordPath(opt.out, r->id, "runs"));
    if (opt.daily) daily += readText(recordPath(opt.out, r->id, "daily"));
  }
  writeWhole(opt.out / "runs.csv", all);
  if (opt.daily) writeWhole(opt.out / "daily.csv", daily);
}

std::string clockText(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

// The progress line on a terminal: runs done and failed, rate and time left.
void progressLine(const Counters& n, int total, Clock::time_point start) {
  const double t = std::chrono::duration<double>(Clock::now() - start).count();
  const int done = n.done.load();
  const double rate = t > 0 ? done / t : 0;
  const std::string left = rate > 0 ? clockText((total - done) / rate) : "-:--:--";
  std::fprintf(stderr, "\r\33[K %d/%d runs done, %d failed, %.1f runs/s, %s left", done, total,
               n.failed.load(), rate, left.c_str());
  std::fflush(stderr);
}

// Runs the pending runs on the worker threads (with the progress line on a terminal) until all
// are done or an interrupt stops them. Returns why the batch broke off (records that cannot
// be written: the output folder itself is failing), or nothing.
std::string runPending(const Options& opt, const std::vector<const Run*>& pending, Counters& n) {
  const int jobs = std::max(1, std::min(opt.jobs, static_cast<int>(pending.size())));
  auto slots = std::make_unique<PidSlot[]>(static_cast<size_t>(jobs));
  for (int i = 0; i < jobs; ++i) slots[i] = 0;
  SignalGuard guard(slots.get(), jobs);
  std::atomic<size_t> next{0};
  std::atomic<bool> broken{false}, over{false};
  std::string why;
  std::mutex whyMutex;
  // The workers wait at a gate until all are started: when the system gives fewer threads
  // than asked (a huge -j under a process or memory limit), only half of those started go on,
  // leaving room for the seasons' own processes.
  std::mutex gateMutex;
  std::condition_variable gateOpen;
  bool open = false;
  int active = jobs;
  std::vector<std::thread> workers;
  std::string refused;
  for (int w = 0; w < jobs; ++w) {
    try {
      workers.emplace_back([&, w] {
        {
          std::unique_lock lock(gateMutex);
          gateOpen.wait(lock, [&] { return open; });
          if (w >= active) return;
        }
        for (size_t i; !gSignal && !broken && (i = next++) < pending.size();) {
          try {
            runOne(opt, *pending[i], slots[w], n);
          } catch (const std::exception& e) {
            std::lock_guard lock(whyMutex);
            if (!broken.exchange(true)) why = e.what();
          }
        }
      });
    } catch (const std::system_error& e) {
      refused = e.what();
      break;
    }
  }
  const int started = static_cast<int>(workers.size());
  {
    std::lock_guard lock(gateMutex);
    if (started < jobs) active = std::max(1, started / 2);
    open = true;
  }
  gateOpen.notify_all();
  if (started == 0) throw BatchError("cannot start a worker thread: " + refused);
  // The workers left over end at once; joined now, they give back what they held.
  for (int w = active; w < started; ++w) workers[static_cast<size_t>(w)].join();
  if (started < jobs && !opt.quiet)
    std::fprintf(stderr,
                 "talverine-batch: only %d of %d worker threads could be started (%s); running "
                 "%d seasons at a time\n",
                 started, jobs, refused.c_str(), active);
  const auto start = Clock::now();
  const int total = static_cast<int>(pending.size());
  std::thread progress;
  if (!opt.quiet && isatty(STDERR_FILENO)) {
    try {
      progress = std::thread([&] {
        for (; !over; std::this_thread::sleep_for(std::chrono::milliseconds(250)))
          progressLine(n, total, start);
      });
    } catch (const std::system_error&) {
      // No thread for the progress line: the batch goes on without it.
    }
  }
  for (auto& t : workers)
    if (t.joinable()) t.join();
  over = true;
  if (progress.joinable()) {
    progress.join();
    progressLine(n, total, start);
    std::fputc('\n', stderr);
  }
  return why;
}

// The closing line: runs done, time, seasons per second, and what an interrupt left.
void summary(const Options& opt, const Counters& n, size_t pending, Clock::time_point start) {
  const double t = std::chrono::duration<double>(Clock::now() - start).count();
  const int done = n.done.load(), failed = n.failed.load();
  std::fprintf(stderr,
               "talverine-batch: %d runs in %.2f s (%.1f seasons/s), %d succeeded, %d failed; "
               "%s\n",
               done, t, t > 0 ? done / t : 0.0, done - failed, failed,
               (opt.out / "runs.csv").c_str());
  if (gSignal)
    std::fprintf(stderr,
                 "talverine-batch: interrupted; %zu runs not done (--resume completes them)\n",
                 pending - static_cast<size_t>(done));
}

// Whether every run of the shard succeeded, those of an earlier call before a resume included.
bool allSucceeded(const Options& opt, const std::vector<const Run*>& runs) {
  for (const Run* r : runs) {
    const auto csv = parseCsv(readText(recordPath(opt.out, r->id, "runs")));
    if (csv.records.empty() || csv.records[0].fields.size() < 2 || csv.records[0].fields[1] != "ok")
      return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> runsHeader() {
  std::vector<std::string> h = {"id", "status", "exit_status", "message"};
  const auto& r = resultColumns();
  h.insert(h.end(), r.begin(), r.end());
  return h;
}

int runBatch(const Options& opt) {
  if (opt.shards < 1 || opt.shard < 0 || opt.shard >= opt.shards)
    throw BatchError("--shard I/N needs 0 <= I < N");
  if (access(opt.program.c_str(), X_OK) != 0)
    throw BatchError("cannot run the season program " + opt.program.string());
  const Manifest m = readManifest(opt.manifest);
  refuseOutputOverInputs(opt, m);
  prepareOutput(opt, m);

  std::vector<const Run*> mine, pending;
  for (const Run& r : m.runs)
    if (r.index % opt.shards == opt.shard) mine.push_back(&r);
  for (const Run* r : mine)
    if (!opt.resume || !finished(opt, *r)) pending.push_back(r);

  Counters n;
  const auto start = Clock::now();
  const std::string broken = runPending(opt, pending, n);
  try {
    assemble(opt, mine);
  } catch (const BatchError& e) {
    // A full disk fails the records first and runs.csv after: the first failure tells why.
    if (!broken.empty()) throw BatchError(broken + "; then " + e.what());
    throw;
  }
  if (!broken.empty()) throw BatchError(broken);
  if (!opt.quiet) summary(opt, n, pending.size(), start);
  if (gSignal) return 128 + gSignal;
  return allSucceeded(opt, mine) ? kAllSucceeded : kSomeFailed;
}

namespace {

struct ShardResult {
  std::string manifest, info;
  std::vector<CsvRecord> runs;
  std::map<std::string, std::string> daily;  // id -> its daily lines
  std::string dailyHeader;
};

ShardResult readShard(const fs::path& dir) {
  ShardResult s;
  s.manifest = readText(dir / "manifest.csv");
  s.info = readText(dir / "batch.info");
  const CsvText runs = parseCsv(readText(dir / "runs.csv"));
  if (!runs.error.empty()) throw BatchError((dir / "runs.csv").string() + " " + runs.error);
  if (runs.records.empty() || runs.records[0].fields != runsHeader())
    throw BatchError((dir / "runs.csv").string() + " is not a runs.csv of this program");
  s.runs.assign(runs.records.begin() + 1, runs.records.end());
  if (s.info.find("daily=1") != std::string::npos) {
    const std::string text = readText(dir / "daily.csv");
    const size_t eol = text.find('\n');
    s.dailyHeader = text.substr(0, eol + 1);
    // Ids hold no comma or quote, so a line's id ends at its first comma.
    for (size_t pos = eol + 1; pos < text.size();) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size() - 1;
      const std::string line = text.substr(pos, end + 1 - pos);
      s.daily[line.substr(0, line.find(','))] += line;
      pos = end + 1;
    }
  }
  return s;
}

}  // namespace

namespace {

bool hasDaily(const ShardResult& s) { return s.info.find("daily=1") != std::string::npos; }

// Where each run's row is: its record and the shard that holds it. Shards of other manifests or
// other --daily settings, and a run found in two shards, are refused.
using RowIndex = std::map<std::string, std::pair<const CsvRecord*, size_t>>;
RowIndex indexRows(const std::vector<ShardResult>& parts, const std::vector<fs::path>& shards) {
  RowIndex byId;
  for (size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].manifest != parts[0].manifest)
      throw BatchError(shards[p].string() + " ran another manifest than " + shards[0].string());
    if (hasDaily(parts[p]) != hasDaily(parts[0]))
      throw BatchError(shards[p].string() + " and " + shards[0].string() + " differ in --daily");
    for (const CsvRecord& r : parts[p].runs)
      if (auto [it, fresh] = byId.emplace(r.fields[0], std::pair{&r, p}); !fresh)
        throw BatchError("run " + r.fields[0] + " is in both " +
                         shards[it->second.second].string() + " and " + shards[p].string());
  }
  return byId;
}

void tellMissing(const std::vector<std::string>& missing) {
  std::string list;
  for (size_t i = 0; i < missing.size() && i < 10; ++i) list += " " + missing[i];
  std::fprintf(stderr, "talverine-batch: %zu runs of the manifest are in no folder:%s%s\n",
               missing.size(), list.c_str(), missing.size() > 10 ? " ..." : "");
}

}  // namespace

int mergeBatches(const std::vector<fs::path>& shards, const fs::path& out, bool force, bool quiet) {
  if (shards.empty()) throw BatchError("--merge needs at least one output folder");
  std::vector<ShardResult> parts;
  for (const fs::path& d : shards) {
    std::error_code ec;
    if (fs::equivalent(d, out, ec))
      throw BatchError("--merge cannot write into one of the folders it joins: " + out.string());
    parts.push_back(readShard(d));
  }
  const RowIndex byId = indexRows(parts, shards);
  const bool daily = hasDaily(parts[0]);
  // The rows in manifest order.
  std::string all = csvLine(runsHeader()), dailyText = parts[0].dailyHeader;
  std::vector<std::string> missing;
  bool failed = false;
  for (const std::string& id : manifestIds(parts[0].manifest, shards[0] / "manifest.csv")) {
    const auto it = byId.find(id);
    if (it == byId.end()) {
      missing.push_back(id);
      continue;
    }
    const auto& [row, shard] = it->second;
    all += csvLine(row->fields);
    failed = failed || row->fields[1] != "ok";
    if (auto d = parts[shard].daily.find(id); daily && d != parts[shard].daily.end())
      dailyText += d->second;
  }
  if (holdsResults(out)) {
    if (!force)
      throw BatchError(out.string() +
                       " already holds the results of a batch: --force replaces them");
    removeOwnEntries(out);
  }
  makeDirs(out);
  writeWhole(out / "manifest.csv", parts[0].manifest);
  writeWhole(out / "batch.info", infoText(0, 1, daily));
  writeWhole(out / "runs.csv", all);
  if (daily) writeWhole(out / "daily.csv", dailyText);
  if (!quiet) {
    if (!missing.empty()) tellMissing(missing);
    std::fprintf(stderr, "talverine-batch: %zu runs merged into %s\n", byId.size(),
                 (out / "runs.csv").c_str());
  }
  return (failed || !missing.empty()) ? kSomeFailed : kAllSucceeded;
}

}  // namespace tv::batch
