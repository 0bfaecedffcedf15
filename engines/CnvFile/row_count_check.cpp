#include "engines/CnvFile/row_count_check.h"

#include <algorithm>
#include <string_view>

#include "engines/EngineSupport/error_reporting.h"
#include "framework/cnv/cnv_format.h"
#include "framework/cnv_input/cnv_input.h"

namespace castflow {

namespace {

// The tail first read: a few rows of the widest files written in the suite's layout.
constexpr std::size_t kFirstTail = std::size_t{64} << 10;

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\x1a'; }

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsBlankByte(c); });
}

// A row holds a field for every column: it is as long as the suite's layout of 11
// characters a value (whose fields may touch), or holds as many words as columns. A value
// that does not read is the reader's to report, not a cut.
bool HasEveryField(std::string_view row, int nquan) {
  if (row.size() >= static_cast<std::size_t>(nquan) * kValueWidth) return true;
  int words = 0;
  for (std::size_t i = 0; i < row.size() && words < nquan;) {
    while (i < row.size() && IsBlankByte(row[i])) ++i;
    if (i == row.size()) break;
    ++words;
    while (i < row.size() && !IsBlankByte(row[i])) ++i;
  }
  return words >= nquan;
}

enum class TailVerdict { kWhole, kCut, kLonger };

// Judges the last row from `tail`, the last bytes of the rows; `fromFirstRow` tells that
// the tail holds every row. kLonger when the last row starts before the tail.
TailVerdict JudgeTail(std::string_view tail, bool fromFirstRow, int nquan) {
  // Blanks (and an end-of-file mark) behind the last line end end the data as a blank line does.
  std::size_t end = tail.size();
  while (end > 0 && tail[end - 1] != '\n' && IsBlankByte(tail[end - 1])) --end;
  if (end == 0) return fromFirstRow ? TailVerdict::kWhole : TailVerdict::kLonger;
  if (tail[end - 1] != '\n') return TailVerdict::kCut;  // no line end
  // The last line that is not blank: a blank last line ends the data.
  while (end > 0) {
    const std::size_t lineEnd = end - 1;  // its line feed
    const std::size_t feed = lineEnd == 0 ? std::string_view::npos : tail.rfind('\n', lineEnd - 1);
    if (feed == std::string_view::npos && !fromFirstRow) return TailVerdict::kLonger;
    const std::size_t start = feed == std::string_view::npos ? 0 : feed + 1;
    std::string_view line = tail.substr(start, lineEnd - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsBlank(line)) return HasEveryField(line, nquan) ? TailVerdict::kWhole : TailVerdict::kCut;
    end = start;
  }
  return TailVerdict::kWhole;
}

bool ReportCut(SModuleData& data) {
  DisplayErrorText("Error, damaged file: its last row is cut short in ", data.InputPath.c_str());
  data.InputDamaged = true;
  return false;
}

}  // namespace

bool CheckRowCount(long headerCount, long long rows, SModuleData& data) {
  if (headerCount <= 0 || rows >= headerCount) return true;
  const std::string text = "Error, damaged file: its header gives " + std::to_string(headerCount) +
                           " scans, but only " + std::to_string(rows) + " rows follow in ";
  DisplayErrorText(text.c_str(), data.InputPath.c_str());
  data.InputDamaged = true;
  return false;
}

bool CheckLastRow(CnvInput& in, int nquan, bool binary, SModuleData& data) {
  const std::int64_t firstRow = in.Tell();
  const std::int64_t rows = in.Length() - firstRow;
  if (rows <= 0 || nquan <= 0) return true;  // no rows: the row count says so
  if (binary) {
    const std::int64_t record = static_cast<std::int64_t>(nquan) * kBinaryValueBytes;
    return rows % record == 0 ? true : ReportCut(data);
  }
  TailVerdict verdict = TailVerdict::kLonger;
  // A last row longer than the first tail is looked for in a longer one, up to the longest
  // row a reader takes; one longer still is the readers' to refuse.
  for (std::size_t size = kFirstTail; verdict == TailVerdict::kLonger; size *= 4) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(rows, static_cast<std::int64_t>(size)));
    const bool fromFirstRow = static_cast<std::int64_t>(wanted) == rows;
    if (!in.Seek(in.Length() - static_cast<std::int64_t>(wanted))) break;
    const char* bytes = in.ReadBytes(wanted);
    if (bytes == nullptr) break;
    verdict = JudgeTail(std::string_view(bytes, wanted), fromFirstRow, nquan);
    if (fromFirstRow || size >= kMaxRowLength) break;
  }
  in.Seek(firstRow);
  return verdict == TailVerdict::kCut ? ReportCut(data) : true;
}

}  // namespace castflow
