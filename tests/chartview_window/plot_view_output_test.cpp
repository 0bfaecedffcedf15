// The plot window's output commands: picture names and sizes per size source, the
// overwrite answers, input files refused, failed writes reported, File All, printing into
// PDFs, the clipboard and the automatic output of a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>

#include <filesystem>

#include "framework/core/output_overwrite.h"
#include "plot/output/output_sizes.h"
#include "plot/setup/plot_names.h"
#include "tests/chartview_output/output_charts.h"
#include "tests/chartview_window/plot_view_fixture.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/file_dialog_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

using plot::CPlotView;

// Reads the size through the image reader; a file that is no readable picture gives an invalid
// size, which equals none of the expected ones.
QSize ImageSize(const std::string& path) { return QImageReader(QString::fromStdString(path)).size(); }

// One window stays open while the size source changes in setup_ between commands, so each command
// has to read the current setup rather than the copy made by Open. Source 0 is the chart area on
// the screen, 1 the file setup and 2 the entries of the view's own options.
TEST_F(PlotViewTest, SaveCommandsWriteTheProposedNameAtEachSizeSource) {
  Casts(1);
  setup_.JpegSetup.OutputWidth = 640;
  setup_.JpegSetup.OutputHeight = 480;
  setup_.FileOptionsView.JpegView.OutputWidth = 300;
  setup_.FileOptionsView.JpegView.OutputHeight = 200;
  // The bitmap entries take the same 300 x 200, so source 2 has one expected size for both pixel
  // formats.
  setup_.FileOptionsView.BitmapView = setup_.FileOptionsView.JpegView;
  setup_.MetafileSetup.OutputWidth = 100;
  setup_.MetafileSetup.OutputHeight = 50;
  setup_.FileOptionsView.MetafileView.OutputUnits.value = OUTPUT_UNITS_INCHES;
  setup_.MetafileSetup.OutputUnits.value = OUTPUT_UNITS_INCHES;
  setup_.FileOptionsView.MetafileView.OutputWidth = 4;
  setup_.FileOptionsView.MetafileView.OutputHeight = 2;
  // The two metafile sizes are in different units on purpose. If the 4 inches of the view were
  // read with this unit, the width would come out as 400 hundredths of a millimetre instead of
  // 10160.
  setup_.MetafileSetup.OutputUnits.value = OUTPUT_UNITS_MILLIMETERS;
  CPlotView& view = Open();
  QWidget* area = view.ShownChart()->parentWidget();
  struct Case {
    int command;
    const char* title;
    const char* name;
    int source;
  };
  const Case cases[] = {{ID_PLOT_FILE_JPEG, "Save a Jpeg File", "cast0_p.jpg", 0},
                        {ID_PLOT_FILE_JPEG, "Save a Jpeg File", "cast0_p.jpg", 1},
                        {ID_PLOT_FILE_JPEG, "Save a Jpeg File", "cast0_p.jpg", 2},
                        {ID_PLOT_FILE_BITMAP, "Save a Bitmap File", "cast0_p.bmp", 2},
                        {ID_PLOT_FILE_METAFILE, "Save a Metafile", "cast0_p.wmf", 1},
                        {ID_PLOT_FILE_METAFILE, "Save a Metafile", "cast0_p.wmf", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from source " + std::to_string(c.source));
    setup_.FileOptionsView.JpegSizeFrom.value = c.source;
    setup_.FileOptionsView.bitmapSizeFrom.value = c.source;
    setup_.FileOptionsView.MetafileSizeFrom.value = c.source;
    const std::string path = Path(c.name);
    // The JPEG name comes up three times. Without the removal the second round would raise an
    // overwrite question, for which no answer is queued, and a file left from the round before
    // could pass for a new one.
    std::filesystem::remove(path);
    FileDialogScript dialogs;
    dialogs.Choose(c.title, path);
    view.Menu().Trigger(c.command);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    // The dialog must open on the full proposed path: output directory, cast name without its
    // extension, the appended "_p" and the extension of the format.
    EXPECT_EQ(dialogs.Requests()[0].initial_path, path);
    ASSERT_TRUE(std::filesystem::exists(path));
    if (c.command == ID_PLOT_FILE_METAFILE) {
      const auto walked = plot::test::CheckMetafile(ReadWholeFile(path), home_.root());
      // Converts the metafile's own units to hundredths of a millimetre: 100 mm gives 10000 and 4
      // inches give 4 * 2540 = 10160. The tolerance of 1 leaves room for rounding to whole units.
      const double width = (walked.right - walked.left) * 2540.0 / walked.unitsPerInch;
      // Source 1: 100 x 50 mm; source 2: 4 x 2 inches in the view's own unit.
      EXPECT_NEAR(width, c.source == 1 ? 10000 : 10160, 1);
    } else if (c.source == 0) {
      EXPECT_EQ(ImageSize(path), area->size());
    } else {
      EXPECT_EQ(ImageSize(path), c.source == 1 ? QSize(640, 480) : QSize(300, 200));
    }
  }
  EXPECT_EQ(view.OutputDir(), home_.root().string());
}

// Runs the same save once per answer. Yes and Yes to all replace the file, No keeps it and writes
// to the newly chosen path, Skip and Cancel write nothing.
TEST_F(PlotViewTest, OverwriteAnswersDecideWhatIsWritten) {
  Casts(1);
  setup_.FileOptionsView.JpegSizeFrom.value = SIZE_FROM_FILE_SETUP;
  CPlotView& view = Open();
  const std::string path = Path("cast0_p.jpg");
  overwrite_new_name_ = Path("renamed.jpg");
  struct Case {
    int answer;
    bool replaced;
    bool renamed;
  };
  for (const Case& c : {Case{IDC_OVERWRITE_YES, true, false}, Case{IDC_OVERWRITE_YES_ALL, true, false},
                        Case{IDC_OVERWRITE_NO, false, true}, Case{IDC_OVERWRITE_SKIP, false, false},
                        Case{IDC_OVERWRITE_CANCEL, false, false}}) {
    SCOPED_TRACE(c.answer);
    // Each round starts again from the same state: the proposed file holds "old" and the
    // alternative name is free. Otherwise the result of one answer would be taken for that of the
    // next.
    home_.WriteFile("cast0_p.jpg", "old");
    std::filesystem::remove(overwrite_new_name_);
    overwrite_answers_ = {c.answer};
    FileDialogScript dialogs;
    dialogs.Choose("Save a Jpeg File", path);
    view.Menu().Trigger(ID_PLOT_FILE_JPEG);
    EXPECT_EQ(ReadWholeFile(path) != "old", c.replaced);
    EXPECT_EQ(std::filesystem::exists(overwrite_new_name_), c.renamed);
  }
  // Five rounds, five questions: a Yes to all given to a single save does not carry over to the
  // next command.
  EXPECT_EQ(asked_.size(), 5u);
}

// Covers two refusals: a picture aimed at one of the window's input casts, and a path in a folder
// that does not exist. Each must end in a message box.
TEST_F(PlotViewTest, InputFilesAndUnwritablePlacesAreRefused) {
  Casts(1);
  setup_.FileOptionsView.bitmapSizeFrom.value = SIZE_FROM_FILE_SETUP;
  CPlotView& view = Open();
  const std::string input = Path("cast0.cnv");
  const std::string before = ReadWholeFile(input);
  // A Yes is ready should the question come up, so agreeing to overwrite is not enough to let a
  // picture replace a cast. The test does not check whether the answer is used.
  overwrite_answers_ = {IDC_OVERWRITE_YES};
  {
    // The inner block ends these two scripts before the next pair is set up for the second save.
    FileDialogScript dialogs;
    dialogs.Choose("Save a Bitmap File", input);
    MessageBoxScript boxes;
    boxes.Expect("Output File Error", input + " is an input file and cannot be replaced by a picture.");
    view.Menu().Trigger(ID_PLOT_FILE_BITMAP);
  }
  EXPECT_EQ(ReadWholeFile(input), before);
  const std::string missing = Path("no such folder/cast0_p.bmp");
  FileDialogScript dialogs;
  dialogs.Choose("Save a Bitmap File", missing);
  MessageBoxScript boxes;
  boxes.Expect("Output File Error", missing + " could not be written.");
  view.Menu().Trigger(ID_PLOT_FILE_BITMAP);
  // The failed write must not create the missing folder and leave a picture in it.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// The size is checked before a name is asked for. The message gives it in hundredths of a
// millimetre, so the entered height of 50 appears as 5000, and a width of 0 is enough to refuse
// the output.
TEST_F(PlotViewTest, UnusableSizesOutputNothing) {
  Casts(1);
  setup_.FileOptionsView.MetafileSizeFrom.value = SIZE_FROM_ENTRIES;
  setup_.FileOptionsView.MetafileView.OutputWidth = 0;
  setup_.FileOptionsView.MetafileView.OutputHeight = 50;
  CPlotView& view = Open();
  MessageBoxScript boxes;
  boxes.Expect("Output Size Error", "The output size 0 x 5000 is not usable.");
  view.Menu().Trigger(ID_PLOT_FILE_METAFILE);  // no save dialog either
}

// Yes to all, given once, must hold for the rest of a File All run. Two of the three targets exist
// beforehand, so a second question would find no queued answer and fail the test.
TEST_F(PlotViewTest, FileAllWithYesToAll) {
  Casts(3);
  setup_.FileOptionsView.JpegSizeFrom.value = SIZE_FROM_FILE_SETUP;
  std::filesystem::create_directories(home_.root() / "out");
  home_.WriteFile("out/cast0_p.jpg", "old");
  home_.WriteFile("out/cast1_p.jpg", "old");
  CPlotView& view = Open();
  view.OnKey(Qt::Key_Right);  // starts at the shown file, cast1
  overwrite_answers_ = {IDC_OVERWRITE_YES_ALL};
  FileDialogScript dialogs;
  dialogs.Choose("Select Output Directory", Path("out"));
  view.Menu().Trigger(ID_PLOT_FILE_ALL_JPEG);
  // The run goes from cast1 to cast2 and then round to cast0. A start at the first file would have
  // asked about cast0_p.jpg instead.
  EXPECT_EQ(asked_, (std::vector<std::string>{Path("out/cast1_p.jpg")}));
  for (const char* name : {"out/cast0_p.jpg", "out/cast1_p.jpg", "out/cast2_p.jpg"}) {
    // The format is recognised from the content, so a file still holding "old" would not count as
    // a JPEG.
    EXPECT_EQ(QImageReader(QString::fromStdString(Path(name))).format(), "jpeg") << name;
  }
  // After a full round the window shows the file it started with, and the charts built for the
  // other files are gone again.
  EXPECT_EQ(view.ShownFile(), 1);
  EXPECT_EQ(view.State().charts[0].data(), nullptr);
  EXPECT_EQ(view.State().charts[2].data(), nullptr);
  EXPECT_EQ(view.OutputDir(), Path("out"));
}

// The run starts at cast0, whose name is free, and writes it without a question. The question for
// cast1 is answered with Cancel, so cast1 keeps its old content, cast2 is not reached, and the
// window stays on index 1.
TEST_F(PlotViewTest, FileAllCancelShowsTheFileItStoppedAt) {
  Casts(3);
  setup_.FileOptionsView.JpegSizeFrom.value = SIZE_FROM_FILE_SETUP;
  home_.WriteFile("cast1_p.jpg", "old");
  CPlotView& view = Open();
  overwrite_answers_ = {IDC_OVERWRITE_CANCEL};
  FileDialogScript dialogs;
  dialogs.Choose("Select Output Directory", home_.root().string());
  view.Menu().Trigger(ID_PLOT_FILE_ALL_JPEG);
  EXPECT_TRUE(std::filesystem::exists(Path("cast0_p.jpg")));
  EXPECT_EQ(ReadWholeFile(Path("cast1_p.jpg")), "old");
  EXPECT_FALSE(std::filesystem::exists(Path("cast2_p.jpg")));
  EXPECT_EQ(view.ShownFile(), 1);
}

TEST_F(PlotViewTest, PrintAndPrintAllIntoPdfs) {
  Casts(3);
  setup_.PrintOptionsView.Orientation.value = ORIENTATION_PORTRAIT;
  CPlotView& view = Open();
  {
    const std::string pdf = Path("shown.pdf");
    // The factory's printer points to another file, so the pages can only be in shown.pdf if the
    // dialog's choice replaced that name.
    PrintInto(Path("unused.pdf"));
    FileDialogScript dialogs;
    dialogs.Choose("Print", pdf);  // the dialog's own choice: a PDF file
    view.Menu().Trigger(ID_PLOT_PRINT);
    const auto pages = plot::test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // An upright page is narrower than it is high; the landscape pages further down must be the
    // other way round.
    EXPECT_LT(pages[0].first, pages[0].second);
  }
  // Changed while the window is open: the orientation is taken from setup_ when printing starts.
  setup_.PrintOptionsView.Orientation.value = ORIENTATION_LANDSCAPE;
  const std::string all = Path("all.pdf");
  PrintInto(all);
  // One page per cast goes straight to the factory's printer, with no dialog scripted for it.
  view.Menu().Trigger(ID_PLOT_PRINT_ALL);
  const auto pages = plot::test::PdfPages(all);
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& [width, height] : pages) EXPECT_GT(width, height);
  EXPECT_EQ(view.State().charts[1].data(), nullptr);
}

// The fixture's default factory returns a null printer, which must lead to a message instead of a
// print run.
TEST_F(PlotViewTest, PrintAllWithoutAPrinter) {
  Casts(2);
  CPlotView& view = Open();
  MessageBoxScript boxes;
  boxes.Expect("Print Error", "No printer is available.");
  view.Menu().Trigger(ID_PLOT_PRINT_ALL);
}

TEST_F(PlotViewTest, ClipboardCarriesTheFormatAndTheImage) {
  Casts(1);
  setup_.ClipOptionsView.JpegSizeFrom.value = SIZE_FROM_FILE_SETUP;
  setup_.JpegSetup.OutputWidth = 320;
  setup_.JpegSetup.OutputHeight = 240;
  CPlotView& view = Open();
  struct Case {
    int command;
    const char* mime;
  };
  for (const Case& c : {Case{ID_PLOT_CLIP_METAFILE, "image/x-wmf"}, Case{ID_PLOT_CLIP_JPEG, "image/jpeg"},
                        Case{ID_PLOT_CLIP_BITMAP, "application/x-qt-image"}}) {
    SCOPED_TRACE(c.mime);
    // Emptied before each command, so that a format left by the one before cannot satisfy the
    // checks.
    QGuiApplication::clipboard()->clear();
    view.Menu().Trigger(c.command);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->hasFormat(c.mime));
  }
  // The clipboard still holds the bitmap of the last round. It has the size of the chart area,
  // since the 320 x 240 of the file setup was chosen for the JPEG only.
  EXPECT_EQ(qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).size(),
            view.ShownChart()->parentWidget()->size());
}

// An automatic window does its output without a command, reports the end through
// automaticOutputDone and closes itself. Separate plots give one file per cast; an overlay gives a
// single picture named after the first cast.
TEST_F(PlotViewTest, AutomaticOutputPerOutputType) {
  struct Case {
    int type;
    int plotType;
    std::vector<std::string> names;
  };
  const Case cases[] = {{OUTPUT_TYPE_JPEG, PLOT_SINGLE_Y, {"cast0_p.jpg", "cast1_p.jpg", "cast2_p.jpg"}},
                        {OUTPUT_TYPE_BITMAP, PLOT_SINGLE_Y, {"cast0_p.bmp", "cast1_p.bmp", "cast2_p.bmp"}},
                        {OUTPUT_TYPE_METAFILE, PLOT_SINGLE_Y, {"cast0_p.wmf", "cast1_p.wmf", "cast2_p.wmf"}},
                        {OUTPUT_TYPE_JPEG, PLOT_SINGLE_Y_OVERLAY, {"cast0_p.jpg"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.front());
    Casts(3);
    // Clears the pictures of the round before and keeps the casts. The last round writes
    // cast0_p.jpg again, and leftovers would also turn up in the list of written files.
    for (const auto& entry : std::filesystem::directory_iterator(home_.root())) {
      if (entry.path().extension() != ".cnv" && entry.is_regular_file()) std::filesystem::remove(entry.path());
    }
    setup_.OutputType.value = c.type;
    setup_.PlotType.value = c.plotType;
    setup_.JpegSetup.OutputWidth = setup_.BitmapSetup.OutputWidth = 400;
    setup_.JpegSetup.OutputHeight = setup_.BitmapSetup.OutputHeight = 300;
    setup_.MetafileSetup.OutputWidth = 150;
    setup_.MetafileSetup.OutputHeight = 100;
    // Must be back at -1 before the window opens, or the wait below would end at once on the
    // result of the round before.
    automatic_done_ = -1;
    Open(true);
    ASSERT_TRUE(ProcessEventsUntil([this] { return automatic_done_ != -1; }, 5000));
    EXPECT_EQ(automatic_done_, 1);
    EXPECT_TRUE(destroyed_);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(home_.root())) {
      if (entry.path().extension() != ".cnv" && entry.is_regular_file()) written.push_back(entry.path().filename());
    }
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.names);
    if (c.type == OUTPUT_TYPE_METAFILE) {
      const auto walked = plot::test::CheckMetafile(ReadWholeFile(Path("cast1_p.wmf")), home_.root() / "..");
      // The setup's 150 x 100 comes out as 15000 x 10000 metafile units, a hundred for each unit
      // entered.
      EXPECT_EQ(walked.right - walked.left, 15000);
      EXPECT_EQ(walked.bottom - walked.top, 10000);
    } else {
      EXPECT_EQ(ImageSize(Path(c.names.front())), QSize(400, 300));
    }
    // The window holds raw pointers into files_, so it is destroyed before Casts empties that list
    // in the next round. destroyed_ is cleared afterwards, in case the reset sets it once more.
    view_.reset();
    destroyed_ = false;
  }
}

// Runs the same printer output twice, first with no printer and then with one. The first run must
// still report its end, as 0, so that the owner is not left waiting; the second must report 1.
TEST_F(PlotViewTest, AutomaticOutputThatFailsLeavesTheRunNotCompleted) {
  Casts(2);
  setup_.OutputType.value = OUTPUT_TYPE_PRINTER;
  {
    MessageBoxScript boxes;
    boxes.Expect("Print Error", "No printer is available.");
    Open(true);
    ASSERT_TRUE(ProcessEventsUntil([this] { return automatic_done_ != -1; }, 5000));
  }
  EXPECT_EQ(automatic_done_, 0);
  view_.reset();
  // Without this the second wait would return immediately on the 0 of the first run.
  automatic_done_ = -1;
  setup_.OutputType.value = OUTPUT_TYPE_PRINTER;
  const std::string pdf = Path("auto.pdf");
  PrintInto(pdf);
  Open(true);
  ASSERT_TRUE(ProcessEventsUntil([this] { return automatic_done_ != -1; }, 5000));
  EXPECT_EQ(automatic_done_, 1);
  // One page for each of the two casts.
  EXPECT_EQ(plot::test::PdfPages(pdf).size(), 2u);
}

}  // namespace
}  // namespace castflow::test
