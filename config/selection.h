// Experiment and treatment selection: the batch command file BATCH.P, the experiment
// directory PTEXP.DIR with its console menu, the experiment's treatment directory with its
// menu, the working treatment file PARM.P rebuilt from the chosen treatment, and the run
// header and run title that label the network output files.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console.h"
#include "model/state.h"

namespace tv {

inline constexpr int32_t BATCHCAP = 70;  // capacity of the batch list (69 runs are used)
inline constexpr int32_t NSLOTS = 10;    // file names in an experiment's entry

// The runs of BATCH.P: experiment and treatment positions, index 1..RUNS.
struct BatchList {
  std::array<int32_t, BATCHCAP + 1> RUNEXP{};
  std::array<int32_t, BATCHCAP + 1> RUNTRT{};
  int32_t RUNS = 0;
};

// Reads BATCH.P in dir: a title line, then one run per line (experiment position in columns
// 1-4, treatment position in 5-8) up to a line with a position of 0 or less, at most 69 runs.
// Returns the number of runs; without a file or without runs BATCH is set to 0 and 1 is
// returned. A list without its closing line or with text in the columns stops the program.
int32_t BATCHRD(const std::filesystem::path& dir, int32_t& BATCH, BatchList& list);

// What the selection found for a run; the extractions key on these numbers.
struct SelectionRecord {
  int32_t EXPPOS = 0;  // entry number of the experiment in PTEXP.DIR
  int32_t TRTPOS = 0;  // entry number of the treatment in its directory
  int32_t EXPNO = 0;   // experiment number as written in the treatment line
  int32_t TRTNO = 0;   // treatment number as written in the treatment line
  int32_t SOILNO = 0;  // soil number
  int32_t NPROF = 1;   // soil profiles to copy, at least 1
  int32_t VARNO = 0;   // variety number
};

// The seven header fields of a run (index 1..7), each exactly its width.
inline constexpr std::array<int, 8> HEADERWIDTH = {0, 7, 63, 50, 50, 50, 60, 25};
struct RunHeader {
  std::array<std::string, 8> field;
};

// Everything one run's selection builds, and the run counter that goes on across runs.
struct Selection {
  int32_t RUNCOUNT = 0;                         // selections made in this invocation
  std::array<std::string, NSLOTS + 1> FILES{};  // file list of the experiment, 12 characters
  SelectionRecord rec;
  RunHeader header;
  std::string TRTCODES;  // institute, site and year codes of the treatment line (6)
  std::string TRTTITLE;  // treatment title (38)
  std::string TRTLINE2;  // the treatment's parameter line (80)
};

// Header fields 1-4 and the run title from the treatment (fields 5-7 come from the weather,
// soil and cultivar records).
void HEADERFIELDS(Selection& sel);
std::string RUNTITLE(const Selection& sel);

// One console menu: the items with their positions, "99 Quit without selection" and the
// prompt, drawn again until the answer (first two columns) is 0 (the first item) to the
// number of items; 99 ends the program. The end of the console input stops the program.
int32_t MENUCHOICE(Console& con, const std::string& title, const std::vector<std::string>& items,
                   const std::string& question);

// The experiment of a run: its entry (batch position, or the menu) read into the file list
// and, with KAVRIL not 0, the title into header field 3.
void SELECTEXP(State& s, Selection& sel, int32_t batchExp);
// The treatment of a run from the experiment's treatment directory, PARM.P staged in files.
class WorkFiles;
void SELECTTRT(State& s, Selection& sel, int32_t batchTrt, WorkFiles& files);

// A run's selection: experiment, treatment, PARM.P and every working file extracted, then
// the experiment line and (KAVRIL not 0) the run header to the output files. Hands the
// run's weather file name and run title down in s.inv.
void SELECTRUN(State& s, Selection& sel, int32_t batchExp, int32_t batchTrt);

}  // namespace tv
