// The loop editing engine: small casts with the scans each setting must mark, header
// lines, refused records and files, binary input, output onto the input.
#include <functional>
#include <set>

#include "engines/HeaveCutCore/heave_cut.h"
#include "tests/support/engine_harness.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

constexpr double B = kBad;

class HeaveCutTest : public EngineTest<SHeaveCutData> {
 protected:
  int Run() { return DoHeaveCut(&data); }

  // prDM, t090C, flag at 0.5 s; `bad` scans flagged bad in the input.
  static CnvContent Cast(const std::vector<double>& pressures, const std::set<int>& bad = {}) {
    CnvContent c;
    c.columns = PressureTemperatureFlag();
    for (std::size_t k = 0; k < pressures.size(); ++k)
      c.rows.push_back({pressures[k], 10.0, bad.count(static_cast<int>(k)) ? B : 0.0});
    return c;
  }

  std::set<int> MarkedScans() {
    std::set<int> marked;
    auto flags = OutputColumn(2);
    for (std::size_t k = 0; k < flags.size(); ++k)
      if (IsBadValue(flags[k])) marked.insert(static_cast<int>(k));
    return marked;
  }
};

TEST_F(HeaveCutTest, CastsAndTheScansTheyMark) {
  struct Case {
    const char* what;
    std::vector<double> pressures;
    std::set<int> bad_in;
    std::function<void(SHeaveCutData&)> setup;
    std::set<int> marked;
  };
  auto noSoak = [](SHeaveCutData& d) { d.RemoveSurfaceSoak = 0; };
  const std::vector<Case> cases = {
      {"steady descent", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, noSoak, {}},
      {"a stop", {1, 2, 3, 4, 4, 4, 5, 6, 7}, {}, noSoak, {4, 5}},
      // Slow at the turn, then marked until the old maximum (5) is passed.
      {"a loop", {1, 2, 3, 4, 5, 4, 3, 4, 5, 6, 7, 8}, {}, noSoak, {4, 5, 6, 7, 8}},
      {"upcast bottle stops", {2, 4, 6, 8, 10, 8, 6, 6, 6, 4, 2}, {}, noSoak, {4, 7, 8}},
      {"soak from the surface", {0, 0, 6, 7, 6, 5.5, 6, 3, 2, 4, 8, 12, 16, 20, 24, 28, 32}, {},
       [](SHeaveCutData& d) { d.UseDeckPressure = 0; }, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"soak without deck offset", {3, 3, 7, 4, 9, 8.5, 9, 8, 12, 16, 20, 24, 28}, {},
       [](SHeaveCutData& d) { d.UseDeckPressure = 0; }, {0, 1, 2, 5, 6, 7}},
      {"soak with deck offset 3", {3, 3, 7, 4, 9, 8.5, 9, 8, 12, 16, 20, 24, 28}, {}, [](SHeaveCutData&) {},
       {0, 1, 2, 3, 4, 5, 6}},
      {"fixed minimum velocity", {0, 1, 2, 3, 4, 5, 5.2, 5.4, 6, 7, 8, 9, 10}, {}, noSoak, {}},
      {"percent of mean speed", {0, 1, 2, 3, 4, 5, 5.2, 5.4, 6, 7, 8, 9, 10}, {},
       [](SHeaveCutData& d) {
         d.RemoveSurfaceSoak = 0;
         d.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
         d.PercentMeanSpeed = 50;
         d.TimeWindowSize = 2;
       },
       {6}},
      // Scans marked bad (at 50 dbar) inside the mean-speed window are left out of it,
      // also at its ends and across the turn.
      {"percent of mean speed, bad scans in the window",
       {0, 1, 50, 3, 4, 4.4, 4.8, 50, 7, 8, 9, 8, 50, 6, 5.7, 5.4, 4, 3, 50, 1}, {2, 7, 12, 18},
       [](SHeaveCutData& d) {
         d.RemoveSurfaceSoak = 0;
         d.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
         d.PercentMeanSpeed = 50;
         d.TimeWindowSize = 3;
       },
       {2, 5, 6, 7, 10, 12, 13, 14, 18, 19}},
      {"marked bad excluded", {1, 2, 3, 50, 5, 6}, {3}, noSoak, {3}},
      {"marked bad included", {1, 2, 3, 50, 5, 6}, {3},
       [](SHeaveCutData& d) {
         d.RemoveSurfaceSoak = 0;
         d.ExcludeMarkedBad = 0;
       },
       {3, 5}},
      {"bad pressure", {1, 2, B, 4, 5}, {}, noSoak, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data = SHeaveCutData();
    SetUp();
    c.setup(data);
    WriteInput(Cast(c.pressures, c.bad_in));
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    EXPECT_EQ(MarkedScans(), c.marked);
    // Every other value is left as it was.
    EXPECT_EQ(OutputColumn(1), std::vector<double>(c.pressures.size(), 10.0));
  }
}

TEST_F(HeaveCutTest, HeaderLinesAndBinaryRows) {
  CnvContent c = Cast({3, 3, 7, 4, 9, 8.5, 9, 8, 12, 16, 20, 24, 28});
  c.binary = true;
  WriteInput(c);
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(MarkedScans(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# heavecut_min_velocity = 0.25 m/s\r\n"
                      "# heavecut_surface_soak = yes, min = 5, max = 20, deck pressure = 3\r\n"
                      "# heavecut_excl_bad_scans = yes\r\n"
                      "# heavecut_marked = 7 "),
            std::string::npos);
  EXPECT_NE(text.find("# file_type = binary\r\n"), std::string::npos);

  data.RemoveSurfaceSoak = 0;
  data.ExcludeMarkedBad = 0;
  data.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
  ASSERT_EQ(Run(), 1);
  text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# heavecut_min_velocity = 20 % of mean speed, window 300 s\r\n"
                      "# heavecut_surface_soak = no\r\n"
                      "# heavecut_excl_bad_scans = no\r\n"),
            std::string::npos);
}

TEST_F(HeaveCutTest, RefusedRecordsAndFilesLeaveNoOutput) {
  struct Case {
    const char* what;
    std::vector<CnvColumn> columns;
    std::string interval;
    std::function<void(SHeaveCutData&)> change;
    std::string error;
  };
  auto none = [](SHeaveCutData&) {};
  const auto ptf = PressureTemperatureFlag();
  const std::vector<CnvColumn> no_flag = {ptf[0], ptf[1]};
  const std::vector<CnvColumn> no_pressure = {ptf[1], ptf[2]};
  const std::vector<Case> cases = {
      {"no flag column", no_flag, "seconds: 0.5", none, "Error, flag column is not included in the input file"},
      {"no pressure", no_pressure, "seconds: 0.5", none, "Error, pressure column is not included in the input file"},
      {"no interval", ptf, "", none, "Error, sample interval must be seconds and greater than 0"},
      {"interval in decibars", ptf, "decibars: 1", none, "Error, sample interval must be seconds and greater than 0"},
      {"interval 0", ptf, "seconds: 0", none, "Error, sample interval must be seconds and greater than 0"},
      {"negative velocity", ptf, "seconds: 0.5", [](SHeaveCutData& d) { d.MinCTD_Velocity = -1; },
       "Error, MinCTD_Velocity must be 0 or more"},
      {"time window 0", ptf, "seconds: 0.5",
       [](SHeaveCutData& d) {
         d.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
         d.TimeWindowSize = 0;
       },
       "Error, TimeWindowSize must be greater than 0"},
      {"percent 0", ptf, "seconds: 0.5",
       [](SHeaveCutData& d) {
         d.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
         d.PercentMeanSpeed = 0;
       },
       "Error, PercentMeanSpeed must be greater than 0"},
      {"soak min above max", ptf, "seconds: 0.5", [](SHeaveCutData& d) { d.SurfaceSoakDepthMin = 30; },
       "Error, SurfaceSoakDepthMin must be less than SurfaceSoakDepthMax"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data = SHeaveCutData();
    SetUp();
    page.errors.clear();
    c.change(data);
    CnvContent content;
    content.columns = c.columns;
    content.interval = c.interval;
    content.rows.assign(3, std::vector<double>(c.columns.size(), 1.0));
    std::filesystem::remove(data.OutputPath);
    WriteInput(content);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], c.error);
    EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
  }

  // No usable pressure at all.
  data = SHeaveCutData();
  SetUp();
  page.errors.clear();
  const auto input = WriteInput(Cast({B, B, B}));
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, no usable pressure in " + input.string());
}

// The first pass reads only pressure and flag; a damaged temperature is still found.
TEST_F(HeaveCutTest, DamagedRowFailsTheFile) {
  const auto input = WriteInput(Cast({1, 2, 3, 4, 5}));
  std::string text = ReadWholeFile(input);
  const std::size_t row3 = text.find("*END*\r\n") + 7 + 2 * (3 * 11 + 2);
  text.replace(row3 + 11, 11, "    x.xxxxx");
  std::filesystem::remove(input);
  home.WriteFile("in.cnv", text);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, damaged data row at scan 3 in " + input.string());
  EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
}

// A file cut short once the first pass has counted its scans: the second pass, holding
// its rows ahead or looking ahead through a second read, fails the file and writes nothing.
TEST_F(HeaveCutTest, InputCutShortBetweenThePassesFails) {
  std::vector<double> p;
  for (int k = 0; k < 400; ++k) p.push_back(k * 0.5);
  for (double window : {0.0, 100000.0}) {  // fixed minimum velocity; 200000 scans either side
    SCOPED_TRACE(window);
    data = SHeaveCutData();
    SetUp();
    page.errors.clear();
    page.params.clear();
    page.messages.clear();
    if (window > 0) {
      data.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
      data.TimeWindowSize = window;
    }
    const auto input = WriteInput(Cast(p));
    const auto length = std::filesystem::file_size(input);
    bool cut = false;
    page.on_message = [&](UINT m) {
      // The first pass's last progress step: every row read.
      if (m == WM_PROGRESS_POS && !cut && page.params.back().first == 50) {
        cut = true;
        std::filesystem::resize_file(input, length - 10 * (3 * 11 + 2));
      }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(cut);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], "Error, the input changed while it was read: " + input.string());
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
    page.on_message = nullptr;
  }
}

TEST_F(HeaveCutTest, OutputOntoInputProgressAndStop) {
  std::vector<double> p;
  for (int k = 0; k < 400; ++k) p.push_back(k * 0.5);
  const auto input = WriteInput(Cast(p));
  const std::string before = ReadWholeFile(input);
  data.OutputPath = input.string();
  int stopAt = 0;
  page.on_message = [&](UINT m) {
    if (m == WM_PROGRESS_POS && ++stopAt == 60) stop = 1;
  };
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadWholeFile(input), before);
  page.on_message = nullptr;
  stop = 0;
  page.params.clear();
  page.messages.clear();
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(OutputRows(nullptr, input.string()).size(), 400u);
  // Progress: the first pass to 50, the second to 100.
  int last = -1;
  for (std::size_t i = 0; i < page.messages.size(); ++i)
    if (page.messages[i] == WM_PROGRESS_POS) {
      EXPECT_GT(static_cast<int>(page.params[i].first), last);
      last = static_cast<int>(page.params[i].first);
    }
  EXPECT_EQ(last, 100);
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
}

// A generated cast with a surface soak, upcast bottle stops and a clear flag column: the
// soak and the stops are marked, the steady parts of both legs are not.
TEST_F(HeaveCutTest, GeneratedCastWithSoakAndBottleStops) {
  sample::CastOptions options;
  options.max_pressure = 60.0;
  options.heave = 0.0;
  options.soak_seconds = 60.0;
  options.bottle_stops = 2;
  options.clear_flags = true;
  const auto input = home.root() / "cast.cnv";
  std::string error;
  ASSERT_TRUE(sample::WriteSampleCast(input.string(), options, &error)) << error;
  data.InputPath = input.string();
  ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
  auto rows = OutputRows();
  const double rate = options.scan_rate;
  const std::size_t soakEnd = static_cast<std::size_t>(60.0 * rate);
  ASSERT_GT(rows.size(), soakEnd + 100);
  auto marked = [&](std::size_t k) { return IsBadValue(rows[k][7]); };
  // The soak, held at 10 dbar, is marked; so is the end of the return from it.
  for (std::size_t k = 0; k < soakEnd; k += 24) EXPECT_TRUE(marked(k)) << k;
  // The steady descent from 20 to 40 dbar is not.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const double p = rows[k][2];
    if (k > soakEnd && p > 20 && p < 40 && rows[k][1] < 60 + 59 / options.descent_rate) { EXPECT_FALSE(marked(k)) << k; }
  }
  // The two stops on the way up (at 40.33 and 20.67 dbar) are marked in their middles.
  const double upStart = 60 + 59 / options.descent_rate;
  const double stop1 = upStart + (60 - 40.3333) / options.ascent_rate + 15;
  const double stop2 = stop1 + 15 + (40.3333 - 20.6667) / options.ascent_rate + 15;
  for (double t : {stop1, stop2}) EXPECT_TRUE(marked(static_cast<std::size_t>(t * rate))) << t;
  // Between them the instrument rises steadily and is kept.
  EXPECT_FALSE(marked(static_cast<std::size_t>((stop1 + 15 + 10) * rate)));
}

// Windows of up to 65535 scans ahead have their rows held; longer ones look ahead through
// a second read of the file. A window longer than the cast either way covers all of it,
// so both give the same rows.
TEST_F(HeaveCutTest, HeldRowsAndSecondReadGiveTheSameMarks) {
  sample::CastOptions options;
  options.max_pressure = 60.0;
  options.soak_seconds = 30.0;
  options.bottle_stops = 1;
  const auto input = home.root() / "cast.cnv";
  std::string error;
  ASSERT_TRUE(sample::WriteSampleCast(input.string(), options, &error)) << error;
  std::vector<std::vector<std::vector<double>>> outputs;
  for (double window : {5000.0, 6000.0}) {  // 60000 and 72000 scans either side at 24 Hz
    SCOPED_TRACE(window);
    data = SHeaveCutData();
    SetUp();
    data.InputPath = input.string();
    data.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
    data.TimeWindowSize = window;
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    outputs.push_back(OutputRows());
  }
  ASSERT_EQ(outputs[0].size(), outputs[1].size());
  std::size_t marked = 0;
  for (std::size_t k = 0; k < outputs[0].size(); ++k) {
    ASSERT_EQ(outputs[0][k], outputs[1][k]) << k;
    if (IsBadValue(outputs[0][k][7])) ++marked;
  }
  EXPECT_GT(marked, 0u);
  EXPECT_LT(marked, outputs[0].size());
}

}  // namespace
}  // namespace castflow::test
