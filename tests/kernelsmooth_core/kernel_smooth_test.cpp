// The window smoothing engine on small generated casts: the normalised weights of every
// type, truncated windows at the ends of the file, the median against a spike, the
// Gaussian offset and zero half width, bad values and scans marked bad, even windows,
// binary rows, the header lines and refused records.
#include <cmath>

#include "engines/KernelSmoothCore/kernel_smooth.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

constexpr double B = kBad;

class KernelSmoothTest : public EngineTest<SKernelSmoothData> {
 protected:
  int Run() { return DoKernelSmooth(&data); }

  // Smooths the temperature (column 1) with one setting; the conductivity is left alone.
  void Filter(int type, int window, double halfWidth = 1.0, double offset = 0.0) {
    data.CalcArray.RemoveAll();
    data.FilterParams.clear();
    for (auto [id, unit] : {std::pair{81, 6}, std::pair{12, 4}}) {
      auto calc = CreateCalcObject(id);
      calc->SetUnitID(unit);
      data.CalcArray.Add(std::move(calc));
    }
    CKernelSmoothParam p;
    p.FilterType = type;
    p.WindowSize = window;
    p.HalfWidth = halfWidth;
    p.Offset = offset;
    data.FilterParams = {p, CKernelSmoothParam()};
  }

  // Pressure n, the given temperatures, conductivity 30 + n, the flags; interval 0.5 s.
  static CnvContent Cast(const std::vector<double>& temperatures, const std::vector<double>& flags = {},
                         bool binary = false) {
    CnvContent content;
    content.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                       {"t090C", "Temperature [ITS-90, deg C]"},
                       {"c0S/m", "Conductivity [S/m]"},
                       {"flag", "0.000e+00"}};
    for (std::size_t n = 0; n < temperatures.size(); ++n)
      content.rows.push_back({static_cast<double>(n), temperatures[n], 30.0 + static_cast<double>(n),
                              n < flags.size() ? flags[n] : 0.0});
    content.binary = binary;
    return content;
  }

  static std::vector<double> Ramp(int count) {
    std::vector<double> v;
    for (int n = 0; n < count; ++n) v.push_back(n);
    return v;
  }

  // Runs one setting on `in` and returns the smoothed column.
  std::vector<double> Smooth(const std::vector<double>& in, const std::vector<double>& flags = {}) {
    WriteInput(Cast(in, flags));
    page.errors.clear();
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(page.errors.empty()) << page.errors[0];
    return OutputColumn(1);
  }
};

TEST_F(KernelSmoothTest, NormalisedWeightsOfEachTypeAtWindowFive) {
  // An impulse of 1000 at scan 5 gives out[5 - k] = 1000·w[k] / sum w.
  std::vector<double> impulse(11, 0.0);
  impulse[5] = 1000.0;
  const double c1 = std::cos(M_PI / 6), c2 = std::cos(M_PI / 3), cs = 1 + 2 * c1 + 2 * c2;
  // Gaussian, dt 0.5 s, half width 0.5 s, offset 0.5 s: distances 1.5, 1, 0.5, 0, 0.5
  // for k = -2..2, weights 2^-(d/0.5)².
  const double g[5] = {std::exp2(-9), std::exp2(-4), 0.5, 1.0, 0.5};
  const double gs = g[0] + g[1] + g[2] + g[3] + g[4];
  struct Case {
    const char* what;
    int type;
    double weights[5];  // k = -2..2
  };
  const Case cases[] = {
      {"boxcar", FILTER_BOXCAR, {0.2, 0.2, 0.2, 0.2, 0.2}},
      {"triangle", FILTER_TRIANGLE, {1.0 / 9, 2.0 / 9, 3.0 / 9, 2.0 / 9, 1.0 / 9}},
      {"cosine", FILTER_COSINE, {c2 / cs, c1 / cs, 1 / cs, c1 / cs, c2 / cs}},
      {"gaussian", FILTER_GAUSSIAN, {g[0] / gs, g[1] / gs, g[2] / gs, g[3] / gs, g[4] / gs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Filter(c.type, 5, 0.5, 0.5);
    std::vector<double> want(11, 0.0);
    for (int k = -2; k <= 2; ++k) want[static_cast<std::size_t>(5 - k)] = 1000.0 * c.weights[k + 2];
    ExpectValues(Smooth(impulse), want, 1e-3);
  }
  // The median takes the lone spike out.
  Filter(FILTER_MEDIAN, 5);
  ExpectValues(Smooth(impulse), std::vector<double>(11, 0.0));
}

TEST_F(KernelSmoothTest, RampKeptInsideTheFileAndEndsTruncated) {
  struct Case {
    const char* what;
    int type, window;
    std::vector<double> out;
  };
  const std::vector<Case> cases = {
      {"boxcar 5", FILTER_BOXCAR, 5, {1, 1.5, 2, 3, 4, 5, 6, 7, 7.5, 8}},
      {"even window 4 uses 5 scans", FILTER_BOXCAR, 4, {1, 1.5, 2, 3, 4, 5, 6, 7, 7.5, 8}},
      {"triangle 5", FILTER_TRIANGLE, 5, {2.0 / 3, 1.25, 2, 3, 4, 5, 6, 7, 7.75, 25.0 / 3}},
      {"median 5", FILTER_MEDIAN, 5, {1, 1.5, 2, 3, 4, 5, 6, 7, 7.5, 8}},
      {"window 1 changes nothing", FILTER_COSINE, 1, Ramp(10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Filter(c.type, c.window);
    ExpectValues(Smooth(Ramp(10)), c.out);
    // The other columns stay as they were.
    ExpectValues(OutputColumn(2), {30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
  }
}

TEST_F(KernelSmoothTest, GaussianWithoutHalfWidthOrFarOffsetTakesTheNearestScan) {
  const std::vector<double> squares = {0, 1, 4, 9, 16, 25, 36};
  // Offset 2·dt: a two-scan advance inside the file; at the end the nearest scan left.
  const std::vector<double> advanced = {4, 9, 16, 25, 36, 36, 36};
  Filter(FILTER_GAUSSIAN, 5, 0.0, 1.0);
  ExpectValues(Smooth(squares), advanced);
  // An offset far outside the window would underflow every weight: the nearest still counts.
  Filter(FILTER_GAUSSIAN, 5, 1.0, 1e6);
  ExpectValues(Smooth(squares), advanced);
  // Half width 0 and the offset between two scans: both weigh 1.
  Filter(FILTER_GAUSSIAN, 5, 0.0, 0.25);
  ExpectValues(Smooth(squares), {0.5, 2.5, 6.5, 12.5, 20.5, 30.5, 36});
}

TEST_F(KernelSmoothTest, BadValuesAndScansMarkedBad) {
  Filter(FILTER_BOXCAR, 3);
  // A bad centre stays bad; its neighbours average without it.
  ExpectValues(Smooth({0, 1, 2, 3, B, 5, 6}), {0.5, 1, 2, 2.5, B, 5.5, 5.5});

  // Scan 3 is marked bad and holds 30.
  const std::vector<double> in = {0, 1, 2, 30, 4, 5};
  const std::vector<double> flags = {0, 0, 0, B, 0, 0};
  data.ExcludeMarkedBad = 1;
  ExpectValues(Smooth(in, flags), {0.5, 1, 1.5, 30, 4.5, 4.5});
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# kernelsmooth_excl_bad_scans = yes\r\n"), std::string::npos);
  data.ExcludeMarkedBad = 0;
  ExpectValues(Smooth(in, flags), {0.5, 1, 11, 12, 13, 4.5});
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# kernelsmooth_excl_bad_scans = no\r\n"), std::string::npos);

  // The median of an even count of usable values is the mean of the middle two.
  data.ExcludeMarkedBad = 1;
  Filter(FILTER_MEDIAN, 3);
  ExpectValues(Smooth({0, 10, B, 4, 8}), {5, 5, B, 6, 6});
}

TEST_F(KernelSmoothTest, BinaryRowsAndHeaderLines) {
  Filter(FILTER_GAUSSIAN, 4, 0.5, 0.25);
  data.FilterParams[1].FilterType = FILTER_MEDIAN;
  data.FilterParams[1].WindowSize = 7;
  WriteInput(Cast(Ramp(6), {}, true));
  ASSERT_EQ(Run(), 1);
  CnvHeader header;
  const auto rows = OutputRows(&header);
  EXPECT_TRUE(header.binary);
  ASSERT_EQ(rows.size(), 6u);
  // A ramp stays a ramp under the median, also at the truncated ends.
  ExpectValues(OutputColumn(2), {31.5, 32, 32.5, 32.5, 33, 33.5});
  const std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# kernelsmooth_in = " + data.InputPath + "\r\n# kernelsmooth_excl_bad_scans = yes\r\n"
                      "# kernelsmooth_filter = t090C, gaussian, 5 scans, half width = 0.5 s, offset = 0.25 s\r\n"
                      "# kernelsmooth_filter = c0S/m, median, 7 scans\r\n# file_type = binary\r\n"),
            std::string::npos)
      << text.substr(0, text.find("*END*"));
}

TEST_F(KernelSmoothTest, RefusedRecordsAndFilesLeaveNoOutput) {
  struct Case {
    const char* what;
    std::function<void(SKernelSmoothData&)> change;
    std::string interval;
    std::string error;  // <in> stands for the input path
  };
  const std::string setting = "Error, the filter setting of Temperature [ITS-90, deg C] ";
  const std::vector<Case> cases = {
      {"type 6", [](SKernelSmoothData& d) { d.FilterParams[0].FilterType = 6; }, "seconds: 0.5",
       setting + "(type 6, window 5 scans, half width 1 s, offset 0 s) cannot be used"},
      {"window 0", [](SKernelSmoothData& d) { d.FilterParams[0].WindowSize = 0; }, "seconds: 0.5",
       setting + "(type 1, window 0 scans, half width 1 s, offset 0 s) cannot be used"},
      {"window 513", [](SKernelSmoothData& d) { d.FilterParams[0].WindowSize = 513; }, "seconds: 0.5",
       setting + "(type 1, window 513 scans, half width 1 s, offset 0 s) cannot be used"},
      {"negative half width", [](SKernelSmoothData& d) { d.FilterParams[0].HalfWidth = -1; }, "seconds: 0.5",
       setting + "(type 1, window 5 scans, half width -1 s, offset 0 s) cannot be used"},
      {"offset not a number", [](SKernelSmoothData& d) { d.FilterParams[0].Offset = NAN; }, "seconds: 0.5",
       setting + "(type 1, window 5 scans, half width 1 s, offset nan s) cannot be used"},
      {"settings short", [](SKernelSmoothData& d) { d.FilterParams.pop_back(); }, "seconds: 0.5",
       "Error, the data setup holds 1 filter settings for 2 variables"},
      {"gaussian in decibars", [](SKernelSmoothData& d) { d.FilterParams[0].FilterType = FILTER_GAUSSIAN; },
       "decibars: 1", "Error, sample interval must be seconds.  Interval is decibars"},
      {"gaussian interval 0", [](SKernelSmoothData& d) { d.FilterParams[0].FilterType = FILTER_GAUSSIAN; },
       "seconds: 0", "Error, sample interval must be greater than 0 in <in>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Filter(FILTER_BOXCAR, 5);
    c.change(data);
    CnvContent content = Cast(Ramp(3));
    content.interval = c.interval;
    WriteInput(content);
    page.errors.clear();
    ExpectRefused(Run(), c.error);
  }
  // Without a Gaussian the interval is not needed.
  Filter(FILTER_BOXCAR, 3);
  CnvContent content = Cast(Ramp(3));
  content.interval = "decibars: 1";
  WriteInput(content);
  EXPECT_EQ(Run(), 1);
}

}  // namespace
}  // namespace castflow::test
