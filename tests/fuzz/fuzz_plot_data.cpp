// The plot reader of a .cnv: the header's columns and spans, then one scan pass filling a
// buffer for every column, as a plot of all of them would.
// Input: ScansToProcess, SkipAtStart and SkipBetweenPoints as three 4-byte integers (little
// end first), one byte PlotBadScans, one byte whose bits make columns 0 to 7 double
// buffers (the rest float), then the file.
#include <string>

#include "plot/data/plot_data_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  constexpr std::size_t kLead = 14;
  if (size < kLead) return 0;
  SPlotScanOptions options;
  options.ScansToProcess = fuzz::ReadInt32(data);
  options.SkipAtStart = fuzz::ReadInt32(data + 4);
  options.SkipBetweenPoints = fuzz::ReadInt32(data + 8);
  options.PlotBadScans = data[12] & 1;
  const std::uint8_t doubles = data[13];
  const std::string path =
      fuzz::WriteScratchFile("cast.cnv", std::string_view(reinterpret_cast<const char*>(data) + kLead, size - kLead));

  CPlotDataFile file;
  if (!file.Open(path, false) || !file.ReadHeader()) return 0;
  const int columns = file.GetColumnCount();
  for (int i = 0; i < columns; ++i) {
    file.GetDisplayName(i);
    file.AllocateBuffer(i, i >= 8 || ((doubles >> i) & 1) == 0);
  }
  file.SetScanOptions(options);
  if (!file.ReadScans()) return 0;
  const int points = file.GetPointCount();
  fuzz::Require(points >= 0, "a negative point count");
  for (int i = 0; i < columns; ++i) {
    // Every point of every buffer is touched, so a buffer shorter than the count shows.
    if (const float* f = file.GetFloatBuffer(i)) {
      volatile float sum = 0;
      for (int p = 0; p < points; ++p) sum = sum + f[p];
    }
    if (const double* d = file.GetDoubleBuffer(i)) {
      volatile double sum = 0;
      for (int p = 0; p < points; ++p) sum = sum + d[p];
    }
    file.GetRangeMin(i);
    file.GetRangeMax(i);
  }
  return 0;
}
