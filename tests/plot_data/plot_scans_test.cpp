// The plot reader's scan pass: ASCII and binary rows, damaged rows, partial reads, hidden
// scans, derived columns, progress and stop, and buffers kept by a chart.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "framework/cnv/cnv_format.h"
#include "platform/equation/plot_seawater.h"
#include "plot/data/plot_data_file.h"
#include "plot/data/plot_messages.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tests/support_plot/plot_cnv_writer.h"

namespace castflow::test {
namespace {

// The tests write files with known rows, read them through CPlotDataFile and compare points,
// ranges, damage counts and messages. The order of calls is Open and ReadHeader (both in Load),
// AllocateBuffer for the columns wanted, then ReadScans, with SetScanOptions and SetProgressTarget
// set before the read they affect. The four scan options are the scans to process (0 for all), the
// scans to skip at the start, the step between points, and whether scans flagged bad are plotted.
// A point that cannot be used keeps its place and holds this value, so the indexes of different
// columns stay in step.
constexpr float kBadF = -9.990e-29f;

// Opens and reads the header of `path`; fails the test otherwise.
void Load(CPlotDataFile& file, const std::filesystem::path& path) {
  // ASSERT macros return from the function they stand in and need it to return void, so the file
  // object comes in by reference instead of being returned.
  ASSERT_TRUE(file.Open(path.string(), false));
  ASSERT_TRUE(file.ReadHeader());
}

std::vector<float> Floats(const CPlotDataFile& file, int column) {
  const float* data = file.GetFloatBuffer(column);
  // A null buffer gives an empty vector, so a comparison fails cleanly instead of reading through
  // null.
  return data ? std::vector<float>(data, data + file.GetPointCount()) : std::vector<float>();
}

// Ten scans of pressure, temperature, conductivity, time and flag; scans 3 and 7 flagged bad.
PlotCnvContent TenScans(bool binary) {
  PlotCnvContent content;
  content.columns = {{"prDM", "Pressure"}, {"t068C", "Temperature"}, {"c0S/m", "Conductivity"},
                     {"timeY", "Time, System [seconds]"}, {"flag", "0.000e+00"}};
  for (int i = 0; i < 10; ++i) {
    const bool bad = i == 3 || i == 7;
    // The steps 0.25, 0.5 and 0.125 are exact in binary, so tests can compare floats for equality:
    // scan 4 has pressure 2.0. The flag column holds the bad value in scans 3 and 7, which is what
    // marks them.
    content.rows.push_back({1.0 + 0.25 * i, 20.0 - 0.5 * i, 4.0 + 0.125 * i, 1700000000.0 + i, bad ? -9.990e-29 : 0.0});
  }
  content.binary = binary;
  return content;
}

TEST(PlotScansTest, AsciiAndBinaryFilesGiveTheSamePoints) {
  TempHome home;
  std::vector<std::vector<float>> pressures;
  std::vector<std::vector<double>> times;
  for (bool binary : {false, true}) {
    const auto path = home.root() / (binary ? "b.cnv" : "a.cnv");
    WritePlotCnv(path, TenScans(binary));
    CPlotDataFile file;
    Load(file, path);
    // The last option is 1 so that the flagged scans 3 and 7 take part in the comparison with
    // their real values.
    file.SetScanOptions({0, 0, 0, 1});
    file.AllocateBuffer(0, true);
    // Time needs doubles: near 1.7e9 neighbouring floats are 128 apart, so seconds would be lost.
    file.AllocateBuffer(3, false);
    ASSERT_TRUE(file.ReadScans());
    EXPECT_EQ(file.GetPointCount(), 10);
    EXPECT_FALSE(file.IsPartialRead());
    pressures.push_back(Floats(file, 0));
    const double* t = file.GetDoubleBuffer(3);
    // The pointer is used right below, so a missing buffer has to end the test here.
    ASSERT_NE(t, nullptr);
    times.emplace_back(t, t + 10);
  }
  EXPECT_EQ(pressures[0], pressures[1]);
  EXPECT_EQ(times[0], times[1]);
  EXPECT_EQ(times[1][9], 1700000009.0);  // an int32 in binary rows, exact
  EXPECT_FLOAT_EQ(pressures[0][4], 2.0f);
}

// Rewrites data row `row` of an ASCII file with `text`.
void ReplaceRow(const std::filesystem::path& path, int row, const std::string& text) {
  std::string content = ReadWholeFile(path);
  // "*END*\r\n" is 7 characters long, which puts `at` on the first character of row 0.
  std::size_t at = content.find("*END*\r\n") + 7;
  // Each step moves just past one line end, so `row` counts from 0.
  for (int r = 0; r < row; ++r) at = content.find("\r\n", at) + 2;
  const std::size_t end = content.find("\r\n", at);
  // Only the text between the line ends is replaced, so the line end and the rows after it are
  // untouched whatever the length of `text`.
  content.replace(at, end - at, text);
  // Binary mode keeps "\r\n" as it is on every platform.
  std::ofstream(path, std::ios::binary) << content;
}

TEST(PlotScansTest, FullWidthFieldsAndDamagedRowsReadWithoutShifting) {
  TempHome home;
  PlotCnvContent content;
  content.columns = {{"prDM", "Pressure"}, {"mod", "Modulo"}, {"t068C", "Temperature"}};
  // The text -543210.123 is 11 characters long and fills its field, leaving no blank in front of
  // it.
  content.rows = {{-543210.123, 123, 1.0}, {2.0, 7, 2.0}, {3.0, 8, 3.0}, {4.0, 9, 4.0}, {5.0, 10, 5.0}};
  const auto path = home.root() / "wide.cnv";
  WritePlotCnv(path, content);
  ReplaceRow(path, 1, "      2.000  garbage      2.0000");     // one field damaged, same width
  ReplaceRow(path, 2, "3.0 8");                                // too few values
  ReplaceRow(path, 3, "4.0 9 4.0");                            // blank-separated values
  CPlotDataFile file;
  Load(file, path);
  file.SetScanOptions({0, 0, 0, 1});
  for (int c = 0; c < 3; ++c) file.AllocateBuffer(c, true);
  ASSERT_TRUE(file.ReadScans());
  ASSERT_EQ(file.GetPointCount(), 5);
  const auto p = Floats(file, 0), m = Floats(file, 1), t = Floats(file, 2);
  // The value is not exact in float, so the expected number is rounded the same way.
  EXPECT_EQ(p[0], static_cast<float>(-543210.123));
  EXPECT_EQ(m[0], 123.0f);  // the whole field, not its last two characters
  EXPECT_EQ(p[1], 2.0f);
  // Only the unreadable field turns bad; its neighbours in the row keep their values.
  EXPECT_EQ(m[1], kBadF);
  EXPECT_EQ(t[1], 2.0f);
  // With too few values there is no telling which column each belongs to, so the whole row is bad.
  EXPECT_EQ(p[2], kBadF);
  EXPECT_EQ(t[2], kBadF);
  // A row separated by blanks has its three values and is read in full, although it does not have
  // the fixed widths.
  EXPECT_EQ(p[3], 4.0f);
  EXPECT_EQ(t[3], 4.0f);
  EXPECT_EQ(p[4], 5.0f);  // the rows after damage are where they belong
  EXPECT_EQ(m[4], 10.0f);
  // Rows 1 and 2 count as damaged; the blank-separated row 3 does not.
  EXPECT_EQ(file.GetDamagedRowCount(), 2);
}

// Rows the reader passes over as damaged are counted and told to the page, which shows
// the notice on its status line and on standard error; the good rows are still plotted.
TEST(PlotScansTest, DamagedRowsAreCountedAndTold) {
  struct NoticePage : PlotProgressRecorder {
    std::vector<std::string> notices;
    LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
      // For this message wParam carries a pointer to the text, so the text is copied while the
      // message is being handled.
      if (message == WM_PROCESS_NOTICE) notices.emplace_back(reinterpret_cast<const char*>(wParam));
      // Passing the message on keeps the recorder's own record complete.
      return PlotProgressRecorder::HandleSentMessage(message, wParam, lParam);
    }
  };
  struct Case {
    const char* what;
    bool binary;
    std::function<void(std::string&)> damage;  // applied to the whole file text
    int points;
    long long damaged;
    const char* notice;  // after "scans.cnv: "
  };
  auto dataStart = [](const std::string& text) { return text.find("*END*\r\n") + 7; };
  // Damage inside a row keeps the row's point, so two damaged rows still leave 10 points. A last
  // row that is too long or cut short gives no point, which leaves 9. The notice uses the singular
  // for one row.
  const Case cases[] = {
      {"sound", false, [](std::string&) {}, 10, 0, ""},
      {"NULs in the first rows", false,
       [&](std::string& t) {
         // A row is 57 characters here, five fields of 11 and the line end. Offset 3 is therefore
         // in row 0's pressure, and 57 + 20 in row 1's temperature, for which no buffer is
         // allocated.
         const std::size_t at = dataStart(t);
         t[at + 3] = '\0';           // row 0: a NUL inside a field
         t[at + 57 + 20] = '\0';     // row 1: a NUL in a field the read does not use
       },
       10, 2, "2 rows passed over as damaged"},
      {"a last row longer than any row", false,
       [](std::string& t) { t.insert(t.size() - 2, std::string(castflow::kMaxRowLength + 1, '7')); }, 9, 1,
       "1 row passed over as damaged; the read ended at a row too long to be data"},
      {"a binary record cut short", true, [](std::string& t) { t.resize(t.size() - 7); }, 9, 1,
       "1 row passed over as damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempHome home;
    const auto path = home.root() / "scans.cnv";
    WritePlotCnv(path, TenScans(c.binary));
    std::string text = ReadWholeFile(path);
    c.damage(text);
    // The damage goes into the finished file, so the header still describes ten sound rows.
    std::ofstream(path, std::ios::binary) << text;
    CPlotDataFile file;
    Load(file, path);
    file.AllocateBuffer(0, true);
    NoticePage page;
    std::atomic<int> stop{0};
    file.SetProgressTarget(&page, &stop);
    ASSERT_TRUE(file.ReadScans());
    EXPECT_EQ(file.GetPointCount(), c.points);
    EXPECT_EQ(file.GetDamagedRowCount(), c.damaged);
    // A read without damage must send no notice at all, not one with a count of 0.
    if (c.damaged == 0) {
      EXPECT_TRUE(page.notices.empty());
      continue;
    }
    ASSERT_EQ(page.notices.size(), 1u);
    EXPECT_EQ(page.notices[0], std::string("scans.cnv: ") + c.notice);
    // Scan 2 follows the two rows damaged by NULs, and its pressure is 1 + 0.25 * 2 = 1.5.
    EXPECT_EQ(Floats(file, 0)[2], 1.5f) << "the rows around the damage are plotted";
  }
}

// A value text that is not a finite number is a bad point, read as the bad value's own
// text is: in a fixed-width row and in a blank-separated one, left out of the column's
// range and of the derived salinity.
TEST(PlotScansTest, NonFiniteTextsAreBadPoints) {
  TempHome home;
  struct Points {
    std::vector<float> pressure, salinity;
    double low = 0.0, high = 0.0;
  };
  // The ten scans with the pressure of scan 4 (fixed width) and of scan 6 (values
  // separated by blanks) given as `text`.
  auto read = [&](const std::string& text) {
    const auto path = home.root() / "scans.cnv";
    WritePlotCnv(path, TenScans(false));
    // The other values are those TenScans gives scan 6: 20 - 0.5 * 6 = 17.0 and 4 + 0.125 * 6 =
    // 4.75. Only the pressure differs.
    ReplaceRow(path, 6, text + " 17.0 4.75 1700000006 0");
    std::string content = ReadWholeFile(path);
    std::size_t at = content.find("*END*\r\n") + 7;
    for (int r = 0; r < 4; ++r) at = content.find("\r\n", at) + 2;
    // The text is padded on the left to the field's 11 characters, so the row keeps its width and
    // is read by position. A text longer than 11 would make the unsigned subtraction wrap.
    content.replace(at, 11, std::string(11 - text.size(), ' ') + text);
    std::ofstream(path, std::ios::binary) << content;
    CPlotDataFile file;
    Load(file, path);
    const int salinity = file.GetDerivedSalinityColumn(0);
    file.AllocateBuffer(0, true);
    file.AllocateBuffer(salinity, true);
    // The flagged scans are plotted, so bad points come from the texts under test and not from the
    // flags of scans 3 and 7.
    file.SetScanOptions({0, 0, 0, 1});
    // The lambda returns a value, so an ASSERT, which returns without one, cannot be used here.
    EXPECT_TRUE(file.ReadScans());
    return Points{Floats(file, 0), Floats(file, salinity), file.GetRangeMin(0), file.GetRangeMax(0)};
  };
  // The bad value's own text sets the standard; the non-finite texts must give the same points and
  // the same range.
  const Points bad = read("-9.990e-29");
  ASSERT_EQ(bad.pressure.size(), 10u);
  EXPECT_EQ(bad.pressure[4], kBadF);
  EXPECT_EQ(bad.pressure[6], kBadF);
  // Salinity is derived from pressure, so a bad pressure makes it bad in the same scan, while scan
  // 5 next to it is unaffected.
  EXPECT_EQ(bad.salinity[4], kBadF);
  EXPECT_NE(bad.salinity[5], kBadF);
  // The highest pressure is that of scan 9, 3.25. An infinity let into the range would show up
  // here and in the comparisons below.
  EXPECT_EQ(bad.high, 1.0 + 0.25 * 9);
  for (const char* text : {"inf", "-inf", "nan", "infinity", "NaN"}) {
    SCOPED_TRACE(text);
    const Points got = read(text);
    EXPECT_EQ(got.pressure, bad.pressure);
    EXPECT_EQ(got.salinity, bad.salinity);
    EXPECT_EQ(got.low, bad.low);
    EXPECT_EQ(got.high, bad.high);
  }
}

TEST(PlotScansTest, PartialReadsPickScansAndMeasureTheirRanges) {
  TempHome home;
  PlotCnvContent content;
  content.columns = {{"t068C", "Temperature"}};
  for (int i = 0; i < 20; ++i) content.rows.push_back({100.0 - i});
  const auto path = home.root() / "twenty.cnv";
  WritePlotCnv(path, content);
  CPlotDataFile file;
  Load(file, path);
  ASSERT_EQ(file.GetColumnCount(), 5);  // temperature, scan count, seconds, minutes, hours
  // Skip 2 scans, then read 9 scans keeping every third.
  file.SetScanOptions({9, 2, 3, 0});
  // Columns 0 and 1 get float buffers and column 2 a double one, so the read fills both kinds at
  // once.
  for (int c = 0; c < 3; ++c) file.AllocateBuffer(c, c != 2);
  file.AllocateBuffer(4, false);
  ASSERT_TRUE(file.ReadScans());
  EXPECT_TRUE(file.IsPartialRead());
  // Counted from 0, scans 2 to 10 are the nine processed, and every third of them is 2, 5 and 8:
  // 100 - 2 = 98, then 95 and 92. The scan count starts at 1 and so gives 3, 6 and 9.
  EXPECT_EQ(Floats(file, 0), (std::vector<float>{98, 95, 92}));
  EXPECT_EQ(Floats(file, 1), (std::vector<float>{3, 6, 9}));
  const double* seconds = file.GetDoubleBuffer(2);
  // Elapsed time follows the scan's place in the file, not the point's index: point 2 is scan 8,
  // at 4 seconds.
  EXPECT_DOUBLE_EQ(seconds[2], 8 * 0.5);
  EXPECT_DOUBLE_EQ(file.GetDoubleBuffer(4)[1], 5 * 0.5 / 3600);
  EXPECT_DOUBLE_EQ(file.GetRangeMin(0), 92.0);
  EXPECT_DOUBLE_EQ(file.GetRangeMax(0), 98.0);
  EXPECT_DOUBLE_EQ(file.GetRangeMin(1), 3.0);
  EXPECT_DOUBLE_EQ(file.GetRangeMax(1), 9.0);
  // The range covers only the points read, while the span still describes the whole file.
  EXPECT_DOUBLE_EQ(file.GetSpanMax(0), 100.0);

  // ScansToProcess 0 reads to the end: not partial, ranges are the spans.
  file.SetScanOptions({0, 0, 0, 0});
  // The buffers from the first read serve again and now hold 20 points instead of 3.
  ASSERT_TRUE(file.ReadScans());
  EXPECT_EQ(file.GetPointCount(), 20);
  EXPECT_FALSE(file.IsPartialRead());
  EXPECT_DOUBLE_EQ(file.GetRangeMin(0), 81.0);
}

TEST(PlotScansTest, SkipsBeyondTheFileAreRefused) {
  TempHome home;
  PlotCnvContent content;
  content.columns = {{"t068C", "Temperature"}};
  content.rows = {{1}, {2}, {3}, {4}};
  WritePlotCnv(home.root() / "four.cnv", content);
  CPlotDataFile file;
  Load(file, home.root() / "four.cnv");
  file.AllocateBuffer(0, true);
  MessageBoxScript boxes;
  boxes.Expect("Process Error", "'Scans to skip at start' is greater than the number of scans in four.cnv.");
  // Skipping 4 of 4 scans leaves nothing to read, so a skip equal to the scan count is refused as
  // well.
  file.SetScanOptions({0, 4, 0, 0});
  EXPECT_FALSE(file.ReadScans());
  boxes.Expect("Process Error",
               "'Scans to skip between points' is greater than the number of scans to process in four.cnv.");
  // The step of 3 is measured against the 2 scans to process, not against the 4 in the file.
  file.SetScanOptions({2, 1, 3, 0});
  EXPECT_FALSE(file.ReadScans());
}

TEST(PlotScansTest, ScansMarkedBadAreHiddenEverywhereUnlessPlotted) {
  TempHome home;
  const auto path = home.root() / "flags.cnv";
  WritePlotCnv(path, TenScans(false));
  CPlotDataFile file;
  Load(file, path);
  const int scanColumn = 5, salinity = file.GetDerivedSalinityColumn(0);
  // The scan count follows the five columns of the file. The assertion guards that index, since
  // the checks below rely on it.
  ASSERT_EQ(file.GetColumn(scanColumn)->GetCalcID(), 72);
  file.AllocateBuffer(0, true);
  file.AllocateBuffer(scanColumn, true);
  file.AllocateBuffer(salinity, true);
  file.SetScanOptions({0, 0, 0, 0});
  ASSERT_TRUE(file.ReadScans());
  EXPECT_FALSE(file.HasBuffer(4));  // the flag's buffer was only for the read
  for (int column : {0, scanColumn, salinity}) {
    // Hidden scans keep their place and hold the bad value, even in the scan count and the derived
    // salinity, which are not read from the file.
    const auto values = Floats(file, column);
    EXPECT_EQ(values[3], kBadF) << column;
    EXPECT_EQ(values[7], kBadF) << column;
    EXPECT_NE(values[4], kBadF) << column;
  }
  file.SetScanOptions({0, 0, 0, 1});
  ASSERT_TRUE(file.ReadScans());
  // With the last option at 1 the real values return: 1 + 0.25 * 3 = 1.75, and scan 7 has scan
  // count 8.
  EXPECT_EQ(Floats(file, 0)[3], 1.75f);
  EXPECT_EQ(Floats(file, scanColumn)[7], 8.0f);
}

TEST(PlotScansTest, DerivedSalinityAndSigmaThetaFollowTheSeawaterEquations) {
  TempHome home;
  PlotCnvContent content;
  // The PSS-78 check value: R 1.888091 at 40 deg C (IPTS-68) and 10000 dbar is S 40.
  const double c = 1.888091 * 4.2914;
  content.columns = {{"prDM", "Pressure"}, {"t068C", "Temperature"}, {"c0S/m", "Conductivity"},
                     {"t090C", "Temperature ITS-90"}, {"c1mS/cm", "Conductivity 2"}, {"t168C", "Temperature 2"}};
  content.columns[3] = {"t190C", "Temperature 2, ITS-90"};
  content.columns[5] = {"flag", "0.000e+00"};
  // The second sensor pair describes the same water in other units: 1.00024 converts between the
  // temperature scales, and 1 S/m is 10 mS/cm. The second scan has a bad pressure, the third is
  // ordinary water.
  content.rows = {{10000.0, 40.0, c, 40.0 / 1.00024, c * 10, 0.0}, {-9.990e-29, 40.0, c, 40.0 / 1.00024, c * 10, 0.0},
                  {0.0, 10.0, 3.5, 10.0, 35.0, 0.0}};
  const auto path = home.root() / "ts.cnv";
  WritePlotCnv(path, content);
  CPlotDataFile file;
  Load(file, path);
  const int s0 = file.GetDerivedSalinityColumn(0), d0 = file.GetDerivedDensityColumn(0);
  const int s1 = file.GetDerivedSalinityColumn(1);
  ASSERT_GE(s0, 0);
  ASSERT_GE(s1, 0);
  file.AllocateBuffer(s0, false);
  file.AllocateBuffer(d0, false);
  file.AllocateBuffer(s1, false);
  PlotProgressRecorder page;
  // A null stop flag is accepted: the read reports to the page but cannot be stopped.
  file.SetProgressTarget(&page, nullptr);
  file.SetScanOptions({0, 0, 0, 0});
  ASSERT_TRUE(file.ReadScans());
  const double* salinity = file.GetDoubleBuffer(s0);
  const double* sigma = file.GetDoubleBuffer(d0);
  EXPECT_NEAR(salinity[0], 40.0, 2e-4);
  // Sigma-theta uses the potential temperature brought to pressure 0 and then the density at
  // pressure 0, not the density at 10000 dbar.
  EXPECT_NEAR(sigma[0], CalcSigma(0.0, CalcPotentialTemp(salinity[0], 40.0, 10000.0, 0.0), salinity[0]), 1e-9);
  EXPECT_NEAR(file.GetDoubleBuffer(s1)[0], 40.0, 2e-4);  // ITS-90 and mS/cm converted
  EXPECT_EQ(salinity[1], static_cast<double>(kBadF));    // a bad input gives a bad value
  EXPECT_EQ(sigma[1], static_cast<double>(kBadF));
  // Ranges leave the bad value out, whichever scan it is in.
  EXPECT_DOUBLE_EQ(file.GetRangeMin(s0), std::min(salinity[0], salinity[2]));
  EXPECT_DOUBLE_EQ(file.GetSpanMax(s0), std::max(salinity[0], salinity[2]));
  // One message goes out for each derived column with a buffer, and its wParam is the column. The
  // density of pair 1 has no buffer and is not reported.
  EXPECT_EQ(page.Sent(WM_DERIVED_RANGE), (std::vector<WPARAM>{WPARAM(s0), WPARAM(d0), WPARAM(s1)}));
}

TEST(PlotScansTest, ProgressIsReportedAndAStopKeepsThePointsSoFar) {
  TempHome home;
  PlotCnvContent content;
  content.columns = {{"t068C", "Temperature"}};
  for (int i = 0; i < 1000; ++i) content.rows.push_back({static_cast<double>(i)});
  const auto path = home.root() / "long.cnv";
  WritePlotCnv(path, content);
  CPlotDataFile file;
  Load(file, path);
  file.AllocateBuffer(0, true);
  PlotProgressRecorder page;
  std::atomic<int> stop{0};
  file.SetProgressTarget(&page, &stop);
  ASSERT_TRUE(file.ReadScans());
  EXPECT_EQ(page.Sent(WM_PROGRESS_RANGE), (std::vector<WPARAM>{0}));
  const auto positions = page.Sent(WM_PROGRESS_POS);
  // 1000 scans give 101 position messages rather than one per scan, starting at 1 and ending at
  // 100.
  ASSERT_EQ(positions.size(), 101u);
  EXPECT_EQ(positions[0], 1u);
  EXPECT_EQ(positions.back(), 100u);

  // A stop during the read: the points read so far stay, and the read still succeeds.
  struct StoppingPage : PlotProgressRecorder {
    std::atomic<int>* stop = nullptr;
    LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
      // Sets the flag from inside the message handler, in the middle of the read.
      if (message == WM_PROGRESS_POS && wParam == 30) *stop = 1;
      return PlotProgressRecorder::HandleSentMessage(message, wParam, lParam);
    }
  } stopping;
  stopping.stop = &stop;
  stop = 0;
  file.SetProgressTarget(&stopping, &stop);
  ASSERT_TRUE(file.ReadScans());
  // The flag is set at position 30 of 100, yet 310 points are kept: the read goes on a little
  // before it notices the flag. The points up to that place are complete, the last being 309.
  EXPECT_EQ(file.GetPointCount(), 310);
  EXPECT_EQ(Floats(file, 0).back(), 309.0f);
}

TEST(PlotScansTest, ArraysHandedOutStayAsTheyWereWhileTheNextRunReads) {
  TempHome home;
  PlotCnvContent content;
  content.columns = {{"t068C", "Temperature"}};
  content.rows = {{1}, {2}, {3}, {4}};
  const auto path = home.root() / "shared.cnv";
  WritePlotCnv(path, content);
  CPlotDataFile file;
  Load(file, path);
  file.AllocateBuffer(0, true);
  ASSERT_TRUE(file.ReadScans());
  // This takes a share in the array, as a chart would, and holds it across the next read.
  const CPlotDataFile::FloatData kept = file.ShareFloatBuffer(0);
  file.SetScanOptions({0, 2, 0, 0});
  ASSERT_TRUE(file.ReadScans());
  // The second read must fill a new array; writing into the shared one would change what the
  // holder sees.
  EXPECT_EQ(*kept, (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(Floats(file, 0), (std::vector<float>{3, 4}));
  // Freeing drops only the file object's share, so the array lives on through `kept`.
  file.FreeAllBuffers();
  EXPECT_FALSE(file.HasBuffer(0));
  EXPECT_EQ(kept->size(), 4u);
}

TEST(PlotScansTest, DamagedCountsAskForNoMoreThanTheFileHolds) {
  TempHome home;
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ascii");
    PlotCnvContent content;
    content.columns = {{"prDM", "Pressure"}, {"t068C", "Temperature"}};
    content.rows = {{1, 5}, {2, 6}, {3, 7}};
    content.binary = binary;
    // The header claims two billion scans where three exist. A float buffer of that length would
    // take 8 GB, so the read has to go by what the file holds.
    content.nvalues = 2000000000;
    std::vector<std::string> lines = PlotCnvHeaderLines(content);
    // Span lines beyond the names are counted, not stored: the count check reports them.
    WritePlotCnv(home.root() / "big.cnv", content, lines);
    CPlotDataFile file;
    Load(file, home.root() / "big.cnv");
    file.AllocateBuffer(0, true);
    file.AllocateBuffer(1, false);
    ASSERT_TRUE(file.ReadScans());
    EXPECT_EQ(file.GetPointCount(), 3);
    EXPECT_EQ(Floats(file, 0), (std::vector<float>{1, 2, 3}));

    lines.insert(lines.begin() + 9, {"# span 2 = 0, 1", "# span 3 = 0, 1", "# span 4 = 0, 1"});
    // The header now has three names against five spans, so ReadHeader refuses it before a scan is
    // read.
    lines.insert(lines.begin() + 12, "# name 2 = t168C: Temperature 2");
    WritePlotCnv(home.root() / "spans.cnv", content, lines);
    CPlotDataFile spans;
    ASSERT_TRUE(spans.Open((home.root() / "spans.cnv").string(), false));
    MessageBoxScript boxes;
    boxes.Expect("Converted File Error",
                 "The number of 'name' entries does not equal the number of 'span' entries in spans.cnv.");
    EXPECT_FALSE(spans.ReadHeader());
  }
}

}  // namespace
}  // namespace castflow::test
