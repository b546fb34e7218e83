// The one write path of every output file: text records, buffered, and every write, flush
// and close checked. A failure stops the program (status 1) with the file's own message
// where it has one, and a line naming the file and the reason the system gave.
//
// Results are never destroyed by a failed run: a file that replaces an old one is written
// under a temporary name beside it (".NAME.tmp") and moved over the old one when it is
// closed; discarded, it is removed and the old file stays. A new file is written in place
// (there is nothing to keep), and removed when discarded. Appending, and a device or pipe
// under the name, write in place; a symbolic link is followed. A directory, or a file that
// may not be written, under the name is never touched: the open fails and says why.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class OutFile {
 public:
  OutFile() = default;
  ~OutFile();  // an open file is closed unchecked: only a stop on the way leaves one open
  OutFile(OutFile&& other) noexcept;
  OutFile& operator=(OutFile&& other) noexcept;
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  // Opens `path` for writing, emptied or (append) positioned at its end; false when it cannot
  // be opened. `name` names the file in messages; `message`, when not empty, is the line a
  // failed write prints first (e.g. "Problems writing Report file, LINE=48").
  bool open(const std::filesystem::path& path, std::string name, bool append,
            std::string message = {});
  bool isOpen() const { return file_ != nullptr; }
  const std::string& name() const { return name_; }
  // Why the last open failed, e.g. "POT.LIS is a directory, not a file (left as it is)".
  const std::string& why() const { return why_; }

  void write(std::string_view record);  // the record and an end of line
  void put(std::string_view text);      // text without an end of line
  void flush();
  // Flushes, closes and moves the file into place; closing a file that is not open does
  // nothing.
  void close();
  // Closes without a check and removes what this file wrote when it replaces or creates a
  // file: the directory is left as it was before the open.
  void discard();

 private:
  [[noreturn]] void failed(int error);
  void removeOwn();  // the temporary, or the file this open created

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::string name_;
  std::string message_;
  std::string why_;
  std::filesystem::path final_;  // the file's own name
  std::filesystem::path temp_;   // the temporary it is written under; empty: in place
  bool created_ = false;         // written in place as a new file
};

// The open output files of an invocation, by unit number (common/units.h). Files stay open
// until their unit is closed; closeAll closes every one, checked, before a normal end.
class UnitTable {
 public:
  UnitTable() = default;
  UnitTable(UnitTable&&) = default;
  UnitTable& operator=(UnitTable&& other) noexcept;
  ~UnitTable();  // as finish(), unchecked

  bool isOpen(int32_t unit) const { return files_.count(unit) != 0; }
  // The first simulated day has begun: from now on a stop keeps what was written.
  void keepWritten() { keep_ = true; }
  bool keeping() const { return keep_; }
  // The end of the program by a stop: with the season begun every file is closed and moved
  // into place (checked), before it every file is discarded, so that a refused input leaves
  // the previous run's files as they were.
  void finish();
  void open(int32_t unit, OutFile file);
  // One record; writing to a unit that is not open is ignored.
  void write(int32_t unit, std::string_view record);
  void put(int32_t unit, std::string_view text);  // without an end of line
  void flushAll();
  void close(int32_t unit);
  void closeAll();

 private:
  std::map<int32_t, OutFile> files_;
  bool keep_ = false;
};

}  // namespace tv
