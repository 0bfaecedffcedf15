// DoSplit reads its input twice. Pass 1, reading only pressure and flag, finds the turn: the first scan of greatest
// pressure among the scans whose pressure is a number and not bad (with ExcludeMarkedBad,
// also whose flag is not bad); a cast that goes down twice splits at its deepest point.
// Pass 2 copies the scans up to the turn into the downcast file and the later ones into
// the upcast file, rows as they are.
//
// Each half is one pass-through run with its own row count and spans. A half without
// rows writes no file and removes a file of its name left by an earlier run, which the
// next module would otherwise take for this cast's (the page is told); the files are put
// in place only once both are complete, and a stopped run puts none in place. A half
// whose path is the input itself is refused: the split would destroy the scans it has
// not copied yet.
#include "engines/CastHalvesCore/cast_halves.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/cnv/cnv_format.h"
#include "engines/CnvFile/pass_through.h"
#include "platform/equation/bad_value.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow::split {

namespace {

namespace fs = std::filesystem;

constexpr int kPressureCalcIds[] = {64, 65, 67, 95};

int PressureColumn(const CnvHeader& header) {
  for (int i = 0; i < header.nquan; ++i)
    for (int id : kPressureCalcIds)
      if (header.variables[i].calcId == id) return i;
  return -1;
}

int FlagColumn(const CnvHeader& header) {
  for (int i = 0; i < header.nquan; ++i)
    if (header.variables[i].calcId == kFlagCalcId) return i;
  return -1;
}

bool IsInput(const std::string& input, const std::string& output) {
  std::error_code ec;
  return fs::equivalent(input, output, ec) && !ec;
}

// One output half: its own copy of the record (for its output path) and its run.
struct Half {
  SModuleData record;
  std::unique_ptr<CnvPassThrough> run;
};

class SplitRun {
 public:
  explicit SplitRun(SSplitData* data) : data_(data) {}

  // The halves read the input through their own copies of the record.
  bool FoundDamage() const { return down_.record.InputDamaged || up_.record.InputDamaged; }

  int Run() {
    AssignMsgWnd(data_->page);
    const bool both = data_->OutputFiles.value == SPLIT_UP_AND_DOWN;
    const std::string down_path = SplitHalfPath(data_->OutputPath, 'd');
    const std::string up_path = SplitHalfPath(data_->OutputPath, 'u');
    for (const std::string* path : {&down_path, &up_path}) {
      if (path == &up_path && !both) continue;
      if (IsInput(data_->InputPath, *path)) {
        CnvPassThrough::ReportError("Error, the output file would replace the input file ", data_->InputPath);
        return 0;
      }
    }
    if (!OpenHalf(down_, down_path, "downcast")) return 0;
    if (both && !OpenHalf(up_, up_path, "upcast")) return down_.run->Fail();
    CnvPassThrough& reader = *down_.run;
    pressure_ = PressureColumn(reader.Header());
    if (pressure_ < 0) {
      CnvPassThrough::ReportError("Error, pressure column is not included in the input file", "");
      return FailAll();
    }
    flag_ = data_->ExcludeMarkedBad ? FlagColumn(reader.Header()) : -1;
    if (!WriteHeaders()) return FailAll();

    // Pass 1: the turn.
    const std::int64_t first_scan = reader.ScanPosition();
    reader.SetProgressBand(0, 50);
    long long turn = -1;
    double deepest = 0.0;
    CnvScan scan;
    ScanRead r;
    // Only pressure and flag: a damaged row elsewhere is found by the second pass.
    std::vector<int> turn_columns = {pressure_};
    if (flag_ >= 0) turn_columns.push_back(flag_);
    while ((r = reader.ReadScanColumns(scan, turn_columns)) == ScanRead::kScan) {
      if (!Usable(scan)) continue;
      const double p = scan.values[static_cast<std::size_t>(pressure_)];
      if (!std::isfinite(p) || IsBadValue(p)) continue;
      if (turn < 0 || p > deepest) {
        deepest = p;
        turn = reader.ScansRead();
      }
    }
    if (r == ScanRead::kFailed) return FailAll();
    if (r == ScanRead::kStopped) return StopAll();
    if (turn < 0) {
      CnvPassThrough::ReportError("Error, no usable pressure in ", data_->InputPath);
      return FailAll();
    }

    // Pass 2: the halves.
    if (!reader.SeekScan(first_scan, 0)) {
      CnvPassThrough::ReportError("Error, can't read ", data_->InputPath);
      return FailAll();
    }
    reader.SetProgressBand(50, 100);
    while ((r = reader.ReadScan(scan)) == ScanRead::kScan) {
      if (!Usable(scan)) continue;
      if (reader.ScansRead() <= turn)
        reader.WriteRow(scan.values.data(), &scan);
      else if (up_.run)
        up_.run->WriteRow(scan.values.data(), &scan);
    }
    if (r == ScanRead::kFailed) return FailAll();
    if (r == ScanRead::kStopped) return StopAll();
    return CommitAll();
  }

 private:
  bool OpenHalf(Half& half, const std::string& path, const char* cast) {
    half.record = static_cast<const SModuleData&>(*data_);  // the file's commit watcher included
    half.record.OutputPath = path;
    half.run = std::make_unique<CnvPassThrough>(&half.record, "split");
    cast_[&half == &down_ ? 0 : 1] = cast;
    return half.run->Open();
  }

  bool WriteHeaders() {
    const std::string excluded = std::string("# split_excl_bad_scans = ") + (data_->ExcludeMarkedBad ? "yes" : "no");
    for (Half* half : {&down_, &up_}) {
      if (!half->run) continue;
      const char* cast = cast_[half == &down_ ? 0 : 1];
      if (!half->run->WriteHeader({std::string("# split_cast = ") + cast, excluded})) return false;
    }
    return true;
  }

  // False for a scan marked bad when such scans are left out.
  bool Usable(const CnvScan& scan) const {
    return flag_ < 0 || !IsBadValue(scan.values[static_cast<std::size_t>(flag_)]);
  }

  int FailAll() {
    for (Half* half : {&down_, &up_})
      if (half->run) half->run->Fail();
    return 0;
  }

  int StopAll() {
    FailAll();
    return 1;
  }

  // Both halves complete before either is put in place; an empty half writes no file,
  // and an earlier file of its name goes first.
  int CommitAll() {
    for (Half* half : {&down_, &up_})
      if (half->run && !half->run->Complete()) return FailAll();
    for (Half* half : {&down_, &up_})
      if (half->run && half->run->RowsWritten() == 0 && !RemoveEarlierFile(*half)) return FailAll();
    // The halves go in place as one: a run killed between their renames is finished by
    // the next run from its record of finished files.
    std::vector<CnvPassThrough*> halves;
    for (Half* half : {&down_, &up_}) {
      if (!half->run) continue;
      if (half->run->RowsWritten() == 0)
        half->run->Fail();
      else
        halves.push_back(half->run.get());
    }
    return CnvPassThrough::CommitOutputs(halves) ? 1 : 0;
  }

  // The file an earlier run wrote under the name of an empty half is not this cast's.
  bool RemoveEarlierFile(const Half& half) {
    const fs::path path(half.record.OutputPath);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status) || fs::is_directory(status)) return true;
    if (!fs::remove(path, ec) || ec) {
      CnvPassThrough::ReportError("Error, can't remove the earlier output file ", path.string());
      return false;
    }
    const char* cast = cast_[&half == &down_ ? 0 : 1];
    const std::string notice = fs::path(data_->InputPath).filename().string() + " has no " + cast + ": the earlier " +
                               path.filename().string() + " was removed";
    SendMessage(data_->page, WM_PROCESS_NOTICE, reinterpret_cast<WPARAM>(notice.c_str()), 0);
    return true;
  }

  SSplitData* data_;
  Half down_, up_;
  const char* cast_[2] = {"downcast", "upcast"};
  int pressure_ = -1;
  int flag_ = -1;
};

}  // namespace

}  // namespace castflow::split

std::string SplitHalfPath(const std::string& outputPath, char half) {
  const std::filesystem::path path(outputPath);
  return (path.parent_path() / (std::string(1, half) + path.filename().string())).string();
}

int DoSplit(SSplitData* data) {
  if (data == nullptr) return 0;
  castflow::split::SplitRun run(data);
  const int result = run.Run();
  if (run.FoundDamage()) data->InputDamaged = true;
  return result;
}
