// talverine: simulates a potato crop season from the input files of the working directory.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "common/cli.h"
#include "common/console.h"
#include "common/outfile.h"
#include "common/program.h"
#include "model/daily.h"
#include "model/mainprog.h"
#include "output/seasonsummary.h"
#include "platform/signals.h"

namespace {

// OUT1 from `from` bytes on: what this run wrote (an appending run keeps older runs before).
std::string out1Since(std::uintmax_t from) {
  std::ifstream in("OUT1", std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const tv::ProgramInfo info{
      "talverine",
      "Simulates a potato crop season day by day from the fixed-column input\n"
      "files of its working directory and writes the reports there.",
      true,
      {{"--summary",
        "after the run, print a short readable summary of each season: its stages,\n"
        "             the crop at the end, water and nitrogen in and out"}}};
  tv::CommandLine cl;
  if (const int status = tv::handleCommandLine(info, argc, argv, &cl); status >= 0) return status;
  const bool summary = std::find(cl.flags.begin(), cl.flags.end(), "--summary") != cl.flags.end();

  std::ios::sync_with_stdio(false);
  tv::Console con(std::cin, std::cout);
  tv::SummaryLog log;
  std::error_code ec;
  // What this run writes to OUT1 starts at the old file's end when it appends, else at the
  // start of the new file that replaces the old one.
  std::uintmax_t out1From =
      std::filesystem::exists("OUT1", ec) ? std::filesystem::file_size("OUT1", ec) : 0;
  int status = 0;
  {
    // The output files are closed when the unit table goes, before the summary reads OUT1.
    tv::UnitTable units;
    auto state = std::make_unique<tv::State>();
    state->con = &con;
    state->units = &units;
    if (summary)
      state->dayWatch = [&](const tv::State& s, tv::DayPoint p) { tv::WATCHDAY(log, s, p); };
    // Ctrl-C and termination requests end the run as a stop does, also during a wait for input.
    tv::catchInterrupts();
    con.setInterrupt(tv::waitForStandardInput, [&] { tv::STOPIFINTERRUPTED(*state); });
    status = tv::runProgram(con, [&] { tv::TALVERINE(*state); });
    // After a stop: the files move into place when the season had begun, otherwise the
    // previous run's files stay as they were.
    const int end = tv::runProgram(con, [&] { units.finish(); });
    if (status == 0) status = end;
    if (state->ik.APPEND_OUT != 1) out1From = 0;
  }
  if (summary && status == 0) {
    std::cout << tv::SUMMARYTEXT(log, out1Since(out1From)) << std::flush;
    if (!std::cout) return 1;
  }
  return status;
}
