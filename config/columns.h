// Columns of a text record, as the directory and source files are laid out.
#pragma once
#include <string>
#include <string_view>

#include "common/fixed.h"

namespace tv {

// Columns from..from+w-1 (1-based) of a record, blank where the record is shorter.
inline std::string cols(std::string_view record, int from, int w) {
  const size_t start = static_cast<size_t>(from - 1);
  return fx::A(start < record.size() ? record.substr(start) : std::string_view(), w);
}

// A record without its trailing blanks.
inline std::string trimmed(std::string_view record) {
  const size_t end = record.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view()
                                                   : record.substr(0, end + 1));
}

}  // namespace tv
