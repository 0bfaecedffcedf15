/*
 * Drives the plotting module without a real plot window, through a factory that hands it a
 * recording link and a hook that catches its pages when the sheet makes them. A test writes casts
 * and a setup file, which is loaded into the module, and then runs the sheet with a function of
 * steps to perform while it is up. Those steps reach the pages through the pointers the hook
 * stored, so the page accessors need a sheet that has been created. The counts of the recording
 * link tell StartAndWait when a run has ended.
 */
#include "tests/chartview_module/chartview_fixture.h"

#include <QComboBox>

#include "platform/window/engine_messages.h"
#include "plot/pages/chart_view_sheet.h"
#include "tests/support_plot/plot_cnv_writer.h"
#include "tests/support_ui/modal_driver.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

// Holds a reference to the fixture's counts, not a copy, so the counts outlive a window and must
// exist as long as the module may hold one.
class RecordingPlotWindow final : public castflow::plot::IPlotWindowLink {
 public:
  explicit RecordingPlotWindow(PlotWindowCalls& calls) : calls_(calls) {}
  bool IsOpen() const override { return calls_.open; }
  void OpenAfterRun() override {
    ++calls_.opened;
    calls_.open = true;
  }
  void RefreshCharts() override { ++calls_.refreshed; }
  void Focus() override { ++calls_.focused; }
  void Close() override {
    // Closing a window that is not open is not counted: one opening followed by two closes gives a
    // count of 1.
    if (calls_.open) ++calls_.closed;
    calls_.open = false;
  }

 private:
  PlotWindowCalls& calls_;
};

}  // namespace

ChartViewTest::ChartViewTest() {
  // Set before the module is made, so that the module finds the recording factory whenever it asks
  // for a window.
  castflow::plot::SetPlotWindowFactory(
      [this](CChartView&) { return std::make_unique<RecordingPlotWindow>(window_); });
  module_ = new CChartView;
  castflow::plot::SetChartViewPagesHook([this](CChartViewFilePage& file, CPlotSetupPage& plot) {
    file_ = &file;
    plot_ = &plot;
  });
}

// The hook and the factory capture this object and must not stay registered after it. The module
// is released while the counts still exist, since its window link refers to them.
ChartViewTest::~ChartViewTest() {
  castflow::plot::SetChartViewPagesHook(nullptr);
  module_->ExternalRelease();
  castflow::plot::SetPlotWindowFactory(nullptr);
}

std::string ChartViewTest::WriteCast(const std::string& dir, const std::string& name, int station) {
  sample::CastOptions options;
  options.station = station;
  options.max_pressure = 40.0;
  const std::string path = Dir(dir) + "/" + name;
  std::string error;
  EXPECT_TRUE(sample::WriteSampleCast(path, options, &error)) << error;
  return path;
}

std::string ChartViewTest::WriteCastWithoutSalinity(const std::string& dir, const std::string& name) {
  PlotCnvContent content;
  content.columns = PressureTemperatureConductivityFlag();
  // Twenty rows: pressure runs from 1 to 20 while temperature falls from 10.0 to 8.1.
  for (int i = 0; i < 20; ++i) content.rows.push_back({1.0 + i, 10.0 - 0.1 * i, 3.5, 0.0});
  const std::string path = Dir(dir) + "/" + name;
  WritePlotCnv(path, content);
  return path;
}

std::string ChartViewTest::WriteSetup(const std::string& inputDir, const std::vector<std::string>& inputs,
                                      const std::function<void(CChartViewPsu&)>& adjust, bool load) {
  CChartView writer;
  writer.Setup().InputDir = Dir(inputDir);
  for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
  writer.Setup().OutputDir = Dir("out");
  // Runs after the directories and inputs are filled in, so a test can override those too.
  if (adjust) adjust(writer.Setup());
  const std::string path = (home_.root() / "plots.psa").string();
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  if (load) { EXPECT_EQ(module_->LoadProgramSetup(path.c_str(), TRUE), 1); }
  return path;
}

BOOL ChartViewTest::RunSheet(std::function<void()> steps, BOOL autoStart) {
  // The steps are handed over before Run, as they are performed while Run has the sheet up. They
  // have to close it themselves, with OK or Cancel.
  WhenSheetUp(std::move(steps));
  return module_->Run(autoStart, FALSE, FALSE);
}

void ChartViewTest::StartAndWait() {
  // The counts are taken before the start, so windows opened or refreshed by earlier runs do not
  // end the wait.
  const int opened = window_.opened;
  const int refreshed = window_.refreshed;
  SendMessage(file_, WM_START_STOP, 0, 0);
  EXPECT_TRUE(ProcessEventsUntil([&] {
    return !module_->IsProcessing() && (window_.opened > opened || window_.refreshed > refreshed ||
                                        file_->GetDlgItemText(IDC_STATUS).rfind("Processing stopped", 0) == 0);
  }));
  // The condition never holds, so this just handles events that are still pending until the limit
  // of 50 is reached.
  ProcessEventsUntil([] { return false; }, 50);
}

std::vector<std::string> ChartViewTest::Entries(const castflow::ui::DialogWindow& page, int id) {
  std::vector<std::string> entries;
  for (int i = 0; i < page.ComboGetCount(id); ++i) entries.push_back(page.ComboGetLBText(id, i));
  return entries;
}

void ChartViewTest::Choose(castflow::ui::DialogWindow& page, int id, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id));
  ASSERT_NE(combo, nullptr);
  const int index = combo->findText(QString::fromStdString(text));
  ASSERT_GE(index, 0) << text;
  combo->setCurrentIndex(index);
  // Qt emits activated for a choice by the user but not for setCurrentIndex, so it is emitted by
  // hand for handlers that listen to it.
  emit combo->activated(index);
}

std::vector<std::string> ChartViewTest::TabTexts() {
  std::vector<std::string> tabs;
  for (int i = 0; i < Sheet().GetPageCount(); ++i) tabs.push_back(Sheet().GetTabText(i));
  return tabs;
}

}  // namespace castflow::test
