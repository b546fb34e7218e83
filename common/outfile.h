// The one write path of every output file: text records, buffered, and every write, flush
// and close checked. A failure stops the program (status 1) with the file's own message
// where it has one, and a line naming the file and the reason the system gave.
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

  void write(std::string_view record);  // the record and an end of line
  void put(std::string_view text);      // text without an end of line
  void flush();
  void close();  // flushes and closes; closing a file that is not open does nothing

 private:
  [[noreturn]] void failed(int error);

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::string name_;
  std::string message_;
};

// The open output files of an invocation, by unit number (common/units.h). Files stay open
// until their unit is closed; closeAll closes every one, checked, before a normal end.
class UnitTable {
 public:
  bool isOpen(int32_t unit) const { return files_.count(unit) != 0; }
  void open(int32_t unit, OutFile file);
  // One record; writing to a unit that is not open is ignored.
  void write(int32_t unit, std::string_view record);
  void put(int32_t unit, std::string_view text);  // without an end of line
  void flushAll();
  void close(int32_t unit);
  void closeAll();

 private:
  std::map<int32_t, OutFile> files_;
};

}  // namespace tv
