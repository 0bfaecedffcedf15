// DoKernelSmooth: each variable with a filter is smoothed over its own window of scans;
// the rest of every scan is kept. A value that may not be used is written unchanged.
//
// The scans live in a ring of whole rows, 2H + 1 long (H the largest half window): output
// scan n is written once scan n + H has been read, and scan n - H is still held. Each
// filtered column keeps its own values (column_filter.h).
#include "engines/KernelSmoothCore/kernel_smooth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/pass_through.h"
#include "engines/KernelSmoothCore/carried_triangles.h"
#include "engines/KernelSmoothCore/column_filter.h"
#include "platform/toolbox/vector_types.h"

namespace castflow::kernelsmooth {

namespace {

const char* const kHeaderTypeNames[kFilterTypeCount] = {"none", "boxcar", "cosine", "gaussian", "median", "triangle"};

// False after reporting a record the engine cannot use.
bool CheckRecord(const SKernelSmoothData& data) {
  const std::size_t count = static_cast<std::size_t>(data.CalcArray.GetSize());
  if (data.FilterParams.size() != count) {
    CnvPassThrough::ReportError("Error, the data setup holds " + std::to_string(data.FilterParams.size()) +
                                    " filter settings for " + std::to_string(count) + " variables",
                                "");
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const CKernelSmoothParam& p = data.FilterParams[i];
    if (p.IsUsable()) continue;
    CnvPassThrough::ReportError("Error, the filter setting of " + data.CalcArray[static_cast<int>(i)]->FullName() +
                                    " (type " + std::to_string(p.FilterType) + ", window " +
                                    std::to_string(p.WindowSize) + " scans, half width " + FormatG(p.HalfWidth) +
                                    " s, offset " + FormatG(p.Offset) + " s) cannot be used",
                                "");
    return false;
  }
  return true;
}

bool AnyGaussian(const SKernelSmoothData& data) {
  for (const CKernelSmoothParam& p : data.FilterParams)
    if (p.FilterType == FILTER_GAUSSIAN) return true;
  return false;
}

class SmoothRun {
 public:
  explicit SmoothRun(SKernelSmoothData* data) : data_(data), run_(data, "kernelsmooth") {}

  int Go() {
    if (!run_.Open()) return 0;
    if (!CheckRecord(*data_)) return run_.Fail();
    std::vector<int> columns;
    if (!run_.MatchVariables(data_->CalcArray, &columns)) return run_.Fail();
    double interval = 0.0;
    if (AnyGaussian(*data_) && !run_.SampleIntervalSeconds(&interval)) return run_.Fail();
    const std::vector<std::string> lines = PlanFilters(columns, interval);
    if (!run_.WriteHeader(lines)) return run_.Fail();
    return Stream();
  }

 private:
  std::vector<std::string> PlanFilters(const std::vector<int>& columns, double interval) {
    const bool exclude = data_->ExcludeMarkedBad != 0;
    flag_column_ = exclude ? run_.FindColumn(kFlagCalcId, 0) : -1;
    std::vector<std::string> lines = {std::string("# kernelsmooth_excl_bad_scans = ") + (exclude ? "yes" : "no")};
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const CKernelSmoothParam& p = data_->FilterParams[i];
      if (p.FilterType == FILTER_NONE) continue;
      const int h = p.WindowSize / 2;
      if (h > max_half_) max_half_ = h;
      std::string line = "# kernelsmooth_filter = " + std::string(run_.Columns()[columns[i]].name) + ", " +
                         kHeaderTypeNames[p.FilterType] + ", " + std::to_string(2 * h + 1) + " scans";
      if (p.FilterType == FILTER_GAUSSIAN)
        line += ", half width = " + FormatG(p.HalfWidth) + " s, offset = " + FormatG(p.Offset) + " s";
      lines.push_back(line);
      run_.MarkChanged(columns[i]);
      plans_.push_back({columns[i], p});
    }
    value_ring_ = 2LL * max_half_ + 2;
    for (const Plan& plan : plans_) filters_.emplace_back(plan.column, plan.param, interval, value_ring_);
    // Each column has its own filter, so the order they smooth a scan in is free: those
    // of one kind one after the other.
    std::stable_sort(filters_.begin(), filters_.end(),
                     [](const ColumnFilter& a, const ColumnFilter& b) { return a.kind() < b.kind(); });
    for (std::size_t i = 0; i < filters_.size(); ++i) {
      if (kind_runs_.empty() || kind_runs_.back().kind != filters_[i].kind())
        kind_runs_.push_back({filters_[i].kind(), i, i});
      kind_runs_.back().last = i + 1;
    }
    const std::size_t blocks = (filters_.size() + 3) / 4;
    held_.resize(blocks);
    stepped_.assign(blocks, 0);
    return lines;
  }

  int Stream() {
    scans_.resize(static_cast<std::size_t>(2LL * max_half_ + 1));
    ScanPlace read, next;  // the next scan to read, the next to write
    for (;;) {
      CnvScan& slot = scans_[read.row];
      const ScanRead r = run_.ReadScan(slot);
      if (r == ScanRead::kFailed) return run_.Fail();
      if (r == ScanRead::kStopped) return run_.Finish(true);
      if (r == ScanRead::kEnd) break;
      const bool marked = flag_column_ >= 0 && IsBadValue(slot.values[static_cast<std::size_t>(flag_column_)]);
      const double* values = slot.values.data();
      if (marked) {
        for (ColumnFilter& f : filters_) f.Load(read.index, read.at, NAN);
      } else {
        for (ColumnFilter& f : filters_) {
          const double value = values[f.column()];
          if (UsableValue(value)) [[likely]] {
            f.LoadUsable(read.at, value);
          } else {
            f.Load(read.index, read.at, NAN);
          }
        }
      }
      MoveOn(read);
      if (next.index + max_half_ < read.index) Emit(next, read.index);
    }
    while (next.index < read.index) Emit(next, read.index);
    return run_.Finish(false);
  }

  // A scan's index and its places in the ring of rows and in the filters' rings, moved on
  // one scan at a time rather than divided out (a division a ring and scan costs more).
  struct ScanPlace {
    long long index = 0;
    std::size_t row = 0;
    long long at = 0;
  };
  void MoveOn(ScanPlace& place) const {
    ++place.index;
    if (++place.row == scans_.size()) place.row = 0;
    if (++place.at == value_ring_) place.at = 0;
  }

  static bool UsableValue(double value) { return !IsBadValue(value) && std::isfinite(value); }

  // Writes scan `place` (moved on to the next), `count` scans having been read.
  void Emit(ScanPlace& place, long long count) {
    // The filters hold their own values: the scan's row is smoothed in place.
    CnvScan& source = scans_[place.row];
    std::vector<double>& row = source.values;
    const long long n = place.index, at = place.at;
    ColumnFilter* filters = filters_.data();
    for (const KindRun& run : kind_runs_) {
      ColumnFilter* first = filters + run.first;
      ColumnFilter* last = filters + run.last;
      switch (run.kind) {
        case FilterKind::kBoxcar: SmoothScan<FilterKind::kBoxcar>(first, last, n, at, count, row.data()); break;
        case FilterKind::kTriangle:
          if (HasAvx()) {
            SmoothTrianglesWithAvx(first, last, n, at, count, row.data());
          } else {
            SmoothScan<FilterKind::kTriangle>(first, last, n, at, count, row.data());
          }
          break;
        case FilterKind::kWeighted:
          (HasAvx() ? SmoothWeightedWithAvx : SmoothScan<FilterKind::kWeighted>)(first, last, n, at, count, row.data());
          break;
        case FilterKind::kMedian: SmoothScan<FilterKind::kMedian>(first, last, n, at, count, row.data()); break;
      }
    }
    run_.WriteRow(row.data(), &source);
    MoveOn(place);
  }

  // The filters of one kind smooth their columns of scan n.
  template <FilterKind kKind>
  static void SmoothScan(ColumnFilter* first, ColumnFilter* last, long long n, long long at,
                         long long count, double* row) {
    SmoothEach<kKind>(first, last, n, at, count, row);
  }
  // The triangles carried on from the scan before go four columns at a time, a column to
  // a lane (the same operations in the same order: the same results); the rest one by one.
  // While every triangle carries on, their sums stay in vectors from one scan to the next.
  CASTFLOW_FOUR_WIDE_FORM void SmoothTrianglesWithAvx(
      ColumnFilter* first, ColumnFilter* last, long long n, long long at, long long count, double* row) {
    bool all = true;
    for (ColumnFilter* f = first; f != last && all; ++f) all = f->CarriesOn(n, count);
    ColumnFilter* lanes[4];
    if (all) {
      const bool held = held_n_ == n - 1;
      bool fine = true;
      for (std::ptrdiff_t i = 0, b = 0; i < last - first; i += 4, ++b) {
        const int used = BlockLanes(first + i, last, lanes);
        if (!held) CarriedTriangles::Take(lanes, held_[b]);
        stepped_[b] = CarriedTriangles::StepHeld(lanes, used, n, at, row, held_[b]);  // else put back already
        fine = fine && stepped_[b];
      }
      held_n_ = n;
      if (!fine) PutHeldBack(first, last);
      return;
    }
    PutHeldBack(first, last);
    int used = 0;
    for (ColumnFilter* f = first; f != last; ++f) {
      if (f->CarriesOn(n, count)) {
        lanes[used++] = f;
        if (used == 4) {
          CarriedTriangles::Step(lanes, used, n, at, row);
          used = 0;
        }
      } else if (f->Usable(at)) {
        row[f->column()] = f->ValueOf<FilterKind::kTriangle>(n, at, count);
      }
    }
    if (used == 0) return;
    for (int l = used; l < 4; ++l) lanes[l] = lanes[0];
    CarriedTriangles::Step(lanes, used, n, at, row);
  }
  // The four filters from `f` on (fewer at `last`, the rest repeating the first), how many.
  static int BlockLanes(ColumnFilter* f, ColumnFilter* last, ColumnFilter* lanes[4]) {
    const std::ptrdiff_t used = std::min<std::ptrdiff_t>(last - f, 4);
    lanes[0] = f;
    lanes[1] = used > 1 ? f + 1 : f;
    lanes[2] = used > 2 ? f + 2 : f;
    lanes[3] = used > 3 ? f + 3 : f;
    return static_cast<int>(used);
  }
  // Puts the sums held in vectors back into the filters (those not put back already).
  CASTFLOW_FOUR_WIDE_FORM void PutHeldBack(ColumnFilter* first, ColumnFilter* last) {
    if (held_n_ < 0) return;
    ColumnFilter* lanes[4];
    for (std::ptrdiff_t i = 0, b = 0; i < last - first; i += 4, ++b) {
      BlockLanes(first + i, last, lanes);
      if (stepped_[b]) CarriedTriangles::Put(held_[b], lanes);
    }
    held_n_ = -1;
  }

  // The weighted windows summed in the loop itself, four-wide, rather than by a call per
  // window (the same sums as WeighedSumInPairs, which the filters take otherwise).
  CASTFLOW_FOUR_WIDE_FORM static void SmoothWeightedWithAvx(
      ColumnFilter* first, ColumnFilter* last, long long n, long long at, long long count, double* row) {
    SmoothEach<FilterKind::kWeighted, true>(first, last, n, at, count, row);
  }
  template <FilterKind kKind, bool kFours = false>
  static void SmoothEach(ColumnFilter* first, ColumnFilter* last, long long n, long long at,
                         long long count, double* row) {
    for (ColumnFilter* f = first; f != last; ++f) {
      // The filter holds the scan's value as loaded: NaN when it may not be used. The
      // median follows every scan all the same.
      const bool usable = f->Usable(at);
      if (kKind != FilterKind::kMedian && !usable) continue;
      const double smoothed = f->template ValueOf<kKind, kFours>(n, at, count);
      if (usable) row[f->column()] = smoothed;
    }
  }

  struct Plan {
    int column;
    CKernelSmoothParam param;
  };

  SKernelSmoothData* data_;
  CnvPassThrough run_;
  int flag_column_ = -1;
  int max_half_ = 0;
  long long value_ring_ = 2;  // scans each column filter holds
  std::vector<Plan> plans_;
  std::vector<ColumnFilter> filters_;
  struct KindRun {
    FilterKind kind;
    std::size_t first, last;
  };
  std::vector<KindRun> kind_runs_;  // filters_[first, last) are of one kind
  // The triangles' sums, four columns to a block, held in vectors after scan held_n_
  // (-1: none; the filters hold them); stepped_: a block's are not in its filters yet.
  std::vector<CarriedTriangles::Block> held_;
  std::vector<char> stepped_;
  long long held_n_ = -1;
  std::vector<CnvScan> scans_;
};

}  // namespace

}  // namespace castflow::kernelsmooth

int DoKernelSmooth(SKernelSmoothData* data) {
  if (data == nullptr) return 0;
  castflow::kernelsmooth::SmoothRun run(data);
  return run.Go();
}
