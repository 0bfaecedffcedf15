// The buoyancy engine: levelled N^2 against direct levelling and against a density step,
// the four outputs and gravity, units, unusable scans, header lines, refused records and
// files, output onto the input, stop.
#include <cmath>
#include <functional>
#include <numbers>

#include "engines/StabilityCore/buoyancy.h"
#include "engines/StabilityCore/levelled_window.h"
#include "platform/equation/seawater.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

using stability::LevelledVolume;

constexpr double B = kBad;

// In-situ temperature (IPTS-68) of water of potential temperature theta at pressure p.
double InSitu(double s, double theta, double p) { return PoTemp(s, theta, 0.0, p); }

class BuoyancyTest : public EngineTest<SBuoyancyData> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data.StabilityE_1 = data.StabilityE_2 = data.BuoyancyFreq1 = data.BuoyancyFreq2 = 1;
  }
  int Run() { return DoBuoyancy(&data); }

  // prDM, t068C, sal00, flag: one scan per `step` decibars from p0 to p1.
  static CnvContent Profile(double p0, double p1, double step, const std::function<double(double)>& salinity,
                            const std::function<double(double)>& theta, bool binary = true) {
    CnvContent c;
    c.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                 {"t068C", "Temperature [IPTS-68, deg C]"},
                 {"sal00", "Salinity, Practical [PSU]"},
                 {"flag", "0.000e+00"}};
    const int n = static_cast<int>(std::lround((p1 - p0) / step));
    for (int i = 0; i <= n; ++i) {
      const double p = p0 + i * step, s = salinity(p);
      std::vector<double> row = {p, InSitu(s, theta(p), p), s, 0.0};
      // The values as a binary file holds them, for the comparisons.
      if (binary)
        for (double& v : row) v = static_cast<float>(v);
      c.rows.push_back(row);
    }
    c.binary = binary;
    return c;
  }

  // N^2 of scan i by levelling every scan of its window to the window's mean pressure
  // (a monotone profile: the window is every scan within h).
  static double DirectN2(const CnvContent& c, std::size_t i, double h, double g) {
    const double pi = c.rows[i][0];
    std::vector<std::size_t> window;
    for (std::size_t j = 0; j < c.rows.size(); ++j)
      if (std::fabs(c.rows[j][0] - pi) <= h + 1e-6) window.push_back(j);
    double mean = 0;
    for (auto j : window) mean += c.rows[j][0];
    mean /= window.size();
    double sp = 0, sy = 0, spp = 0, spy = 0, n = window.size();
    for (auto j : window) {
      const double p = c.rows[j][0], y = LevelledVolume(c.rows[j][2], c.rows[j][1], p, mean);
      sp += p, sy += y, spp += p * p, spy += p * y;
    }
    const double beta = (spy - sp * sy / n) / (spp - sp * sp / n);
    return -1e-4 * g * g * beta / ((sy / n) * (sy / n));
  }
};

// Scans levelled four at a time: each one's parabola is, to the bit, the one it has
// levelled alone, whatever the other scans of the group (every choice of four among
// surface, deep, fresh and unlike scans, for narrow and wide windows).
TEST(LevelScanTest, GroupsOfFourGiveEachScanItsOwnParabola) {
  struct Scan {
    double s, t, p;
  };
  const Scan scans[] = {{35.0, 10.0, 0.0}, {34.2, 18.3, 3.7}, {0.0, 4.0, 120.5}, {38.9, -1.8, 5500.0},
                        {34.7, 2.1, 1999.975}, {12.5, 27.0, 0.25}};
  constexpr int kScans = 6;
  for (const double h : {0.005, 5.0, 100.0})
    for (int i = 0; i < kScans * kScans * kScans * kScans; ++i) {
      double s[4], t[4], p[4];
      for (int k = 0, rest = i; k < 4; ++k, rest /= kScans) {
        const Scan& scan = scans[rest % kScans];
        s[k] = scan.s, t[k] = scan.t, p[k] = scan.p;
      }
      stability::LevelledScan group[4];
      stability::LevelScanFour(s, t, p, h, group);
      for (int k = 0; k < 4; ++k) {
        const stability::LevelledScan alone = stability::LevelScan(s[k], t[k], p[k], h);
        EXPECT_EQ(group[k].pressure, alone.pressure);
        EXPECT_EQ(group[k].a, alone.a) << "lane " << k << ": " << s[k] << ", " << t[k] << ", " << p[k] << ", " << h;
        EXPECT_EQ(group[k].b, alone.b) << "lane " << k << ": " << s[k] << ", " << t[k] << ", " << p[k] << ", " << h;
        EXPECT_EQ(group[k].c, alone.c) << "lane " << k << ": " << s[k] << ", " << t[k] << ", " << p[k] << ", " << h;
      }
    }
}

TEST_F(BuoyancyTest, ConstantSalinityAndPotentialTemperatureAreNeutral) {
  WriteInput(Profile(0, 500, 0.5, [](double) { return 35.0; }, [](double) { return 10.0; }, false));
  ASSERT_EQ(Run(), 1);
  CnvHeader header;
  auto rows = OutputRows(&header);
  ASSERT_EQ(header.nquan, 8);
  for (const auto& row : rows) EXPECT_LT(std::fabs(row[5]), 1e-7) << row[0];  // N^2
}

TEST_F(BuoyancyTest, SmoothProfileAgreesWithDirectLevelling) {
  auto salinity = [](double p) { return 34.5 + 0.5 * std::tanh((p - 300) / 80); };
  auto theta = [](double p) { return 4.0 + 14.0 * std::exp(-p / 250); };
  const CnvContent c = Profile(0, 1000, 0.25, salinity, theta);
  WriteInput(c);
  data.WindowSize = 20.0;
  ASSERT_EQ(Run(), 1);
  auto rows = OutputRows();
  ASSERT_EQ(rows.size(), c.rows.size());
  const double g = Gravity(30.0, 0.0);
  EXPECT_NEAR(g, 9.79324, 1e-6);
  for (std::size_t i = 0; i < rows.size(); i += 37) {
    const double want = DirectN2(c, i, 10.0, g);
    const double n2 = rows[i][5];
    EXPECT_NEAR(n2, want, std::max(1e-4 * std::fabs(want), 1e-11)) << c.rows[i][0];
    // E, E10^-8 and N from the same N^2 (float32 columns).
    EXPECT_NEAR(rows[i][3], n2 / g, 1e-6 * std::fabs(n2 / g) + 1e-15);
    EXPECT_NEAR(rows[i][4], 1e8 * n2 / g, 1e-6 * std::fabs(1e8 * n2 / g) + 1e-9);
    EXPECT_NEAR(rows[i][6], std::copysign(std::sqrt(std::fabs(n2)) * 3600 / (2 * std::numbers::pi), n2),
                1e-5 * std::fabs(rows[i][6]) + 1e-9);
  }

  // Gravity given as 9.79324 is latitude 30; N^2 goes with g^2.
  const auto by_latitude = OutputColumn(5);
  data.BuoyancyVariable.value = BUOYANCY_USE_GRAVITY;
  data.Gravity = 9.79324;
  ASSERT_EQ(Run(), 1);
  auto by_gravity = OutputColumn(5);
  data.Gravity = 9.8;
  ASSERT_EQ(Run(), 1);
  auto heavier = OutputColumn(5);
  for (std::size_t i = 0; i < rows.size(); i += 101) {
    EXPECT_NEAR(by_gravity[i], by_latitude[i], 1e-6 * std::fabs(by_latitude[i]) + 1e-13);
    EXPECT_NEAR(heavier[i], by_gravity[i] * (9.8 * 9.8) / (9.79324 * 9.79324), 1e-6 * std::fabs(heavier[i]) + 1e-13);
  }
}

// A slow cast whose window would hold every scan: it ends 32768 scans either side.
TEST_F(BuoyancyTest, WindowsEndAtTheirScanLimit) {
  const int n = 80000;
  CnvContent c = Profile(0, 0, 1.0, [](double) { return 35.0; }, [](double) { return 10.0; });
  c.rows.clear();
  for (int i = 0; i < n; ++i) {
    const double p = 100.0 + i * 1e-4, s = 34.0 + 2e-10 * i * i, t = InSitu(s, 12.0, p);
    c.rows.push_back({static_cast<float>(p), static_cast<float>(t), static_cast<float>(s), 0.0});
  }
  WriteInput(c);
  data.WindowSize = 50.0;
  ASSERT_EQ(Run(), 1);
  const auto n2 = OutputColumn(5);
  ASSERT_EQ(n2.size(), static_cast<std::size_t>(n));
  const double g = Gravity(30.0, 0.0);
  for (int i : {0, 20000, 40000, 79999}) {
    // Direct levelling over scans i - 32768 .. i + 32768 (all within the band).
    const int from = std::max(0, i - 32768), to = std::min(n - 1, i + 32768);
    double mean = 0;
    for (int j = from; j <= to; ++j) mean += c.rows[j][0];
    mean /= (to - from + 1);
    double sp = 0, sy = 0, spp = 0, spy = 0, m = to - from + 1;
    for (int j = from; j <= to; ++j) {
      const double p = c.rows[j][0], y = LevelledVolume(c.rows[j][2], c.rows[j][1], p, mean);
      sp += p, sy += y, spp += p * p, spy += p * y;
    }
    const double want = -1e-4 * g * g * ((spy - sp * sy / m) / (spp - sp * sp / m)) / ((sy / m) * (sy / m));
    EXPECT_NEAR(n2[i], want, 1e-3 * std::fabs(want)) << i;
  }
}

TEST_F(BuoyancyTest, DensityStepSumsToTheLevelledDensityDifference) {
  const double step = 100.0, theta = 5.0;
  auto salinity = [&](double p) { return p < step ? 34.9 : 35.0; };
  const CnvContent c = Profile(0, 200, 0.1, salinity, [&](double) { return theta; });
  WriteInput(c);
  data.WindowSize = 10.0;
  ASSERT_EQ(Run(), 1);
  auto n2 = OutputColumn(5);
  double sum = 0.0;
  for (std::size_t i = 0; i < n2.size(); ++i) {
    const double p = c.rows[i][0];
    if (std::fabs(p - step) > 5.2 && p > 5.2 && p < 194.8) {
      EXPECT_LT(std::fabs(n2[i]), 2e-7) << p;
    }
    if (!IsBadValue(n2[i])) sum += n2[i] * 0.1;
  }
  const double g = Gravity(30.0, 0.0);
  const double drho = InSituDensity(35.0, InSitu(35.0, theta, step), step) -
                      InSituDensity(34.9, InSitu(34.9, theta, step), step);
  EXPECT_NEAR(sum, 1e-4 * g * g * drho, 1e-3 * 1e-4 * g * g * drho);
}

TEST_F(BuoyancyTest, EnglishUnitsAndConductivityGiveTheSameResult) {
  auto salinity = [](double p) { return 34.0 + p / 500; };
  auto theta = [](double p) { return 15.0 - p / 50; };
  CnvContent metric, english;
  metric.columns = {{"prDM", "P"}, {"t068C", "T"}, {"c0S/m", "C"}, {"flag", "f"}};
  english.columns = {{"prDE", "P"}, {"t090F", "T"}, {"c0mS/cm", "C"}, {"flag", "f"}};
  for (double p = 0; p <= 400; p += 1.0) {
    const double s = salinity(p), t68 = InSitu(s, theta(p), p), c = ConductivityFromSalinity(s, t68, p);
    metric.rows.push_back({p, t68, c, 0});
    english.rows.push_back({p * kPsiPerDecibar, (t68 / 1.00024) * 1.8 + 32, c * 10, 0});
  }
  metric.binary = english.binary = true;
  WriteInput(metric);
  ASSERT_EQ(Run(), 1);
  auto a = OutputColumn(6);
  WriteInput(english, "english.cnv");
  ASSERT_EQ(Run(), 1);
  auto b = OutputColumn(6);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 20; i + 20 < a.size(); i += 10) EXPECT_NEAR(b[i], a[i], 0.01 * std::fabs(a[i])) << i;
}

TEST_F(BuoyancyTest, UnusableScansOnePressureAndProfileEnds) {
  CnvContent c = Profile(0, 60, 1.0, [](double p) { return 34 + p / 100; }, [](double) { return 10.0; }, false);
  c.rows[20][2] = B;       // bad salinity
  c.rows[30][3] = B;       // flagged bad
  c.rows[40][0] = B;       // bad pressure
  for (int i = 50; i <= 55; ++i) c.rows[i][0] = 50.0;  // one pressure ...
  c.rows.resize(56);       // ... to the end
  WriteInput(c);
  data.WindowSize = 4.0;
  ASSERT_EQ(Run(), 1);
  auto rows = OutputRows();
  ASSERT_EQ(rows.size(), 56u);
  for (int i : {20, 30, 40}) EXPECT_TRUE(IsBadValue(rows[i][6])) << i;
  for (int i : {0, 10, 21, 29, 31, 45}) EXPECT_FALSE(IsBadValue(rows[i][6])) << i;
  // The stretch at 50 decibars: its window holds scan 49 too until that lies outside.
  for (int i = 50; i <= 55; ++i) EXPECT_FALSE(IsBadValue(rows[i][6])) << i;
  // The flag column stays last and the input values are kept.
  EXPECT_TRUE(IsBadValue(rows[30][7]));
  EXPECT_DOUBLE_EQ(rows[10][0], 10.0);

  CnvContent flat = Profile(0, 0, 1.0, [](double) { return 35.0; }, [](double) { return 10.0; }, false);
  flat.rows.assign(5, flat.rows[0]);
  WriteInput(flat);
  ASSERT_EQ(Run(), 1);
  for (const auto& row : OutputRows()) EXPECT_TRUE(IsBadValue(row[6]));
}

TEST_F(BuoyancyTest, ChosenColumnsAndHeaderLines) {
  data.BuoyancyVariable.value = BUOYANCY_USE_GRAVITY;
  data.Gravity = 9.8;
  data.WindowSize = 2.5;
  WriteInput(Profile(0, 20, 1.0, [](double) { return 35.0; }, [](double p) { return 10 - p / 10; }, false));
  ASSERT_EQ(Run(), 1);
  const auto all = OutputRows();  // prDM, t068C, sal00, E, E10^-8, N^2, N, flag
  data.StabilityE_1 = data.BuoyancyFreq1 = 0;
  ASSERT_EQ(Run(), 1);
  // Each chosen value in its own column, as when all four are chosen.
  const auto chosen = OutputRows();
  ASSERT_EQ(chosen.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(chosen[i][3], all[i][4]) << i;
    EXPECT_EQ(chosen[i][4], all[i][6]) << i;
    EXPECT_EQ(chosen[i][5], all[i][7]) << i;
  }
  const std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# nquan = 6\r\n"), std::string::npos);
  EXPECT_NE(text.find("# name 3 = E10^-8: "), std::string::npos);
  EXPECT_NE(text.find("# name 4 = N: "), std::string::npos);
  EXPECT_NE(text.find("# name 5 = flag:"), std::string::npos);
  EXPECT_NE(text.find("# buoyancy_window = 2.5 decibars\r\n# buoyancy_gravity = 9.80000 m/s^2\r\n"
                      "# buoyancy_columns = prDM, t068C, sal00\r\n# file_type = ascii\r\n"),
            std::string::npos);
  data.BuoyancyVariable.value = BUOYANCY_USE_LATITUDE;
  data.Latitude = 45;
  ASSERT_EQ(Run(), 1);
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# buoyancy_gravity = 9.80619 m/s^2, latitude = 45\r\n"),
            std::string::npos);
}

TEST_F(BuoyancyTest, RefusedRecordsAndFilesLeaveNoOutput) {
  struct Case {
    const char* what;
    std::vector<CnvColumn> columns;
    std::function<void(SBuoyancyData&)> change;
    std::string error;
  };
  auto none = [](SBuoyancyData&) {};
  const std::vector<CnvColumn> all = {{"prDM", "P"}, {"t068C", "T"}, {"sal00", "S"}, {"flag", "f"}};
  const std::vector<Case> cases = {
      {"window 0", all, [](SBuoyancyData& d) { d.WindowSize = 0; }, "Error, WindowSize must be greater than 0"},
      {"window nan", all, [](SBuoyancyData& d) { d.WindowSize = NAN; }, "Error, WindowSize must be greater than 0"},
      {"gravity 0", all,
       [](SBuoyancyData& d) {
         d.BuoyancyVariable.value = BUOYANCY_USE_GRAVITY;
         d.Gravity = 0;
       },
       "Error, Gravity must be within 9.75 and 9.85"},
      {"latitude 91", all, [](SBuoyancyData& d) { d.Latitude = 91; }, "Error, Latitude must be within -90 and 90"},
      {"no pressure", {{"t068C", "T"}, {"sal00", "S"}, {"flag", "f"}}, none,
       "Error, pressure column is not included in the input file"},
      {"no temperature", {{"prDM", "P"}, {"sal00", "S"}, {"flag", "f"}}, none,
       "Error, temperature column is not included in the input file"},
      {"no salinity", {{"prDM", "P"}, {"t068C", "T"}, {"flag", "f"}}, none,
       "Error, salinity or conductivity column is not included in the input file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data = SBuoyancyData();
    data.stop = &stop;
    data.page = &page;
    data.OutputPath = (home.root() / "out.cnv").string();
    page.errors.clear();
    c.change(data);
    CnvContent content = NamedColumns({}, 0);
    content.columns = c.columns;
    content.rows.assign(3, std::vector<double>(c.columns.size(), 1.0));
    std::filesystem::remove(data.OutputPath);
    WriteInput(content);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], c.error);
    EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
  }
}

TEST_F(BuoyancyTest, OutputOntoInputAndStop) {
  const CnvContent c = Profile(0, 100, 0.5, [](double) { return 35.0; }, [](double p) { return 12 - p / 20; }, false);
  const auto input = WriteInput(c);
  const std::string before = ReadWholeFile(input);
  data.OutputPath = input.string();
  // Stopped: the input stays as it was.
  page.on_message = [&](UINT m) {
    if (m == WM_PROGRESS_POS) stop = 1;
  };
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadWholeFile(input), before);
  page.on_message = nullptr;
  stop = 0;
  ASSERT_EQ(Run(), 1);
  CnvHeader header;
  auto rows = OutputRows(&header, input.string());
  EXPECT_EQ(header.nquan, 8);
  EXPECT_EQ(rows.size(), c.rows.size());
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
}

// A run stopped part way keeps every row the scans read so far decide, the same rows a
// whole run writes. Rows are scans 0.5 dbar apart in a 2 dbar window: a row's window is
// decided by the third scan after it, so after L scans read L - 3 rows are written. The
// stop falls as the percent reaches 50: L is the first scan whose end reaches half the file.
TEST_F(BuoyancyTest, StoppedRunKeepsEveryDecidedRow) {
  const CnvContent c = Profile(0, 1000, 0.5, [](double) { return 35.0; }, [](double p) { return 12 - p / 100; }, false);
  const auto input = WriteInput(c);
  data.WindowSize = 2.0;
  ASSERT_EQ(Run(), 1);
  const auto whole = OutputRows();

  const std::string text = ReadWholeFile(input);
  const std::size_t dataStart = text.find('\n', text.find("*END*")) + 1;
  const std::size_t half = (50 * text.size() + 99) / 100;
  std::size_t scansRead = 0;
  for (std::size_t end = dataStart; end < half; end = text.find('\n', end) + 1) ++scansRead;
  page.on_message = [&](UINT m) {
    if (m == WM_PROGRESS_POS && page.params.back().first >= 50) stop = 1;
  };
  ASSERT_EQ(Run(), 1);
  const auto stopped = OutputRows();
  ASSERT_EQ(stopped.size(), scansRead - 3);
  for (std::size_t i = 0; i < stopped.size(); ++i) EXPECT_EQ(stopped[i], whole[i]) << i;
}

}  // namespace
}  // namespace castflow::test
