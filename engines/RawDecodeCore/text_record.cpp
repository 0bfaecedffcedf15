/*
 * Picks values and the date out of one line of text. The Get185 functions work on the active scan
 * reader: Get185 moves it to the next record, and the other two parse the record it then holds, so
 * a read has to come before them. The parsing functions in the namespace take the record as an
 * argument and keep no state.
 */
#include "engines/RawDecodeCore/text_record.h"

#include <cctype>
#include <string>

#include "engines/RawDecodeCore/header_text.h"
#include "engines/RawDecodeCore/scan_reader.h"

namespace castflow {

namespace {

constexpr double kMissing = -99.0;

// The text after a tag that starts the record or follows a blank or comma, so that
// "s=" is not found inside "hms=".
bool FindTag(std::string_view record, std::string_view tag, std::string_view* value) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = record.find(tag, from);
    if (at == std::string_view::npos) return false;
    if (at == 0 || record[at - 1] == ' ' || record[at - 1] == ',' || record[at - 1] == '\t') {
      *value = record.substr(at + tag.size());
      return true;
    }
    // A hit inside a longer word is passed over and the search goes on one character later, so a
    // real tag further along is still found.
    from = at + 1;
  }
}

// Degrees, minutes and a hemisphere letter: degrees + minutes / 60, negative S and W.
double Position(std::string_view text) {
  double degrees = 0.0, minutes = 0.0;
  if (!ReadDouble(text, &degrees)) return kMissing;
  if (!ReadDouble(text, &minutes)) return kMissing;
  text = SkipBlanks(text);
  // "45 30 S" gives 45 + 30 / 60 = 45.5, then -45.5. Without a letter the value stays positive.
  double value = degrees + minutes / 60.0;
  if (!text.empty()) {
    const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    if (h == 'S' || h == 'W') value = -value;
  }
  return value;
}

// Three two-digit numbers written together ("161226").
bool ThreePairs(std::string_view text, int* a, int* b, int* c) {
  text = SkipBlanks(text);
  if (text.size() < 6) return false;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    const char hi = text[2 * i], lo = text[2 * i + 1];
    if (!std::isdigit(static_cast<unsigned char>(hi)) || !std::isdigit(static_cast<unsigned char>(lo))) return false;
    v[i] = (hi - '0') * 10 + (lo - '0');
  }
  *a = v[0];
  *b = v[1];
  *c = v[2];
  return true;
}

}  // namespace

double TextRecordVariable(std::string_view record, int i, bool tags, bool hasConductivity) {
  std::string text(record);
  // ReadDouble gets blanks for separators, so the same code reads fields parted by either. Working
  // on a copy leaves the reader's record unchanged.
  for (char& c : text)
    if (c == ',') c = ' ';
  const std::string_view r = text;
  std::string_view value;
  double v = kMissing;
  switch (i) {
    case 0: case 1: case 2:
      if (tags) {
        static constexpr std::string_view kTags[3] = {"t1=", "c1=", "s="};
        if (FindTag(r, kTags[i], &value) && ReadDouble(value, &v)) return v;
        return kMissing;
      } else {
        // Without conductivity in the record salinity is the second field, so the walk stops at
        // field 1 rather than 2.
        const int field = i == 2 && !hasConductivity ? 1 : i;
        std::string_view rest = r;
        for (int k = 0; k <= field; ++k)
          if (!ReadDouble(rest, &v)) return kMissing;
        return v;
      }
    case 3:
      return FindTag(r, "lat=", &value) ? Position(value) : kMissing;
    case 4:
      return FindTag(r, "lon=", &value) ? Position(value) : kMissing;
    case 5:
      return FindTag(r, "t2=", &value) && ReadDouble(value, &v) ? v : kMissing;
    default:
      return kMissing;
  }
}

unsigned long TextRecordDateTime(std::string_view record) {
  std::string_view dmy, hms;
  if (!FindTag(record, "dmy=", &dmy) || !FindTag(record, "hms=", &hms)) return 0;
  int day = 0, month = 0, yy = 0, hh = 0, mm = 0, ss = 0;
  if (!ThreePairs(dmy, &day, &month, &yy) || !ThreePairs(hms, &hh, &mm, &ss)) return 0;
  // ThreePairs accepts digits alone, so the time parts cannot be negative and need an upper limit
  // only.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hh > 23 || mm > 59 || ss > 59) return 0;
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int year = 2000 + yy;
  long long days = 365LL * (year - 1970);
  // Testing y % 4 is enough here: the years end at 2099 at the latest, and 2000 is a leap year.
  for (int y = 1970; y < year; ++y)
    if (y % 4 == 0) ++days;
  days += kDaysBefore[month - 1] + (year % 4 == 0 && month > 2 ? 1 : 0) + day - 1;
  // "010100" with "000000" gives 10950 + 7 = 10957 days, which is 946684800 seconds.
  return static_cast<unsigned long>(((days * 24 + hh) * 60 + mm) * 60 + ss);
}

}  // namespace castflow

int Get185(int firstRead, int closeAtEnd, long scansToSkip) {
  return castflow::ActiveScanReader().ReadTextRecord(firstRead, closeAtEnd, scansToSkip);
}

double Get185Variable(int i) {
  const castflow::RawScanReader& reader = castflow::ActiveScanReader();
  return castflow::TextRecordVariable(reader.TextRecord(), i, reader.Settings().recordTags != 0,
                                      reader.Settings().recordConductivity != 0);
}

unsigned long Get185DateTime() { return castflow::TextRecordDateTime(castflow::ActiveScanReader().TextRecord()); }
