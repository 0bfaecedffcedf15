// Seconds for the plot window's work on one generated cast (pressure against
// temperature): reading it as plot data, the first chart built and drawn into a
// 1200 x 800 window, a redraw, a 2000 x 1500 JPEG, a BMP of the window's size, a
// 200 x 150 mm metafile and a PDF page.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "plot/data/plot_data_file.h"
#include "plot/output/chart_pictures.h"
#include "plot/output/chart_printing.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/window/plot_view.h"
#include "tools/bench_cast/bench_cast.h"

namespace {

using namespace castflow;

// Times a single run with the steady clock, which does not jump when the system time is set.
double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable while the application object is constructed, so setting it later would
  // have no effect. The default lets the program run without a display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  const long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::filesystem::path dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const std::filesystem::path cast = bench::BenchFile(dir, "bench_chartview");
  // The cast is generated outside the measurements; the first one starts with opening the file.
  bench::WriteBenchCast(cast, scans);

  CPlotDataFile file;
  const double read = Seconds([&] {
    // The order matters: the header has to be read before columns can be looked up in it, and the
    // buffers of the two plotted columns are allocated before ReadScans runs.
    if (!file.Open(cast.string(), true) || !file.ReadHeader()) std::exit(1);
    file.AllocateBuffer(file.FindPressure(), true);
    file.AllocateBuffer(file.FindTemperature(0), true);
    if (!file.ReadScans()) std::exit(1);
  });
  CChartViewPsu setup;
  setup.InputDir = dir.string();
  setup.OutputDir = dir.string();
  setup.InputFileArray.push_back(cast.filename().string());
  // A copy made once the directories and the input file are entered, so both setups start out
  // equal and later changes to one do not reach the other.
  CChartViewPsu working = setup;
  plot::SPlotWindowPlaces places;
  places.window = QRect(20, 20, 1200, 800);
  plot::SPlotViewContext context;
  // The context refers to local objects by address. They are declared before the view, so they are
  // destroyed after it.
  context.working = &working;
  context.setup = &setup;
  context.files = {&file};
  context.columns = {file.FindPressure(), file.FindTemperature(0), -1, -1, -1};
  context.places = &places;
  plot::CPlotView view(context);
  QImage window;
  // grab renders the widget at once, so the drawing falls inside the measured time although no
  // event loop is running.
  const double first = Seconds([&] {
    view.Create();
    view.Widget()->resize(1200, 800);
    window = view.ShownChart()->grab().toImage();
  });
  // The chart already exists here, so this is painting alone; what the first figure has on top is
  // mainly creating the view and its chart.
  const double redraw = Seconds([&] { window = view.ShownChart()->grab().toImage(); });
  // The picture points to the model of the shown chart and does not own it, so the view has to
  // stay until the last export below is done.
  const plot::SChartPicture picture{&view.ShownChart()->Model(), view.ShownChart()->Zoom()};
  std::size_t jpegBytes = 0, wmfBytes = 0;
  const double jpeg = Seconds([&] { jpegBytes = plot::RenderChartPicture(picture, plot::PictureKind::Jpeg, 2000, 1500).size(); });
  const double bmp = Seconds([&] { plot::RenderChartPicture(picture, plot::PictureKind::Bitmap, 1200, 800); });
  // The size is in hundredths of a millimetre: 20000 x 15000 stands for 200 x 150 mm.
  const double wmf = Seconds([&] { wmfBytes = plot::RenderChartPicture(picture, plot::PictureKind::Metafile, 20000, 15000).size(); });
  const std::filesystem::path pdf = dir / "bench_chartview.pdf";
  // The printer is created and destroyed inside the measured work, so its setup counts towards the
  // page.
  const double page = Seconds([&] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // The callback can ignore its argument because one and the same chart is printed.
    plot::PrintCharts(printer, 1, {}, 1, [&](int) { return picture; });
  });
  std::printf("plot window, %ld scans (%d points plotted)\n", scans, file.GetPointCount());
  std::printf("  read as plot data          %7.3f s\n", read);
  std::printf("  first build and drawing    %7.3f s  (1200 x 800 window)\n", first);
  std::printf("  redraw                     %7.3f s\n", redraw);
  std::printf("  JPEG 2000 x 1500           %7.3f s  (%zu bytes)\n", jpeg, jpegBytes);
  std::printf("  BMP 1200 x 800             %7.3f s\n", bmp);
  std::printf("  metafile 200 x 150 mm      %7.3f s  (%zu bytes)\n", wmf, wmfBytes);
  std::printf("  PDF page                   %7.3f s\n", page);
  // Closed only now, after the exports that used its model.
  view.DestroyWindow();
  std::filesystem::remove(cast);
  std::filesystem::remove(pdf);
  return 0;
}
