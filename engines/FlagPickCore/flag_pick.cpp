// DoFlagPick: every mark line becomes one range; a line that is not a mark fails the
// file, since a mark left out would give every later bottle the scans of the one before.
// The ranges are written in scan order (the raw data converter walks them in order),
// marks of equal scans in file order, through a temporary file that is put in place only
// when the whole file was written.
#include "engines/FlagPickCore/flag_pick.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engines/CnvFile/output_target.h"
#include "engines/FlagPickCore/scan_marks.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow::flagpick {

namespace {

void Report(const std::string& text, const std::string& name) { DisplayErrorText(text.c_str(), name.c_str()); }

bool Stopped(const SFlagPickData& data) { return data.stop != nullptr && data.stop->load() != 0; }

int RunFlagPick(SFlagPickData* data) {
  AssignMsgWnd(data->page);
  SendMessage(data->page, WM_PROGRESS_RANGE, 0, 100);
  const std::string& input = data->InputPath;
  if (!data->kDurationRange.Accepts(data->Duration)) {
    Report("Error, duration must be at least 1 scan", "");
    return 0;
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    Report("Error, can't open ", input);
    return 0;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0);
  std::vector<ScanMark> marks;
  std::string line;
  long number = 0;
  int percent = -1;
  while (std::getline(in, line)) {
    if (Stopped(*data)) return 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScanMark mark;
    const MarkLine kind = ParseMarkLine(line, &mark);
    if (kind == MarkLine::kNotAMark) {
      Report("Error, line " + std::to_string(number) + " is not a scan mark in ", input);
      return 0;
    }
    if (kind == MarkLine::kScanTooLarge) {
      Report("Error, line " + std::to_string(number) + " marks a scan beyond " + std::to_string(kMaxMarkedScan) +
                 ", more than a raw data file holds, in ",
             input);
      return 0;
    }
    if (kind == MarkLine::kPassedOver) continue;
    mark.line = number;
    marks.push_back(mark);
    const std::streamoff at = in.tellg();
    const int now = length > 0 && at >= 0 ? static_cast<int>(at * 100 / length) : 100;
    if (now > percent) SendMessage(data->page, WM_PROGRESS_POS, static_cast<WPARAM>(percent = now), 0);
  }
  std::stable_sort(marks.begin(), marks.end(), [](const ScanMark& a, const ScanMark& b) { return a.scan < b.scan; });

  OutputTarget target;
  if (!target.Open(input, data->OutputPath, OutputKind::kOtherThanInput, data->CommitWatch)) return 0;
  for (const ScanMark& mark : marks) {
    const ScanRange range = RangeOfMark(mark, data->Offset, data->Duration);
    if (range.end < 1) {
      Report("Error, the range of the mark on line " + std::to_string(mark.line) + " ends before scan 1 in ", input);
      return 0;
    }
    if (range.end > kMaxMarkedScan) {
      Report("Error, the range of the mark on line " + std::to_string(mark.line) + " ends beyond scan " +
                 std::to_string(kMaxMarkedScan) + " in ",
             input);
      return 0;
    }
    target.file().WriteLine(RangeLineText(range));
  }
  if (Stopped(*data)) return 1;
  if (!target.Commit()) {
    Report("Error, can't write ", data->OutputPath);
    return 0;
  }
  SendMessage(data->page, WM_PROGRESS_POS, 100, 0);
  return 1;
}

}  // namespace

}  // namespace castflow::flagpick

int DoFlagPick(SFlagPickData* data) {
  if (data == nullptr) return 0;
  return castflow::flagpick::RunFlagPick(data);
}
