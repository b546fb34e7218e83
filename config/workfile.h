// Working input files replaced whole or not at all. A selection writes each working file
// under a temporary name in the working directory; only when every file of the run has been
// found and copied whole are they renamed over the old ones. A run that stops half-way thus
// leaves the working files of the earlier run as they were, never an empty or cut file that
// a later run without selection would read as real data.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A file name taken from a directory file may only name a file of the working directory:
// trailing blanks are dropped; a blank name, one with a path separator, a drive colon, or
// one that is "." or holds ".." is refused (empty result).
std::string workingName(std::string_view name);

// One working file being written.
class WorkFile {
 public:
  bool isOpen() const { return out_ && out_->is_open(); }
  // One record and its end of line; false once a write has failed.
  bool line(std::string_view text);

 private:
  friend class WorkFiles;
  std::string name_;
  std::filesystem::path temp_;
  std::unique_ptr<std::ofstream> out_;
  bool closed_ = false;
};

// The working files of one run.
class WorkFiles {
 public:
  explicit WorkFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~WorkFiles();  // temporary files not yet renamed are removed
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;

  // Starts NAME under its temporary name (NAME.tmp); isOpen() tells whether it was created.
  WorkFile& create(const std::string& name);
  // Closes a finished file; false when its last records could not be written.
  bool close(WorkFile& file);
  // NAME is to be removed at the commit (a working file this run has none of).
  void remove(const std::string& name) { removals_.push_back(name); }
  // Renames every closed file over its working file and makes the removals; returns the
  // name of a file that could not be replaced, or an empty string.
  std::string commit();

 private:
  std::filesystem::path dir_;
  std::vector<std::unique_ptr<WorkFile>> files_;
  std::vector<std::string> removals_;
};

}  // namespace tv
