/*
 * Stages a run's files as NAME.tmp beside the ones they will replace. Records are appended to an
 * open file, close settles it, and commit moves the files into place in creation order, then makes
 * the removals. commit works file by file, so a failure part-way keeps the replacements already
 * made. The destructor deletes the temporary files still left.
 */
#include "config/workfile.h"

#include <system_error>

namespace tv {

std::string workingName(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  if (name.empty() || name == ".") return "";
  if (name.find_first_of("/\\:") != std::string_view::npos) return "";
  // Refused anywhere in the name, so "A..B" fails too.
  if (name.find("..") != std::string_view::npos) return "";
  return std::string(name);
}

namespace {

bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(a, ec);
  // A missing old file sets ec and counts as different, so commit goes on to rename.
  if (ec || std::filesystem::file_size(b, ec) != size || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::string ta(size, '\0'), tb(size, '\0');
  fa.read(ta.data(), static_cast<std::streamsize>(size));
  fb.read(tb.data(), static_cast<std::streamsize>(size));
  return fa && fb && ta == tb;
}

}  // namespace

bool WorkFile::line(std::string_view text) {
  if (!isOpen() || closed_) return false;
  out_->write(text.data(), static_cast<std::streamsize>(text.size()));
  out_->put('\n');
  return static_cast<bool>(*out_);
}

WorkFiles::~WorkFiles() {
  for (auto& f : files_) {
    // Closed first, since Windows refuses to delete an open file.
    f->out_.reset();
    std::error_code ec;
    std::filesystem::remove(f->temp_, ec);
  }
}

WorkFile& WorkFiles::create(const std::string& name) {
  auto f = std::make_unique<WorkFile>();
  f->name_ = name;
  f->temp_ = dir_ / (name + ".tmp");
  f->out_ =
      std::make_unique<std::ofstream>(f->temp_, std::ios::out | std::ios::trunc | std::ios::binary);
  // Held by pointer, so references returned earlier survive the vector's growth, until a
  // successful commit destroys the files.
  files_.push_back(std::move(f));
  return *files_.back();
}

bool WorkFiles::close(WorkFile& file) {
  if (!file.isOpen() || file.closed_) return false;
  file.out_->flush();
  const bool ok = static_cast<bool>(*file.out_);
  file.out_->close();
  // Set even when the flush failed, and commit tests only this flag: callers must not commit after
  // a false result.
  file.closed_ = true;
  return ok && !file.out_->fail();
}

std::string WorkFiles::commit() {
  for (auto& f : files_) {
    if (!f->closed_) return f->name_;
    std::error_code ec;
    // A working file that already holds these very lines is left as it is (replacing a file
    // costs the file system a flush; the next run of a batch often has the same weather).
    if (sameBytes(f->temp_, dir_ / f->name_)) {
      std::filesystem::remove(f->temp_, ec);
    } else {
      std::filesystem::rename(f->temp_, dir_ / f->name_, ec);
      if (ec) return f->name_;
    }
    f->temp_.clear();
  }
  for (const auto& name : removals_) {
    std::error_code ec;
    // A file that is already absent is no error here.
    std::filesystem::remove(dir_ / name, ec);
    if (ec) return name;
  }
  files_.clear();
  removals_.clear();
  return "";
}

}  // namespace tv
