// DoSpikeTrim: the scans are taken in blocks of ScansPerBlock (the last one holds what
// remains); in each block every selected column gets the two-pass test of block_test.h,
// and its wild values become the bad value. Values that may not be used (bad, not finite,
// or of a scan marked bad when those are left out) take no part and stay as they were.
//
// A block small enough is held in memory (its scans as read); a larger one is read three
// times from its saved file position (pass one, pass two, writing). Both give the same
// bytes: every pass sees the scans in the same order.
#include "engines/SpikeTrimCore/spike_trim.h"

#include <cmath>
#include <string>
#include <vector>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/pass_through.h"
#include "engines/SpikeTrimCore/block_test.h"

namespace castflow::spiketrim {

namespace {

std::size_t& BlockValueLimit() {
  static std::size_t limit = kDefaultBlockValues;
  return limit;
}

// False after reporting a record the engine cannot use.
bool CheckRecord(const SSpikeTrimData& data) {
  auto refuse = [](const std::string& text) {
    CnvPassThrough::ReportError(text, "");
    return false;
  };
  const std::size_t count = static_cast<std::size_t>(data.CalcArray.GetSize());
  if (data.SelectArray.size() != count)
    return refuse("Error, the data setup holds " + std::to_string(data.SelectArray.size()) + " select flags for " +
                  std::to_string(count) + " variables");
  if (!data.kPassLimitRange.Accepts(data.StdDevPassOne))
    return refuse("Error, standard deviations for pass one must be greater than 0, not " +
                  FormatG(data.StdDevPassOne));
  if (!data.kPassLimitRange.Accepts(data.StdDevPassTwo))
    return refuse("Error, standard deviations for pass two must be greater than 0, not " +
                  FormatG(data.StdDevPassTwo));
  if (!data.kScansPerBlockRange.Accepts(data.ScansPerBlock))
    return refuse("Error, scans per block must be greater than 0, not " + std::to_string(data.ScansPerBlock));
  if (!data.kMinDeltaRange.Accepts(data.MinDelta))
    return refuse("Error, the distance from the mean must be 0 or more, not " + FormatG(data.MinDelta));
  return true;
}

class TrimRun {
 public:
  explicit TrimRun(SSpikeTrimData* data) : data_(data), run_(data, "spiketrim") {}

  int Go() {
    if (!run_.Open()) return 0;
    if (!CheckRecord(*data_)) return run_.Fail();
    std::vector<int> columns;
    if (!run_.MatchVariables(data_->CalcArray, &columns)) return run_.Fail();
    if (!run_.WriteHeader(Plan(columns))) return run_.Fail();
    const std::size_t values =
        static_cast<std::size_t>(data_->ScansPerBlock) * static_cast<std::size_t>(run_.InputColumns());
    in_memory_ = values <= BlockValueLimit();
    for (;;) {
      const Step step = in_memory_ ? HeldBlock() : ReReadBlock();
      if (step == Step::kFailed) return run_.Fail();
      if (step == Step::kStopped) return run_.Finish(true);
      if (step == Step::kEnd) return run_.Finish(false);
    }
  }

 private:
  enum class Step { kMore, kEnd, kStopped, kFailed };

  std::vector<std::string> Plan(const std::vector<int>& columns) {
    const SSpikeTrimData& d = *data_;
    const bool exclude = d.ExcludeMarkedBad != 0;
    flag_column_ = exclude ? run_.FindColumn(kFlagCalcId, 0) : -1;
    std::vector<std::string> lines = {"# spiketrim_pass1 = " + FormatG(d.StdDevPassOne),
                                      "# spiketrim_pass2 = " + FormatG(d.StdDevPassTwo),
                                      "# spiketrim_scans_per_block = " + std::to_string(d.ScansPerBlock),
                                      "# spiketrim_min_delta = " + FormatG(d.MinDelta),
                                      std::string("# spiketrim_excl_bad_scans = ") + (exclude ? "yes" : "no")};
    const PassLimits limits{d.StdDevPassOne, d.StdDevPassTwo, d.MinDelta};
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (d.SelectArray[i] == 0) continue;
      lines.push_back("# spiketrim_variable = " + std::string(run_.Columns()[columns[i]].name));
      run_.MarkChanged(columns[i]);
      columns_.push_back(columns[i]);
      tests_.emplace_back(limits);
    }
    return lines;
  }

  bool Marked(const double* values) const {
    return flag_column_ >= 0 && IsBadValue(values[flag_column_]);
  }
  static bool Usable(double x) { return !IsBadValue(x) && std::isfinite(x); }

  template <int pass>
  void Feed(const double* values) {
    if (Marked(values)) return;
    const int* column = columns_.data();
    BlockTest* test = tests_.data();
    for (std::size_t j = 0, n = columns_.size(); j < n; ++j) {
      const double x = values[column[j]];
      if (!Usable(x)) continue;
      if constexpr (pass == 1) test[j].PassOne(x);
      else test[j].PassTwo(x);
    }
  }
  void EndPass(int pass) {
    for (BlockTest& test : tests_) pass == 1 ? test.EndPassOne() : test.EndPassTwo();
  }
  // Writes the scan (a copy of the one read), its wild values made bad in place.
  void Write(CnvScan& scan) {
    double* row = scan.values.data();
    if (!Marked(row)) {
      const int* column = columns_.data();
      const BlockTest* test = tests_.data();
      for (std::size_t j = 0, n = columns_.size(); j < n; ++j) {
        double& x = row[column[j]];
        if (Usable(x) && test[j].IsWild(x)) x = kBadFlag;
      }
    }
    run_.WriteRow(row, &scan);
  }
  void StartBlock() {
    for (BlockTest& test : tests_) test.Reset();
  }

  // The block read once and held, its scans as read (the row texts of columns that keep
  // theirs among them).
  Step HeldBlock() {
    const std::size_t size = static_cast<std::size_t>(data_->ScansPerBlock);
    bool ended = false;
    std::size_t count = 0;
    while (count < size) {
      if (count == block_.size()) block_.emplace_back();
      const ScanRead r = run_.ReadScan(block_[count]);
      if (r == ScanRead::kFailed) return Step::kFailed;
      if (r == ScanRead::kStopped) return Step::kStopped;
      if (r == ScanRead::kEnd) {
        ended = true;
        break;
      }
      ++count;
    }
    rows_.clear();
    for (std::size_t i = 0; i < count; ++i)
      if (!Marked(block_[i].values.data())) rows_.push_back(block_[i].values.data());
    StartBlock();
    for (std::size_t j = 0; j < columns_.size(); ++j) TestHeldColumn(j);
    for (std::size_t i = 0; i < count; ++i) run_.WriteRow(block_[i].values.data(), &block_[i]);
    return ended ? Step::kEnd : Step::kMore;
  }

  // The test of one column of a held block, column by column rather than scan by scan
  // (the values of each column are taken in the order of the scans all the same): its
  // usable values are gathered in pass one, and pass two and the edit go over those.
  void TestHeldColumn(std::size_t j) {
    BlockTest test = tests_[j];  // a local copy keeps the sums in registers
    const int column = columns_[j];
    usable_.resize(rows_.size());
    usable_row_.resize(rows_.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const double x = rows_[i][column];
      if (!Usable(x)) continue;
      test.PassOne(x);
      usable_[k] = x;
      usable_row_[k++] = i;
    }
    if (test.EndPassOne()) {
      for (std::size_t u = 0; u < k; ++u) test.PassTwo(usable_[u]);
      if (test.EndPassTwo()) {
        for (std::size_t u = 0; u < k; ++u)
          if (test.IsWild(usable_[u])) rows_[usable_row_[u]][column] = kBadFlag;
      }
    }
  }

  // The block read three times from its saved position; the bar follows the writing.
  Step ReReadBlock() {
    const std::int64_t position = run_.ScanPosition();
    const long long before = run_.ScansRead();
    const long long size = data_->ScansPerBlock;
    StartBlock();
    run_.HoldProgress(true);
    long long count = 0;
    bool ended = false;
    while (count < size) {
      const ScanRead r = run_.ReadScan(scan_);
      if (r == ScanRead::kFailed) return Step::kFailed;
      if (r == ScanRead::kStopped) return Step::kStopped;
      if (r == ScanRead::kEnd) {
        ended = true;
        break;
      }
      Feed<1>(scan_.values.data());
      ++count;
    }
    EndPass(1);
    for (int pass = 2; pass <= 3; ++pass) {
      if (!run_.SeekScan(position, before)) return ReportReRead(before);
      run_.HoldProgress(pass == 2);
      for (long long i = 0; i < count; ++i) {
        const ScanRead r = run_.ReadScan(scan_);
        if (r == ScanRead::kFailed) return Step::kFailed;
        if (r == ScanRead::kStopped) return Step::kStopped;
        if (r == ScanRead::kEnd) return ReportReRead(before);
        if (pass == 2) Feed<2>(scan_.values.data());
        else Write(scan_);
      }
      if (pass == 2) EndPass(2);
    }
    return ended ? Step::kEnd : Step::kMore;
  }

  Step ReportReRead(long long before) {
    CnvPassThrough::ReportError("Error, the block of scans from scan " + std::to_string(before + 1) +
                                    " could not be read again in ",
                                data_->InputPath);
    return Step::kFailed;
  }

  SSpikeTrimData* data_;
  CnvPassThrough run_;
  int flag_column_ = -1;
  bool in_memory_ = true;
  std::vector<int> columns_;  // the edited columns
  std::vector<BlockTest> tests_;
  std::vector<CnvScan> block_;  // a held block
  std::vector<double*> rows_;   // the values of its scans not marked bad
  std::vector<double> usable_;  // one column's usable values among them
  std::vector<std::size_t> usable_row_;  // and their rows
  CnvScan scan_;                // a block read again
};

}  // namespace

void SetBlockValueLimit(std::size_t values) { BlockValueLimit() = values; }

}  // namespace castflow::spiketrim

int DoSpikeTrim(SSpikeTrimData* data) {
  if (data == nullptr) return 0;
  castflow::spiketrim::TrimRun run(data);
  return run.Go();
}
