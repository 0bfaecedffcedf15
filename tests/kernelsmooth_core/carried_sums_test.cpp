// Boxcar and triangle windows carry their sums from one output scan to the next. The rows
// they write must be the very bytes that weighing every window afresh wrote, kept in
// carried_sums/: on a cast with bad values, a stretch of scans marked bad, values far
// larger than their neighbours, one-scan windows and windows longer than the gaps. And
// the carried values must stay as fine as sums taken afresh over a long stream.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/KernelSmoothCore/kernel_smooth.h"
#include "framework/pages/input_header_check.h"
#include "tests/kernelsmooth_core/single_filter.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

using kernelsmooth::ColumnFilter;
using kernelsmooth::RingScans;
using kernelsmooth::SingleFilter;

class CarriedSumsTest : public EngineTest<SKernelSmoothData> {
 protected:
  // 400 scans of pressure, temperature, conductivity and salinity with noise at their
  // last decimal; a few bad temperatures, scans 200 to 209 marked bad, and salinities
  // far above the rest at scans 100 and 300.
  std::string Cast() {
    CnvContent content;
    content.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                       {"t090C", "Temperature [ITS-90, deg C]"},
                       {"c0S/m", "Conductivity [S/m]"},
                       {"sal00", "Salinity, Practical [PSU]"},
                       {"flag", "0.000e+00"}};
    std::uint64_t seed = 7;
    auto noise = [&seed] {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<double>(static_cast<int>((seed >> 33) % 2001) - 1000) * 1e-4;
    };
    for (int n = 0; n < 400; ++n) {
      const double p = 0.5 * n + noise();
      double t = 15.0 - 0.01 * p + noise();
      if (n == 17 || n == 18 || n == 150) t = kBad;
      content.rows.push_back({p, t, 4.0 + noise(), 35.0 + noise(), n >= 200 && n < 210 ? kBad : 0.0});
    }
    std::string text = CnvText(content);
    for (int n : {100, 300}) {
      std::size_t at = text.find("*END*\r\n") + 7;
      for (int r = 0; r < n; ++r) at = text.find("\r\n", at) + 2;
      text.replace(at + 33, 11, "  1.000e+25");
    }
    return text;
  }

  // Filters every data column with one type: pressure over 1 scan, temperature over 3,
  // conductivity over 24 (25 used) and salinity over 101.
  void Filters(int type) {
    data.CalcArray.RemoveAll();
    data.FilterParams.clear();
    const int windows[] = {1, 3, 24, 101};
    const int ids[][2] = {{65, 3}, {81, 6}, {12, 4}, {70, 1}};
    for (int i = 0; i < 4; ++i) {
      auto calc = CreateCalcObject(ids[i][0]);
      calc->SetUnitID(ids[i][1]);
      data.CalcArray.Add(std::move(calc));
      CKernelSmoothParam p;
      p.FilterType = type;
      p.WindowSize = windows[i];
      data.FilterParams.push_back(p);
    }
    data.ExcludeMarkedBad = 1;
  }

  static std::string Rows(const std::string& file) { return file.substr(file.find("*END*\r\n") + 7); }

  // The texts of one column of every row.
  static std::vector<std::string> ColumnTexts(const std::string& rows, int column) {
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < rows.size(); at = rows.find("\r\n", at) + 2)
      texts.push_back(rows.substr(at + 11 * static_cast<std::size_t>(column), 11));
    return texts;
  }
};

TEST_F(CarriedSumsTest, OutputRowsAreThoseOfWindowsWeighedAfresh) {
  const std::filesystem::path expected = std::filesystem::path(std::getenv("CASTFLOW_TEST_DATA")) / "carried_sums";
  data.InputPath = home.WriteFile("in.cnv", Cast()).string();
  for (auto [type, name] : {std::pair{FILTER_BOXCAR, "boxcar.txt"}, std::pair{FILTER_TRIANGLE, "triangle.txt"}}) {
    SCOPED_TRACE(name);
    Filters(type);
    ASSERT_EQ(DoKernelSmooth(&data), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const std::string got = Rows(ReadWholeFile(data.OutputPath));
    const std::string want = ReadWholeFile(expected / name);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t at = 0, row = 0; at < want.size(); at = want.find("\r\n", at) + 2, ++row) {
      const std::size_t end = want.find("\r\n", at);
      ASSERT_EQ(got.substr(at, end - at), want.substr(at, end - at)) << "row " << row;
    }
  }
}

// Filters of every kind in one run, each column its own: each column's texts are those
// of a run with that filter alone, whatever order the filters are worked through in.
TEST_F(CarriedSumsTest, FiltersOfEveryKindInOneRunEachSmoothTheirOwnColumn) {
  data.InputPath = home.WriteFile("in.cnv", Cast()).string();
  const int types[] = {FILTER_MEDIAN, FILTER_TRIANGLE, FILTER_GAUSSIAN, FILTER_BOXCAR};
  std::vector<std::vector<std::string>> alone;
  for (int column = 0; column < 4; ++column) {
    Filters(types[column]);
    ASSERT_EQ(DoKernelSmooth(&data), 1) << (page.errors.empty() ? "" : page.errors[0]);
    alone.push_back(ColumnTexts(Rows(ReadWholeFile(data.OutputPath)), column));
  }
  Filters(FILTER_BOXCAR);
  for (int column = 0; column < 4; ++column) data.FilterParams[static_cast<std::size_t>(column)].FilterType = types[column];
  ASSERT_EQ(DoKernelSmooth(&data), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::string mixed = Rows(ReadWholeFile(data.OutputPath));
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(ColumnTexts(mixed, column), alone[static_cast<std::size_t>(column)]);
  }
}

// Carried triangles go several columns at once, a column to a lane, their sums kept in
// vectors from scan to scan while every carried triangle of the file carries on; those of
// an odd h are weighed afresh beside them. Twelve triangles of their own windows in one
// run (nine carried: two full groups and one part group; three weighed), on columns with
// bad values, scans marked bad and a value far above the rest: each column's texts are
// those of a run smoothing that column alone beside a triangle on a column of bad values
// only (which never carries on, so every scan's sums go back into the filters).
TEST_F(CarriedSumsTest, ManyTrianglesInOneRunEachSmoothTheirOwnColumn) {
  const char* const names[][2] = {
      {"prDM", "Pressure, Digiquartz [db]"},       {"t090C", "Temperature [ITS-90, deg C]"},
      {"t190C", "Temperature, 2 [ITS-90, deg C]"}, {"c0S/m", "Conductivity [S/m]"},
      {"c1S/m", "Conductivity, 2 [S/m]"},          {"sal00", "Salinity, Practical [PSU]"},
      {"sal11", "Salinity, Practical, 2 [PSU]"},   {"depSM", "Depth [salt water, m]"},
      {"density00", "Density [density, kg/m^3]"},  {"sigma-t00", "Density [sigma-t, kg/m^3 ]"},
      {"depFM", "Depth [fresh water, m]"},         {"altM", "Altimeter [m]"},
      {"svCM", "Sound Velocity [Chen-Millero, m/s]"}, {"flag", "0.000e+00"}};
  // Odd h: 3, 7 and 2 (taken as 3); even h: the rest, 1 among them.
  const int windows[] = {25, 3, 1, 9, 7, 101, 4, 2, 17, 13, 5, 21};
  constexpr int kColumns = 12, kAllBad = 12;
  CnvContent content;
  for (const auto& name : names) content.columns.push_back({name[0], name[1]});
  std::uint64_t seed = 11;
  for (int n = 0; n < 300; ++n) {
    std::vector<double> row;
    for (int c = 0; c < kColumns; ++c) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      const double noise = static_cast<double>(static_cast<int>((seed >> 33) % 2001) - 1000) * 1e-4;
      double v = 10.0 * c + 0.05 * n + noise;
      if (((c == 1 || c == 3) && (n == 40 || n == 41)) || (c == 6 && n == 150)) v = kBad;
      row.push_back(v);
    }
    row.push_back(kBad);
    row.push_back(n >= 200 && n < 205 ? kBad : 0.0);
    content.rows.push_back(row);
  }
  std::string text = CnvText(content);
  std::size_t at = text.find("*END*\r\n") + 7;
  for (int r = 0; r < 120; ++r) at = text.find("\r\n", at) + 2;
  text.replace(at + 5 * 11, 11, "  1.000e+25");
  data.InputPath = home.WriteFile("in.cnv", text).string();
  data.CalcArray.RemoveAll();
  static const int kFlagOnly[] = {20, -1};
  std::string error;
  ASSERT_TRUE(ReadCnvVariables(data.InputPath, data.CalcArray, kFlagOnly, &error)) << error;
  ASSERT_EQ(data.CalcArray.GetSize(), kColumns + 1);
  data.ExcludeMarkedBad = 1;
  auto filters = [this, &windows](int only) {
    data.FilterParams.clear();
    for (int c = 0; c <= kAllBad; ++c) {
      CKernelSmoothParam p;
      p.FilterType = (c == kAllBad ? only >= 0 : only < 0 || only == c) ? FILTER_TRIANGLE : FILTER_NONE;
      p.WindowSize = c == kAllBad ? 5 : windows[c];
      data.FilterParams.push_back(p);
    }
  };
  filters(-1);
  ASSERT_EQ(DoKernelSmooth(&data), 1) << (page.errors.empty() ? "" : page.errors[0]);
  const std::string together = Rows(ReadWholeFile(data.OutputPath));
  for (int c = 0; c < kColumns; ++c) {
    SCOPED_TRACE(names[c][0]);
    filters(c);
    ASSERT_EQ(DoKernelSmooth(&data), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const std::vector<std::string> alone = ColumnTexts(Rows(ReadWholeFile(data.OutputPath)), c);
    EXPECT_EQ(ColumnTexts(together, c), alone);
    if (windows[c] > 1) {
      EXPECT_NE(alone, ColumnTexts(Rows(text), c)) << "left as it was";
    }
  }
}

// The carried value of every full window against the window's mean taken afresh in long
// double, over a long stream of values of very different sizes.
TEST(CarriedSumsFilterTest, CarriedValuesStayAsFineAsSumsTakenAfresh) {
  for (int type : {FILTER_BOXCAR, FILTER_TRIANGLE}) {
    for (int window : {1, 5, 25, 200}) {
      SCOPED_TRACE(std::to_string(type) + " window " + std::to_string(window));
      const int h = window / 2;
      const long ring = RingScans(window);
      ColumnFilter filter = SingleFilter(type, window);
      std::vector<double> x;
      std::uint64_t seed = 99;
      for (long long i = 0; i < 200000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double r = static_cast<double>(seed >> 11) / 9007199254740992.0;
        // Mostly values near 2000; now and then one of 1e20 or one near 0.
        const int kind = static_cast<int>((seed >> 5) % 5000);
        x.push_back(kind == 0 ? 1e20 * r : kind == 1 ? 1e-3 * r : 2000.0 + r);
        filter.Load(i, i % ring, x.back());
        const long long n = i - h;
        if (n < h) continue;
        const double got = filter.Value(n, n % ring, i + 1);
        long double sum = 0.0L, weight = 0.0L;
        for (int k = -h; k <= h; ++k) {
          const long double w = type == FILTER_BOXCAR ? 1.0L : static_cast<long double>(h + 1 - std::abs(k));
          sum += w * x[static_cast<std::size_t>(n + k)];
          weight += w;
        }
        const double want = static_cast<double>(sum / weight);
        ASSERT_LE(std::fabs(got - want), 8e-16 * std::fabs(want)) << "scan " << n << ": " << got << " against " << want;
      }
    }
  }
}

}  // namespace
}  // namespace castflow::test
