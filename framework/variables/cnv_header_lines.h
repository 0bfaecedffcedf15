// Reads the header lines of a .cnv file as the header checks see them.
#pragma once

#include <cstdio>
#include <string>

namespace castflow {

class CnvHeaderLines {
 public:
  enum Kind { kEntry, kEnd, kError };

  explicit CnvHeaderLines(std::FILE* file) : file_(file) {}

  // The next entry line ('#', ' ' or an empty line; its carriage return kept), the "*END*"
  // line, or an error with its reason. Other '*' lines are passed over.
  Kind Next(std::string& line, std::string& error);

  // The longest line accepted, without its line feed.
  static constexpr std::size_t kMaxLine = 512;

 private:
  std::FILE* file_;
};

// The line's text from the third character on (after "# ") begins with keyword.
bool EntryIs(const std::string& line, const char* keyword);

}  // namespace castflow
