// DoLagShift: each chosen column is advanced by its own time, the rest of every scan is
// kept. With s = advance / interval scans, k = floor(s) and f = s - k, output scan n takes
// in[n+k] (f = 0) or (1-f)·in[n+k] + f·in[n+k+1]; a scan outside the file or a bad value
// gives the bad value. A positive advance reports at time t what was measured at t + A.
//
// The scans live in a ring of whole scans, long enough for the furthest advance ahead
// (P scans) and the furthest delay behind (H scans): output scan n is written once scan
// n + P has been read, and scan n - H is still held.
#include "engines/LagShiftCore/lag_shift.h"

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/pass_through.h"
#include "platform/equation/bad_value.h"

namespace castflow::lagshift {

namespace {

// An advance of more scans than this is taken for a mistake: the ring would not fit.
constexpr double kMaxAdvanceScans = 100000.0;
// Advances this close to a whole number of scans are whole: the interval text holds only
// six digits.
constexpr double kWholeScanTolerance = 1e-4;

struct Shift {
  int column = 0;
  long k = 0;     // floor(s)
  double f = 0;   // s - k
};

// The shifts of the nonzero advances, and the header lines naming them. False after
// reporting an advance that cannot be used.
bool PlanShifts(CnvPassThrough& run, const SLagShift_Data& data, const std::vector<int>& columns, double interval,
                std::vector<Shift>* shifts, std::vector<std::string>* lines) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const double advance = data.AdvanceValues[i];
    const std::string name = run.Columns()[columns[i]].name;
    if (!std::isfinite(advance)) {
      CnvPassThrough::ReportError("Error, advance of " + FormatG(advance) + " seconds for " + name +
                                      " is not a number in ",
                                  data.InputPath);
      return false;
    }
    if (advance == 0.0) continue;
    double s = advance / interval;
    if (!(std::fabs(s) <= kMaxAdvanceScans)) {
      CnvPassThrough::ReportError("Error, advance of " + FormatG(advance) + " seconds for " + name +
                                      " is more than 100000 scans",
                                  "");
      return false;
    }
    const double whole = std::round(s);
    if (std::fabs(s - whole) < kWholeScanTolerance) s = whole;
    Shift shift;
    shift.column = columns[i];
    shift.k = static_cast<long>(std::floor(s));
    shift.f = s - static_cast<double>(shift.k);
    shifts->push_back(shift);
    run.MarkChanged(columns[i]);
    lines->push_back("# lagshift_advance = " + name + ", " + FormatG(advance) + " seconds");
  }
  return true;
}

class ShiftRing {
 public:
  // At least ahead + behind + 1 scans, a power of two so that a slot is a mask away.
  ShiftRing(long ahead, long behind) : ahead_(ahead) {
    const std::size_t size = std::bit_ceil(static_cast<std::size_t>(ahead + behind + 1));
    scans_.resize(size);
    mask_ = size - 1;
  }

  CnvScan& SlotFor(long long index) { return scans_[static_cast<std::size_t>(index) & mask_]; }
  long ahead() const { return ahead_; }

  // Column `column` of scan `index`, or the bad value when the scan is not in the file
  // (`count` scans read so far, all of them when the file has ended).
  double Value(long long index, int column, long long count) {
    if (index < 0 || index >= count) return kBadFlag;
    return SlotFor(index).values[static_cast<std::size_t>(column)];
  }

 private:
  long ahead_;
  std::vector<CnvScan> scans_;
  std::size_t mask_ = 0;
};

// Writes output scan n.
void EmitScan(CnvPassThrough& run, ShiftRing& ring, const std::vector<Shift>& shifts, long long n, long long count,
              std::vector<double>& row) {
  CnvScan& source = ring.SlotFor(n);
  row = source.values;
  for (const Shift& shift : shifts) {
    const double a = ring.Value(n + shift.k, shift.column, count);
    double value = a;
    if (shift.f != 0.0) {
      const double b = ring.Value(n + shift.k + 1, shift.column, count);
      value = IsBadValue(a) || IsBadValue(b) ? kBadFlag : (1.0 - shift.f) * a + shift.f * b;
    }
    row[static_cast<std::size_t>(shift.column)] = IsBadValue(value) ? kBadFlag : value;
  }
  run.WriteRow(row.data(), &source);
}

int RunLagShift(SLagShift_Data* data) {
  CnvPassThrough run(data, "lagshift");
  if (!run.Open()) return 0;
  if (data->AdvanceValues.size() != static_cast<std::size_t>(data->CalcArray.GetSize())) {
    CnvPassThrough::ReportError("Error, the data setup holds " + std::to_string(data->AdvanceValues.size()) +
                                    " advance values for " + std::to_string(data->CalcArray.GetSize()) + " variables",
                                "");
    return run.Fail();
  }
  std::vector<int> columns;
  if (!run.MatchVariables(data->CalcArray, &columns)) return run.Fail();
  double interval = 0.0;
  if (!run.SampleIntervalSeconds(&interval)) return run.Fail();
  std::vector<Shift> shifts;
  std::vector<std::string> lines;
  if (!PlanShifts(run, *data, columns, interval, &shifts, &lines)) return run.Fail();
  if (!run.WriteHeader(lines)) return run.Fail();

  long ahead = 0, behind = 0;
  for (const Shift& shift : shifts) {
    const long need_ahead = shift.k + (shift.f != 0.0 ? 1 : 0);  // ceil(s)
    if (need_ahead > ahead) ahead = need_ahead;
    if (-shift.k > behind) behind = -shift.k;                      // ceil(|s|) of a delay
  }
  ShiftRing ring(ahead, behind);
  std::vector<double> row;
  long long count = 0;  // scans read
  long long next = 0;   // next output scan
  for (;;) {
    ScanRead r = run.ReadScan(ring.SlotFor(count));
    if (r == ScanRead::kFailed) return run.Fail();
    if (r == ScanRead::kStopped) return run.Finish(true);
    if (r == ScanRead::kEnd) break;
    ++count;
    // Every scan needed by output scan `next` has been read.
    if (next + ring.ahead() < count) EmitScan(run, ring, shifts, next++, count, row);
  }
  while (next < count) EmitScan(run, ring, shifts, next++, count, row);
  return run.Finish(false);
}

}  // namespace

}  // namespace castflow::lagshift

int DoLagShift(SLagShift_Data* data) {
  if (data == nullptr) return 0;
  return castflow::lagshift::RunLagShift(data);
}
