// Picture files, clipboard content, printed pages and output sizes.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPrinter>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "plot/output/chart_clipboard.h"
#include "plot/output/chart_pictures.h"
#include "plot/output/chart_printing.h"
#include "plot/output/output_sizes.h"
#include "plot/setup/output_options.h"
#include "tests/chartview_output/output_charts.h"
#include "tests/support/leftover_temporary.h"
#include "tests/support/temp_home.h"

namespace castflow::plot {
namespace {

using test::ProfileModel;

// The two files get different sizes, so a writer that ignored the size it was given could not pass
// both checks.
TEST(ChartPictures, FilesHaveTheAskedSizeAndFormat) {
  castflow::test::TempHome home;
  const chart::ChartModel model = ProfileModel();
  const std::filesystem::path jpg = home.root() / "cast01_p.jpg";
  const std::filesystem::path bmp = home.root() / "cast01_p.bmp";
  std::string error;
  ASSERT_TRUE(WriteChartPicture(jpg.string(), {&model, {}}, PictureKind::Jpeg, 640, 480, &error)) << error;
  ASSERT_TRUE(WriteChartPicture(bmp.string(), {&model, {}}, PictureKind::Bitmap, 333, 222, &error)) << error;
  QImageReader jpeg(QString::fromStdString(jpg.string()));
  EXPECT_EQ(jpeg.format(), "jpeg");
  EXPECT_EQ(jpeg.size(), QSize(640, 480));
  QImageReader bitmap(QString::fromStdString(bmp.string()));
  EXPECT_EQ(bitmap.format(), "bmp");
  EXPECT_EQ(bitmap.size(), QSize(333, 222));
  // The picture shows the curve in its colour (red, 0x0000FF as COLORREF).
  const QImage image = bitmap.read();
  // The bitmap is searched because JPEG compression could shift the pure red. Both loops test the
  // flag, so the search ends at the first exact match.
  bool red = false;
  for (int y = 0; y < image.height() && !red; ++y)
    for (int x = 0; x < image.width() && !red; ++x) red = image.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_TRUE(red);
}

// The parent folder does not exist, so the write cannot succeed. It has to return false with a
// text in error rather than create the folder.
TEST(ChartPictures, AFailedWriteReportsAndLeavesNoFile) {
  castflow::test::TempHome home;
  const chart::ChartModel model = ProfileModel();
  const std::filesystem::path missing = home.root() / "no such folder" / "cast.jpg";
  std::string error;
  EXPECT_FALSE(WriteChartPicture(missing.string(), {&model, {}}, PictureKind::Jpeg, 100, 100, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// A picture write killed before its rename leaves its temporary: the next picture written
// into that folder removes it.
TEST(ChartPictures, AWriteRemovesTheTemporaryOfAKilledWrite) {
  castflow::test::TempHome home;
  const chart::ChartModel model = ProfileModel();
  const std::string leftover = castflow::test::LeaveKilledWritersTemporary(home.root());
  // Without a real leftover the listing below would pass without proving anything.
  ASSERT_FALSE(leftover.empty());
  ASSERT_TRUE(WriteChartPicture((home.root() / "cast01_p.bmp").string(), {&model, {}}, PictureKind::Bitmap, 50, 40));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(home.root()))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Comparing the whole list proves both that the leftover is gone and that the new picture took
  // its final name. With one name expected, the unspecified order of the directory iterator does
  // not matter.
  EXPECT_EQ(names, std::vector<std::string>{"cast01_p.bmp"});
}

TEST(ChartClipboard, EveryFormatAlsoCarriesImageData) {
  const chart::ChartModel model = ProfileModel();
  struct Case {
    PictureKind kind;
    int width, height;
    const char* mime;  // the format's own data, besides the image
    QSize image;
  };
  // The metafile is sized in hundredths of a millimetre, the other two in pixels. 10160 x 5080 is
  // 4 x 2 inches, which at 96 pixels per inch gives the 384 x 192 image.
  for (const Case& c : {Case{PictureKind::Metafile, 10160, 5080, "image/x-wmf", QSize(384, 192)},
                        Case{PictureKind::Jpeg, 300, 200, "image/jpeg", QSize(300, 200)},
                        Case{PictureKind::Bitmap, 300, 200, nullptr, QSize(300, 200)}}) {
    SCOPED_TRACE(PictureExtension(c.kind));
    std::unique_ptr<QMimeData> data = ChartClipboardData({&model, {}}, c.kind, c.width, c.height);
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), c.image);
    // The bitmap case has no MIME type of its own to look up; its picture travels as image data
    // alone.
    if (c.mime != nullptr) { EXPECT_FALSE(data->data(c.mime).isEmpty()); }
  }
  std::unique_ptr<QMimeData> wmf = ChartClipboardData({&model, {}}, PictureKind::Metafile, 10160, 5080);
  // An empty error means the record walk found no fault, so the clipboard bytes are held to the
  // same standard as a metafile on disk.
  EXPECT_EQ(wmf::test::WalkMetafile(wmf->data("image/x-wmf").toStdString()).error, "");
}

TEST(ChartPrinting, OnePageEachChartInTheAskedOrientation) {
  castflow::test::TempHome home;
  const chart::ChartModel model = ProfileModel();
  struct Case {
    int orientation;
    SOutputSize size;
    bool landscape;
  };
  // Orientation 1 must give landscape pages and 2 portrait ones, whatever the chart size. The
  // second case asks for a chart wider than high and still expects portrait; the third asks for 2
  // x 2 m, far more than A4 holds, and still expects one page for each chart.
  for (const Case& c : {Case{1, {}, true}, Case{2, {20000, 10000}, false}, Case{1, {200000, 200000}, true}}) {
    SCOPED_TRACE(c.orientation);
    const std::filesystem::path pdf = home.root() / ("print" + std::to_string(c.orientation) + ".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::vector<int> drawn;
    std::string error;
    ASSERT_TRUE(PrintCharts(
        printer, c.orientation, c.size, 3, [&](int) { return SChartPicture{&model, {}}; },
        [&](int page) { drawn.push_back(page); }, &error))
        << error;
    // The page callback has to run once for each chart, in order, counting from 0.
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    // The file is read while the printer object still exists, so PrintCharts has to finish the
    // document before it returns.
    const auto pages = test::PdfPages(pdf.string());
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& [width, height] : pages) EXPECT_EQ(width > height, c.landscape);
  }
}

TEST(OutputSizes, RecordsInEachUnitToHundredthsOfAMillimetre) {
  struct Case {
    int units;
    double width, height;
    double hundredthsWidth, hundredthsHeight;
  };
  // Millimetres are multiplied by 100 and rounded to nearest: 200.004 gives 20000.4 and so 20000,
  // 150.006 gives 15000.6 and so 15001. An inch is 2540 hundredths, so 8 inches give 20320; a
  // point is 1/72 inch, so 36 points give 1270.
  for (const Case& c : {Case{OUTPUT_UNITS_MILLIMETERS, 200.004, 150.006, 20000, 15001},
                        Case{OUTPUT_UNITS_INCHES, 8.0, 0.5, 20320, 1270},
                        Case{OUTPUT_UNITS_POINTS, 72.0, 36.0, 2540, 1270}}) {
    SCOPED_TRACE(c.units);
    CPrintOptions print;
    print.OutputUnits.value = c.units;
    print.OutputWidth = c.width;
    print.OutputHeight = c.height;
    const SOutputSize p = PrintSizeToHundredthsMM(print);
    EXPECT_EQ(p.width, c.hundredthsWidth);
    EXPECT_EQ(p.height, c.hundredthsHeight);
    CMetafileOptions metafile;
    metafile.OutputUnits.value = c.units;
    metafile.OutputWidth = c.width;
    metafile.OutputHeight = c.height;
    // The print and metafile records go through separate functions, which must agree on the same
    // numbers.
    const SOutputSize m = MetafileSizeToHundredthsMM(metafile);
    EXPECT_EQ(m.width, c.hundredthsWidth);
    EXPECT_EQ(m.height, c.hundredthsHeight);
  }
}

TEST(OutputSizes, ZeroHugeAndMissingSizesAreRefused) {
  CMetafileOptions huge;
  huge.OutputWidth = 1e12;
  huge.OutputHeight = 100;
  const SOutputSize size = MetafileSizeToHundredthsMM(huge);
  EXPECT_FALSE(IsUsableOutputSize(size));
  EXPECT_EQ(UnusableOutputSizeText({0, 50}), "The output size 0 x 50 is not usable.");
  EXPECT_FALSE(IsUsableOutputSize({0, 50}));
  // The upper limit is inclusive: 1000000, which is 10 m, is accepted below and one more is
  // refused here.
  EXPECT_FALSE(IsUsableOutputSize({1000001, 50}));
  // Comparisons with NaN are false, so a check that only looked for sizes too small or too large
  // would let it through.
  EXPECT_FALSE(IsUsableOutputSize({std::nan(""), 50}));
  EXPECT_TRUE(IsUsableOutputSize({1000000, 1}));
}

TEST(OutputSizes, ClientSizeFromTheScreensPixelsPerMillimetre) {
  QWidget window;
  window.resize(400, 300);
  const SOutputSize perMM = GetScreenPixelsPerMM(&window);
  // The width is a divisor below, so a zero has to stop the test here.
  ASSERT_GT(perMM.width, 0.0);
  const SOutputSize client = GetClientSizeHundredthsMM(&window);
  // Pixels over pixels per millimetre, times 100, rounded to a whole number. At 96 pixels per
  // inch, about 3.78 per millimetre, 400 pixels are 105.83 mm and give 10583.
  EXPECT_EQ(client.width, std::trunc(400 / perMM.width * 100 + 0.5));
  EXPECT_EQ(client.height, std::trunc(300 / perMM.height * 100 + 0.5));
}

}  // namespace
}  // namespace castflow::plot
