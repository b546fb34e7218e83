// The results of a finished run, read back from the files it wrote: the run summary and the
// predicted-against-observed table of OUT1, and the daily reports REPORT1.POT-REPORT5.POT.
// A value a run did not write (a report not selected, a crop that never matured) is empty.
// An invocation that simulates several seasons (a batch of treatments) gives the last one's.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tv::batch {

// The season columns of runs.csv, in order.
const std::vector<std::string>& resultColumns();
// One value per season column, as text that reads back as the reported number.
std::vector<std::string> readResults(const std::filesystem::path& dir);

// The columns of daily.csv after the run id: season, field, the report day, the day's number
// in the season, then every daily report variable named as in the report headers.
const std::vector<std::string>& dailyColumns();
// The daily rows of a run directory (without the run id), in report order.
std::vector<std::vector<std::string>> readDaily(const std::filesystem::path& dir);

}  // namespace tv::batch
