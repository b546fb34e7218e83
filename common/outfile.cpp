#include "common/outfile.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "common/stop.h"

namespace tv {

namespace {

constexpr size_t kBufferSize = 1 << 16;  // records are gathered and written in large blocks

}  // namespace

OutFile::~OutFile() {
  if (file_ != nullptr) std::fclose(file_);
}

OutFile::OutFile(OutFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      buffer_(std::move(other.buffer_)),
      name_(std::move(other.name_)),
      message_(std::move(other.message_)) {}

OutFile& OutFile::operator=(OutFile&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    name_ = std::move(other.name_);
    message_ = std::move(other.message_);
  }
  return *this;
}

bool OutFile::open(const std::filesystem::path& path, std::string name, bool append,
                   std::string message) {
  if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
  name_ = std::move(name);
  message_ = std::move(message);
  file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (file_ == nullptr) return false;
  buffer_ = std::make_unique<char[]>(kBufferSize);
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
  return true;
}

void OutFile::failed(int error) {
  const std::string reason = error != 0 ? std::strerror(error) : "the write did not complete";
  std::vector<std::string> lines;
  if (!message_.empty()) lines.push_back(message_);
  lines.push_back(" Problems writing " + name_ + ": " + reason);
  // The file is given up: closing it may fail again, and must not hide this failure.
  if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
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

}  // namespace tv
