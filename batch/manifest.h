// The batch manifest: a CSV file with a header row and one row per run. Column `id` names the
// run, column `base` is the working directory it starts from (relative to the manifest's
// folder), and every other column is a change: a keyword of IPARM.P (`IIRR`, `NMML`) sets that
// keyword, `file:NAME` replaces the input file NAME by the file the cell names. An empty cell
// changes nothing.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::batch {

// A manifest or output folder the batch refuses; the message names the file, row and column.
struct BatchError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct KeywordChange {
  std::string keyword;  // full keyword name, upper case
  std::string value;    // as the keyword file takes it: a real always has its decimal point
};
struct FileChange {
  std::string name;              // input file replaced in the run's directory
  std::filesystem::path source;  // the file that replaces it
};

struct Run {
  std::string id;
  std::filesystem::path base;  // absolute
  std::vector<KeywordChange> keywords;
  std::vector<FileChange> files;
  int line = 0;   // manifest line of the row
  int index = 0;  // 0-based row number, the manifest order
};

struct Manifest {
  std::filesystem::path path;
  std::string text;  // the file as read, to compare on resume and to copy
  std::vector<Run> runs;
};

// Reads and checks the whole manifest; throws BatchError on the first fault found.
Manifest readManifest(const std::filesystem::path& path);
// Checks a manifest text (the folder resolves relative paths).
Manifest parseManifest(const std::string& text, const std::filesystem::path& path);
// Only the ids, in manifest order, of a manifest copied into an output folder (its bases and
// files need not exist any more).
std::vector<std::string> manifestIds(const std::string& text, const std::filesystem::path& path);

// A run id names files and folders: a letter or digit, then letters, digits and . _ - + =.
bool validId(const std::string& id);

}  // namespace tv::batch
