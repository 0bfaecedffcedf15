/*
 * Sets up what a plot window needs in a test: generated casts on disk, a setup that lists them,
 * and callbacks that record what the window asks of its owner. A test calls Casts, adjusts setup_,
 * then calls Open, which copies the setup and passes the window raw pointers into the fixture.
 * Changes made to setup_ after Open reach the window through its setup pointer, not through the
 * working copy. Printers come from a replaceable factory, which the fixture sets on entry and
 * clears at the end.
 */
#include "tests/chartview_window/plot_view_fixture.h"

#include <QPrinter>

#include <cmath>

#include "plot/output/chart_printing.h"
#include "tests/support_plot/plot_cnv_writer.h"

namespace castflow::test {

PlotViewTest::PlotViewTest() {
  setup_.InputDir = home_.root().string();
  setup_.OutputDir = home_.root().string();
  setup_.NameAppend = "_p";
  // No printer unless a test gives one.
  plot::SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
}

PlotViewTest::~PlotViewTest() {
  // The window goes first because its callbacks write to members declared after view_, such as
  // calls_ and destroyed_, which would otherwise be destroyed before it.
  view_.reset();
  plot::SetPrinterFactory({});
}

void PlotViewTest::Casts(int count) {
  files_.clear();
  setup_.InputFileArray.clear();
  for (int j = 0; j < count; ++j) {
    PlotCnvContent content;
    content.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                       {"t090C", "Temperature [ITS-90, deg C]"},
                       {"c0S/m", "Conductivity [S/m]"},
                       {"sal00", "Salinity, Practical [PSU]"},
                       {"flag", "0.000e+00"}};
    // Casts differ in length: 40, 50 and 60 scans at 5 db steps end at 195, 245 and 295 db.
    const int scans = 40 + 10 * j;
    for (int i = 0; i < scans; ++i) {
      const double depth = 5.0 * i;
      content.rows.push_back({depth, 4.0 + 14.0 / (1.0 + std::exp((depth - 100.0) / 30.0)) + 0.1 * j,
                              3.5 + 0.01 * i, 34.2 + 0.8 / (1.0 + std::exp(-(depth - 120.0) / 40.0)), 0.0});
    }
    const std::string name = "cast" + std::to_string(j) + ".cnv";
    WritePlotCnv(home_.root() / name, content);
    auto file = std::make_unique<CPlotDataFile>();
    // A failed ASSERT leaves only this function, so the calling test goes on with the casts read
    // up to then.
    ASSERT_TRUE(file->Open((home_.root() / name).string(), false));
    ASSERT_TRUE(file->ReadHeader());
    for (int c = 0; c < 4; ++c) file->AllocateBuffer(c, true);
    ASSERT_TRUE(file->ReadScans());
    files_.push_back(std::move(file));
    setup_.InputFileArray.push_back(name);
  }
}

plot::CPlotView& PlotViewTest::Open(bool automatic) {
  working_ = setup_;
  plot::SPlotViewContext context;
  context.working = &working_;
  context.setup = &setup_;
  for (const auto& file : files_) context.files.push_back(file.get());
  context.columns = {0, 1, 2, 3, 3};
  context.places = &places_;
  context.automatic = automatic;
  context.askOverwrite = [this](std::string& path, HWND, int) {
    asked_.push_back(path);
    // With no answer queued the test fails, but a value is still returned so that the command can
    // finish.
    if (overwrite_answers_.empty()) {
      ADD_FAILURE() << "unexpected overwrite question for " << path;
      return 2;
    }
    const int answer = overwrite_answers_.front();
    overwrite_answers_.pop_front();
    if (answer == 301) path = overwrite_new_name_;
    return answer;
  };
  context.runGoing = [this] { return run_going_; };
  context.startPlotRun = [this] { calls_.push_back("start plot run"); };
  context.refreshAxisPage = [this](int page) { calls_.push_back("refresh page " + std::to_string(page)); };
  context.focusSetupControl = [this](int page, int control) {
    calls_.push_back("focus " + std::to_string(page) + "/" + std::to_string(control));
  };
  context.automaticOutputDone = [this](bool completed) { automatic_done_ = completed ? 1 : 0; };
  context.destroyed = [this] { destroyed_ = true; };
  // The new window is built before an older one in view_ is destroyed, so tests that reopen
  // usually reset view_ first.
  view_ = std::make_unique<plot::CPlotView>(context);
  view_->Create();
  return *view_;
}

void PlotViewTest::PrintInto(const std::string& pdf) {
  plot::SetPrinterFactory([pdf] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
  });
}

}  // namespace castflow::test
