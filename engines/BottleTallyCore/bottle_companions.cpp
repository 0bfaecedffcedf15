/*
 * Loads the bottle log and the serial number file into memory. Each reader first resets its
 * object, then takes the file line by line through ReadTextLine and keeps just the lines from
 * which sscanf fills every field. Lookups touch memory alone, so after a failed open they find
 * nothing.
 */
#include "engines/BottleTallyCore/bottle_companions.h"

#include <cstdio>
#include <cstring>

namespace castflow::bottletally {

bool ReadTextLine(std::FILE* file, std::string& line, std::size_t limit) {
  line.clear();
  int c = std::fgetc(file);
  // Fails just when no character is left: a blank line gives true with empty text, and a last line
  // without a line feed is still returned.
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (line.size() < limit) line.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool BottleLog::Open(const std::string& path) {
  *this = BottleLog();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  open_ = true;
  std::string line;
  ReadTextLine(file, line);
  while (ReadTextLine(file, line)) {
    if (line.compare(0, 5, "RESET") == 0) continue;
    long bottle = 0;
    int position = 0, day = 0;
    char month[16] = {}, year[16] = {}, time[32] = {};
    // "3, 5, Jan 02 2020 10:11:12, 100, 148" gives bottle 3, position 5 and time "10:11:12,"; %s
    // stops at white space, so the comma comes along and is cut below.
    if (std::sscanf(line.c_str(), "%ld, %d, %15s %d %15s %31s", &bottle, &position, month, &day, year, time) != 6)
      continue;
    LogFiring firing{bottle, position, month, day, year, time};
    if (!firing.time.empty() && firing.time.back() == ',') firing.time.pop_back();
    firings_.push_back(std::move(firing));
  }
  std::fclose(file);
  return true;
}

bool BottleLog::FiringOf(long bottle, LogFiring* firing) const {
  for (const LogFiring& f : firings_) {
    if (f.bottle != bottle) continue;
    *firing = f;
    return true;
  }
  return false;
}

bool SerialNumbers::Read(const std::string& path) {
  *this = SerialNumbers();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  present_ = true;
  std::string line;
  while (ReadTextLine(file, line)) {
    int position = 0;
    char serial[kMaxLength + 1] = {};
    if (std::sscanf(line.c_str(), " %d, %39s", &position, serial) != 2) continue;
    if (position >= 1 && position <= kPositions) numbers_[position] = serial;
  }
  std::fclose(file);
  return true;
}

const std::string& SerialNumbers::Of(long position) const {
  static const std::string kNone;
  // Slot 0 of numbers_ stays unused, so a position is its own index.
  return position >= 1 && position <= kPositions ? numbers_[static_cast<std::size_t>(position)] : kNone;
}

}  // namespace castflow::bottletally
