// Reading text records: one line without its end of line (DOS files end lines with CR LF).
#pragma once
#include <istream>
#include <string>

namespace tv {

inline bool getRecord(std::istream& in, std::string& record) {
  if (!std::getline(in, record)) return false;
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return true;
}

}  // namespace tv
