// A run's own working directory: a copy of the base directory's input files with the row's
// changes applied. The base itself is never written.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "batch/manifest.h"

namespace tv::batch {

// The keyword file with the given keywords set: every line that assigns one of them (by the
// keyword file's own lookup, so an abbreviation counts as its keyword) is replaced by
// "NAME = value"; a keyword the file never assigns gets its line at the top, where it is read
// before the 40 keywords are complete.
std::string editKeywords(const std::string& iparm, const std::vector<KeywordChange>& changes);

// Makes dest (which must not exist) as a copy of the base's top-level files with the row's
// file replacements and keyword changes. Throws BatchError naming what failed.
void makeRunDirectory(const Run& run, const std::filesystem::path& dest);

}  // namespace tv::batch
