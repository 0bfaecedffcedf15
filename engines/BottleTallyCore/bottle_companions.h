// The files beside a bottle file that tell where and when each bottle closed: the bottle
// log (.bl, one line per firing) and the bottle serial numbers (.sn).
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace castflow::bottletally {

// One firing line of the bottle log: "bottle, position, Mmm dd yyyy hh:mm:ss, begin, end".
struct LogFiring {
  long bottle = 0;    // the bottle's own number, as the bottles-fired column counts it
  int position = 0;
  std::string month;  // as the log writes them
  int day = 0;
  std::string year;
  std::string time;   // without the comma that follows it
};

class BottleLog {
 public:
  // Reads the log: its first line (the log's own path) is passed over, and so are lines
  // that begin "RESET" and lines that lack the bottle, position, month, day, year or time.
  // False when it cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return open_; }

  // The firing line of bottle `bottle` (the first line with that bottle number); false
  // when the log has none.
  bool FiringOf(long bottle, LogFiring* firing) const;

 private:
  bool open_ = false;
  std::vector<LogFiring> firings_;
};

// Serial numbers of bottle positions 1 to 36, from a .sn file of "position, serial" lines.
class SerialNumbers {
 public:
  static constexpr int kPositions = 36;
  static constexpr std::size_t kMaxLength = 39;

  // Reads the file; false (and no serial numbers) when it cannot be opened. Other
  // positions, and lines without a position and a serial number, are passed over.
  bool Read(const std::string& path);
  bool Present() const { return present_; }
  // The serial number of a position; empty outside 1 to 36 or without a line.
  const std::string& Of(long position) const;

 private:
  bool present_ = false;
  std::array<std::string, kPositions + 1> numbers_;
};

// Reads one text line of at most `limit` characters into line (the rest of a longer line
// is passed over); a CR before the line feed is dropped. False at the end of the file.
bool ReadTextLine(std::FILE* file, std::string& line, std::size_t limit = 512);

}  // namespace castflow::bottletally
