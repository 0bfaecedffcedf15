// Runs of the plotting module started from its sheet: whether a start reads the files
// again or only refreshes the plot window, and what a stopped or partial run leaves.
#include <filesystem>

#include "platform/quantity/calc_array.h"
#include "platform/window/engine_messages.h"
#include "plot/pages/axis_page.h"
#include "tests/chartview_module/chartview_fixture.h"

namespace castflow::test {
namespace {

constexpr int kDigiquartzPressureId = 65;  // prDM of the generated casts

// Axis k of `setup` takes the first file's first column of variable `calcId`.
void SetAxisVariable(CChartViewPsu& setup, const CPlotDataFile& file, int k, int calcId) {
  for (int c = 0; c < file.GetColumnCount(); ++c) {
    if (file.GetColumn(c)->GetCalcID() != calcId || file.IsDerivedColumn(c)) continue;
    std::unique_ptr<CCalc> calc;
    CopyCalcObject(calc, *file.GetColumn(c));
    setup.Axis[static_cast<std::size_t>(k)].SetCalc(std::move(calc));
    setup.Axis[static_cast<std::size_t>(k)].DupCnt = file.GetDuplicateNumber(c);
    setup.Axis[static_cast<std::size_t>(k)].Derived = 0;
    return;
  }
  ADD_FAILURE() << "no column of id " << calcId;
}

struct RestartCase {
  const char* what;
  std::function<void(CChartViewPsu&, const CPlotDataFile&)> change;
  bool windowOpen;      // the plot window of the first run is still open
  bool reads;           // the worker reads the files again
  bool workerStarts;    // a worker runs (and a new window opens at its end)
};

TEST_F(ChartViewTest, SecondStartReadsOnlyWhatTheNewSettingsNeed) {
  WriteCast("casts", "cast01.cnv", 1);
  WriteCast("casts", "cast02.cnv", 2);
  const std::vector<RestartCase> cases = {
      {"title colour only", [](CChartViewPsu& s, const CPlotDataFile&) { s.TitleColor = 0x0000FF; }, true, false,
       false},
      {"SkipAtStart changed", [](CChartViewPsu& s, const CPlotDataFile&) { s.SkipAtStart = 5; }, true, true, true},
      {"SkipAtStart changed, window closed", [](CChartViewPsu& s, const CPlotDataFile&) { s.SkipAtStart = 5; }, false,
       true, true},
      {"new axis variable",
       [](CChartViewPsu& s, const CPlotDataFile& f) { SetAxisVariable(s, f, 1, 70); }, true, true, true},
      {"loaded variables swapped",
       [](CChartViewPsu& s, const CPlotDataFile& f) {
         const int first = s.Axis[0].CalcID;
         const int second = s.Axis[1].CalcID;
         SetAxisVariable(s, f, 0, second);
         SetAxisVariable(s, f, 1, first);
       },
       true, false, false},
      {"axis 2 excluded", [](CChartViewPsu& s, const CPlotDataFile&) { s.Axis[2].IncludeAxis = 0; }, true, false, true},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSetup("casts", {"cast01.cnv", "cast02.cnv"}, [](CChartViewPsu& s) { s.Axis[2].IncludeAxis = 1; });
    window_ = PlotWindowCalls{};
    const int readsBefore = module_->m_ReadingRuns;
    RunSheet([&] {
      StartAndWait();
      ASSERT_EQ(window_.opened, 1);
      EXPECT_EQ(module_->m_ReadingRuns, readsBefore + 1);
      EXPECT_EQ(Psu().Axis[0].CalcID, kDigiquartzPressureId);
      c.change(Psu(), *File().GetPlotDataFile(0));
      if (!c.windowOpen) window_.open = false;
      StartAndWait();
      EXPECT_EQ(module_->m_ReadingRuns, readsBefore + (c.reads ? 2 : 1));
      EXPECT_EQ(window_.opened, c.workerStarts ? 2 : 1);
      EXPECT_EQ(window_.refreshed, c.workerStarts ? 0 : 1);
      EXPECT_EQ(window_.focused, c.workerStarts ? 0 : 1);
      EXPECT_EQ(File().GetDlgItemText(IDC_STATUS), "Processing complete");
      for (int i = 0; i < 2; ++i) EXPECT_TRUE(File().GetPlotDataFile(i)->HasBuffer(module_->m_AxisColumn[1])) << i;
      Sheet().PressButton(IDCANCEL);
    });
  }
}

// A run that did not complete leaves files unread; the next start with the same settings
// must read them, though the first file holds its data and the window of an earlier run is open.
TEST_F(ChartViewTest, StartAfterARunThatStoppedReadsAgain) {
  WriteCast("casts", "cast01.cnv", 1);
  const std::string second = WriteCast("casts", "cast02.cnv", 2);
  WriteSetup("casts", {"cast01.cnv", "cast02.cnv"});
  RunSheet([&] {
    StartAndWait();
    ASSERT_EQ(window_.opened, 1);
    Psu().SkipAtStart = 3;
    std::filesystem::rename(second, second + ".away");
    boxes_.ExpectContaining("Process Error", "cast02.cnv could not be opened.");
    StartAndWait();
    EXPECT_EQ(module_->m_ReadingRuns, 2);
    EXPECT_EQ(window_.opened, 1) << "the stopped run opens no window";
    EXPECT_EQ(File().GetDlgItemText(IDC_STATUS).rfind("Processing stopped", 0), 0u);
    std::filesystem::rename(second + ".away", second);
    boxes_.Expect("First File Has Already Been Processed", "Do you want to skip this file?", IDNO);
    StartAndWait();
    EXPECT_EQ(module_->m_ReadingRuns, 3);
    EXPECT_EQ(window_.opened, 2);
    EXPECT_GT(File().GetPlotDataFile(1)->GetPointCount(), 0);
    Sheet().PressButton(IDCANCEL);
  });
}

// A run that starts after the first file (skip question answered Yes) still binds the
// columns from the first file and reads the files before it that hold no data.
TEST_F(ChartViewTest, RunStartingAtALaterFileReadsTheFilesBeforeItToo) {
  WriteCast("casts", "cast01.cnv", 1);
  WriteCast("casts", "cast02.cnv", 2);
  WriteSetup("casts", {"cast01.cnv", "cast02.cnv"}, [](CChartViewPsu& s) { s.LastProcessed = 1; });
  RunSheet([&] {
    boxes_.Expect("First File Has Already Been Processed", "Do you want to skip this file?", IDYES);
    StartAndWait();
    EXPECT_EQ(window_.opened, 1);
    for (int k = 0; k < 2; ++k) EXPECT_GE(module_->m_AxisColumn[static_cast<std::size_t>(k)], 0) << k;
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(File().GetPlotDataFile(i)->HasBuffer(module_->m_AxisColumn[0])) << i;
      EXPECT_GT(File().GetPlotDataFile(i)->GetPointCount(), 100) << i;
    }
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test

namespace castflow::test {
namespace {

// Cancel on the Plot Setup, an axis or the Header View page while a run goes asks first. The worker
// waits for the page to take its first message, so the run is still going when Cancel comes.
TEST_F(ChartViewTest, CancelOnAnyPageDuringARunAsksToStopFirst) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"});
  RunSheet([&] {
    Sheet().SetActivePage(3);
    SendMessage(&File(), WM_START_STOP, 0, 0);
    ASSERT_TRUE(module_->IsProcessing());
    for (int page : {1, 3, 7}) {
      SCOPED_TRACE(Sheet().GetTabText(page));
      Sheet().SetActivePage(page);
      boxes_.Expect("Cannot Close Until Processing Is Stopped", "Are you sure you want to stop processing?", IDNO);
      EXPECT_FALSE(Sheet().PressButton(IDCANCEL));
      EXPECT_TRUE(module_->IsProcessing());
    }
    boxes_.Expect("Cannot Close Until Processing Is Stopped", "Are you sure you want to stop processing?", IDYES);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_FALSE(module_->IsProcessing());
}

}  // namespace
}  // namespace castflow::test
