#include "common/outfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "common/stop.h"

namespace tv {

namespace {

constexpr size_t kBufferSize = 1 << 16;  // records are gathered and written in large blocks

// The new file takes the old one's name in one step: at every moment a whole file stands under
// the name. The two are exchanged and the old one, now under the temporary name, removed; a
// file system that cannot exchange gets a plain rename. (A rename over an existing file makes
// some file systems write the new file's blocks at once, which costs more than the whole
// season's report writing.)
void moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& ec) {
  ec.clear();
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    std::error_code gone;
    std::filesystem::remove(from, gone);  // the old content; the new file is in place already
    return;
  }
  std::filesystem::rename(from, to, ec);
}

}  // namespace

OutFile::~OutFile() { discard(); }

OutFile::OutFile(OutFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      buffer_(std::move(other.buffer_)),
      name_(std::move(other.name_)),
      message_(std::move(other.message_)),
      why_(std::move(other.why_)),
      final_(std::move(other.final_)),
      temp_(std::move(other.temp_)),
      created_(std::exchange(other.created_, false)) {}

OutFile& OutFile::operator=(OutFile&& other) noexcept {
  if (this != &other) {
    discard();
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    name_ = std::move(other.name_);
    message_ = std::move(other.message_);
    why_ = std::move(other.why_);
    final_ = std::move(other.final_);
    temp_ = std::move(other.temp_);
    created_ = std::exchange(other.created_, false);
  }
  return *this;
}

bool OutFile::open(const std::filesystem::path& path, std::string name, bool append,
                   std::string message) {
  namespace fs = std::filesystem;
  discard();
  name_ = std::move(name);
  message_ = std::move(message);
  why_.clear();
  final_ = path;
  temp_.clear();
  created_ = false;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);  // follows a symbolic link
  if (fs::is_directory(st)) {
    why_ = " " + name_ + " is a directory, not a file (left as it is)";
    return false;
  }
  const bool regular = fs::is_regular_file(st);
  if (regular && ::access(path.c_str(), W_OK) != 0) {
    why_ = " " + name_ + " is not a file that may be written (left as it is)";
    return false;
  }
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    const fs::path real = fs::canonical(path, ec);
    if (!ec) target = real;
  }
  if (!append && regular) {
    final_ = target;
    temp_ = target.parent_path() / ("." + target.filename().string() + ".tmp");
  }
  created_ = !append && !fs::exists(st);
  const fs::path& written = temp_.empty() ? path : temp_;
  file_ = std::fopen(written.c_str(), append ? "ab" : "wb");
  if (file_ == nullptr) {
    why_ = " " + name_ + ": " + std::strerror(errno);
    temp_.clear();
    created_ = false;
    return false;
  }
  buffer_ = std::make_unique<char[]>(kBufferSize);
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
  return true;
}

void OutFile::failed(int error) {
  const std::string reason = error != 0 ? std::strerror(error) : "the write did not complete";
  std::vector<std::string> lines;
  if (!message_.empty()) lines.push_back(message_);
  lines.push_back(" Problems writing " + name_ + ": " + reason);
  // The file is given up: closing it may fail again, and must not hide this failure. What it
  // replaces stays as it was.
  if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
  if (!temp_.empty()) removeOwn();
  created_ = false;
  fail(std::move(lines));
}

void OutFile::put(std::string_view text) {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed(errno);
}

void OutFile::write(std::string_view record) {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fwrite(record.data(), 1, record.size(), file_) != record.size() ||
      std::fputc('\n', file_) == EOF)
    failed(errno);
}

void OutFile::flush() {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fflush(file_) != 0) failed(errno);
}

void OutFile::close() {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed(errno);
  std::FILE* f = std::exchange(file_, nullptr);
  errno = 0;
  if (std::fclose(f) != 0) failed(errno);
  buffer_.reset();
  created_ = false;
  if (temp_.empty()) return;
  std::error_code ec;
  moveIntoPlace(temp_, final_, ec);
  if (ec) {
    removeOwn();
    std::vector<std::string> lines;
    if (!message_.empty()) lines.push_back(message_);
    lines.push_back(" Problems replacing " + name_ + ": " + ec.message() +
                    " (the old file is kept)");
    fail(std::move(lines));
  }
  temp_.clear();
}

void OutFile::removeOwn() {
  std::error_code ec;
  if (!temp_.empty())
    std::filesystem::remove(temp_, ec);
  else if (created_)
    std::filesystem::remove(final_, ec);
  temp_.clear();
  created_ = false;
}

void OutFile::discard() {
  if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
  buffer_.reset();
  removeOwn();
}

void UnitTable::open(int32_t unit, OutFile file) {
  close(unit);
  files_[unit] = std::move(file);
}

void UnitTable::write(int32_t unit, std::string_view record) {
  auto it = files_.find(unit);
  if (it != files_.end()) it->second.write(record);
}

void UnitTable::put(int32_t unit, std::string_view text) {
  auto it = files_.find(unit);
  if (it != files_.end()) it->second.put(text);
}

void UnitTable::flushAll() {
  for (auto& [unit, file] : files_) file.flush();
}

void UnitTable::close(int32_t unit) {
  auto it = files_.find(unit);
  if (it == files_.end()) return;
  OutFile file = std::move(it->second);
  files_.erase(it);
  file.close();
}

void UnitTable::closeAll() {
  while (!files_.empty()) close(files_.begin()->first);
}

void UnitTable::finish() {
  if (keep_) return closeAll();
  for (auto& [unit, file] : files_) file.discard();
  files_.clear();
}

UnitTable& UnitTable::operator=(UnitTable&& other) noexcept {
  if (this != &other) {
    try {
      finish();
    } catch (const ProgramStop&) {
      // A destructor's finish has no one to tell; the files are given up.
    }
    files_ = std::move(other.files_);
    keep_ = std::exchange(other.keep_, false);
  }
  return *this;
}

UnitTable::~UnitTable() {
  try {
    finish();
  } catch (const ProgramStop&) {
    // Nothing is left to tell a failure to; a checked end calls finish() or closeAll() first.
  }
}

}  // namespace tv
