// The plot window's output: printing, picture files, the clipboard, File All, the
// automatic output of a run and the overwrite question.
#include <QPrinter>
#include <QWidget>

#include <filesystem>
#include <memory>

#include "framework/core/output_overwrite.h"
#include "framework/pages/folder_browser.h"
#include "platform/msgbox/message_box.h"
#include "platform/toolbox/file_identity.h"
#include "platform/ui/file_dialogs.h"
#include "plot/data/plot_data_file.h"
#include "plot/output_dialogs/output_options_dlg.h"
#include "plot/output_dialogs/print_output_options_dlg.h"
#include "plot/output/chart_clipboard.h"
#include "plot/output/chart_printing.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/window/plot_view.h"

namespace castflow::plot {

namespace {

constexpr const char* kOutputFileError = "Output File Error";

// Both members point at string literals, so copies stay valid. A filter pairs a description with a
// pattern, separated by | and ended by ||.
struct SSaveDialog {
  const char* title;
  const char* filter;
};

SSaveDialog SaveDialogOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::Metafile: return {"Save a Metafile", "Metafile (*.wmf)|*.wmf||"};
    case PictureKind::Jpeg: return {"Save a Jpeg File", "Jpeg file (*.jpg)|*.jpg||"};
    case PictureKind::Bitmap: return {"Save a Bitmap File", "Bitmap file (*.bmp)|*.bmp||"};
  }
  return {"", ""};
}

// Drops the fraction, so 1234.9 becomes 1234. FileSize and AutomaticOutput convert a size only
// after CheckSize has accepted it.
int TruncatedInt(double value) { return static_cast<int>(value); }

}  // namespace

// An index out of range or a slot without a chart gives an empty picture, which WritePicture and
// CopyShown recognise by its null model. The model is pointed to, not copied, so the picture must
// be used before its chart is dropped.
SChartPicture CPlotView::PictureOf(int file) const {
  const chart::ChartWidget* chart =
      file >= 0 && file < static_cast<int>(state_.charts.size()) ? state_.charts[file].data() : nullptr;
  if (chart == nullptr) return {};
  return {&chart->Model(), chart->Zoom()};
}

// Clearing completed_ here is how a failure deep inside AutomaticOutput reaches the callback at
// its end.
void CPlotView::OutputError(const std::string& text, const char* caption) {
  completed_ = false;
  MessageBox(this, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

// Shows the error itself, so callers only have to stop on false.
bool CPlotView::CheckSize(SOutputSize size) {
  if (IsUsableOutputSize(size)) return true;
  OutputError(UnusableOutputSizeText(size), kOutputSizeErrorCaption);
  return false;
}

// The unit depends on `kind`: hundredths of a millimetre for a metafile, pixels for Jpeg and
// bitmap. `view` holds either the file or the clipboard options. On false the error has been
// shown, and `width` and `height` are unchanged.
bool CPlotView::FileSize(const COutputOptionsView& view, PictureKind kind, int* width, int* height) {
  const CChartViewPsu& setup = *context_.setup;
  SOutputSize size;
  if (kind == PictureKind::Metafile) {
    // The size comes from the plot area, from the setup's metafile entries or, for any other
    // value, from the entries in `view` itself.
    switch (view.MetafileSizeFrom.value) {
      case SIZE_FROM_VIEW: size = GetClientSizeHundredthsMM(area_); break;
      case SIZE_FROM_FILE_SETUP: size = MetafileSizeToHundredthsMM(setup.MetafileSetup); break;
      default: size = MetafileSizeToHundredthsMM(view.MetafileView); break;
    }
  } else {
    const bool jpeg = kind == PictureKind::Jpeg;
    const int from = jpeg ? view.JpegSizeFrom.value : view.bitmapSizeFrom.value;
    const CFileOptions& entries = jpeg ? setup.JpegSetup : setup.BitmapSetup;
    const CFileOptions& own = jpeg ? view.JpegView : view.BitmapView;
    switch (from) {
      case SIZE_FROM_VIEW: size = {static_cast<double>(area_->width()), static_cast<double>(area_->height())}; break;
      case SIZE_FROM_FILE_SETUP: size = {double(entries.OutputWidth), double(entries.OutputHeight)}; break;
      default: size = {double(own.OutputWidth), double(own.OutputHeight)}; break;
    }
  }
  if (!CheckSize(size)) return false;
  *width = TruncatedInt(size.width);
  *height = TruncatedInt(size.height);
  return true;
}

// Answers yes without asking when the warning is off, Yes to All was given earlier in the batch,
// or nothing exists at `path`. A `count` below 2 forgets an earlier Yes to All, so a single save
// asks again. `path` is not const: callers write to it as it stands after the question.
int CPlotView::ConfirmOverwrite(std::string& path, int count) {
  if (count < 2) yes_to_all_ = false;
  std::error_code error;
  // With an error code, exists does not throw; a path whose status cannot be determined counts as
  // absent.
  if (!context_.overwriteWarning || yes_to_all_ || !std::filesystem::exists(path, error)) return IDC_OVERWRITE_YES;
  const int answer = context_.askOverwrite(path, this, count);
  if (answer == IDC_OVERWRITE_YES_ALL) yes_to_all_ = true;
  return answer;
}

// SaveShown, FileAll and AutomaticOutput all write through here, so the check that keeps input
// files from being overwritten covers each of them. On false the error has already been shown.
bool CPlotView::WritePicture(const std::string& path, int file, PictureKind kind, int width, int height) {
  for (const CPlotDataFile* input : context_.files) {
    if (IsSameFile(path, input->GetPath())) {
      OutputError(path + " is an input file and cannot be replaced by a picture.", kOutputFileError);
      return false;
    }
  }
  const SChartPicture picture = PictureOf(file);
  if (picture.model == nullptr || !WriteChartPicture(path, picture, kind, width, height)) {
    OutputError(path + " could not be written.", kOutputFileError);
    return false;
  }
  return true;
}

// The size is settled before the dialog opens, so an unusable size stops the save before the user
// picks a name.
void CPlotView::SaveShown(PictureKind kind) {
  if (ShownChart() == nullptr) return;
  int width = 0, height = 0;
  if (!FileSize(context_.setup->FileOptionsView, kind, &width, &height)) return;
  const std::string proposed = context_.setup->BuildPictureFileName(shown_, PictureExtension(kind));
  // Only the file name of the proposal is kept: with output_dir_ "/plots", a proposed
  // "/data/a.jpg" becomes "/plots/a.jpg".
  std::string path = (std::filesystem::path(output_dir_) / std::filesystem::path(proposed).filename()).string();
  const SSaveDialog dialog = SaveDialogOf(kind);
  if (!ui::GetSaveFileName(this, dialog.title, dialog.filter, path, std::string(".") + PictureExtension(kind), false)) {
    return;
  }
  const int answer = ConfirmOverwrite(path, 1);
  // No also goes on to the write, with `path` as the question left it; other answers, such as
  // Cancel, end the save.
  if (answer != IDC_OVERWRITE_YES && answer != IDC_OVERWRITE_YES_ALL && answer != IDC_OVERWRITE_NO) return;
  // The directory is remembered only after a successful write.
  if (WritePicture(path, shown_, kind, width, height)) {
    output_dir_ = std::filesystem::path(path).parent_path().string();
  }
}

void CPlotView::CopyShown(PictureKind kind) {
  const SChartPicture picture = PictureOf(shown_);
  if (picture.model == nullptr) return;
  int width = 0, height = 0;
  if (!FileSize(context_.setup->ClipOptionsView, kind, &width, &height)) return;
  if (!CopyChartToClipboard(picture, kind, width, height)) {
    OutputError("The chart could not be copied to the clipboard.", kOutputFileError);
  }
}

// Goes through the files starting with the shown one. Each other chart is built, hidden, written
// and dropped within its own step, while the shown chart stays.
void CPlotView::FileAll(PictureKind kind) {
  if (RunGoing() || !MultiFile()) return;
  g_BrowseInitialFolder = output_dir_;
  if (!BrowseForFolder(this, "Select Output Directory")) return;
  output_dir_ = g_BrowseChosenFolder;
  int width = 0, height = 0;
  if (!FileSize(context_.setup->FileOptionsView, kind, &width, &height)) return;
  // ConfirmOverwrite resets this only for a single file, so without this line a Yes to All would
  // carry over from the previous batch.
  yes_to_all_ = false;
  const int count = static_cast<int>(context_.files.size());
  const int first = shown_;
  for (int step = 0; step < count; ++step) {
    // Wraps around: with four files and file 2 shown, the order is 2, 3, 0, 1.
    const int i = (first + step) % count;
    if (i != shown_) {
      // building_ names the file only while BuildFor runs and returns to -1 after a failed build
      // too.
      building_ = i;
      const bool built = BuildFor(i);
      building_ = -1;
      if (!built) continue;
      if (state_.charts[i]) state_.charts[i]->hide();
    }
    const std::string proposed = context_.setup->BuildPictureFileName(i, PictureExtension(kind));
    std::string path = (std::filesystem::path(output_dir_) / std::filesystem::path(proposed).filename()).string();
    const int answer = ConfirmOverwrite(path, count);
    if (answer == IDC_OVERWRITE_YES || answer == IDC_OVERWRITE_YES_ALL || answer == IDC_OVERWRITE_NO) {
      WritePicture(path, i, kind, width, height);
    }
    if (i != shown_) DropChart(i);
    // Cancel ends the batch and switches the window to the file reached, whose temporary chart has
    // been dropped just before.
    if (answer == IDC_OVERWRITE_CANCEL) {
      if (i != shown_) ChangeFile(i, true);
      return;
    }
  }
}

// Prints the shown chart, or all charts starting with it. A size of zero by zero stands for the
// full page and therefore skips the size check. A null `printer` is reported here, so callers can
// pass on what MakePrinter gave them.
bool CPlotView::PrintPages(QPrinter* printer, int orientation, SOutputSize size, bool all) {
  if (printer == nullptr) {
    OutputError(kNoPrinterText, kPrintErrorCaption);
    return false;
  }
  if (size.width != 0.0 || size.height != 0.0) {
    if (!CheckSize(size)) return false;
  }
  const int count = all ? ChartCount() : 1;
  const int first = shown_;
  // Supplies the chart for page `p`, building it on demand: with three charts and file 1 shown,
  // pages 0, 1, 2 are files 1, 2, 0. The shown chart is built as well if its slot is empty, and it
  // is not hidden.
  auto page = [&](int p) -> SChartPicture {
    const int i = all ? (first + p) % count : first;
    if (i != shown_ || state_.charts[i].isNull()) {
      building_ = i;
      BuildFor(i);
      building_ = -1;
      if (i != shown_ && state_.charts[i]) state_.charts[i]->hide();
    }
    return PictureOf(i);
  };
  // Releases a chart that `page` built for printing; the shown one must survive because the window
  // still uses it.
  auto done = [&](int p) {
    const int i = all ? (first + p) % count : first;
    if (i != shown_) DropChart(i);
  };
  std::string error;
  if (!PrintCharts(*printer, orientation, size, count, page, done, &error)) {
    OutputError(error, kPrintErrorCaption);
    return false;
  }
  return true;
}

namespace {

// The empty size returned for a full page is the value PrintPages exempts from its check.
SOutputSize ViewPrintSize(const CChartViewPsu& setup, const QWidget* area) {
  if (setup.PrintOptionsView.PrintFullPage) return {};
  switch (setup.PrintSizeFrom.value) {
    case SIZE_FROM_VIEW: return GetClientSizeHundredthsMM(area);
    case SIZE_FROM_FILE_SETUP: return PrintSizeToHundredthsMM(setup.PrintSetup);
    default: return PrintSizeToHundredthsMM(setup.PrintOptionsView);
  }
}

}  // namespace

void CPlotView::PrintShown(bool withDialog) {
  if (ShownChart() == nullptr) return;
  std::unique_ptr<QPrinter> printer = MakePrinter();
  // With the dialog the user may still print into a file when no printer is installed.
  if (!printer && withDialog) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  int orientation = context_.setup->PrintOptionsView.Orientation.value;
  if (printer && withDialog) {
    // Applied before the dialog opens, so that it starts from the orientation in the setup.
    ApplyOrientation(*printer, orientation);
    if (!ui::PrintDialog(this, *printer)) return;
    orientation = 0;  // what the dialog left chosen
  }
  PrintPages(printer.get(), orientation, ViewPrintSize(*context_.setup, area_), false);
}

// Prints without a dialog, and does nothing while a run is going or without several files.
void CPlotView::PrintAll() {
  if (RunGoing() || !MultiFile()) return;
  std::unique_ptr<QPrinter> printer = MakePrinter();
  PrintPages(printer.get(), context_.setup->PrintOptionsView.Orientation.value, ViewPrintSize(*context_.setup, area_),
             true);
}

// Produces the output of a run from the setup alone, without an overwrite question. A chart that
// fails to build or write clears completed_ but does not stop the remaining files. The window is
// destroyed at the end in either case.
void CPlotView::AutomaticOutput() {
  const CChartViewPsu& setup = *context_.setup;
  completed_ = true;
  const int type = setup.OutputType.value;
  if (type == OUTPUT_TYPE_PRINTER) {
    const SOutputSize size = setup.PrintSetup.PrintFullPage ? SOutputSize{} : PrintSizeToHundredthsMM(setup.PrintSetup);
    std::unique_ptr<QPrinter> printer = MakePrinter();
    // Makes the pages start with file 0, since PrintPages begins at the shown file.
    shown_ = 0;
    PrintPages(printer.get(), setup.PrintSetup.Orientation.value, size, true);
  } else {
    // Any type other than printer, metafile or Jpeg is written as a bitmap.
    const PictureKind kind = type == OUTPUT_TYPE_METAFILE ? PictureKind::Metafile
                             : type == OUTPUT_TYPE_JPEG   ? PictureKind::Jpeg
                                                          : PictureKind::Bitmap;
    SOutputSize size;
    if (kind == PictureKind::Metafile) size = MetafileSizeToHundredthsMM(setup.MetafileSetup);
    const CFileOptions& pixels = kind == PictureKind::Jpeg ? setup.JpegSetup : setup.BitmapSetup;
    if (kind != PictureKind::Metafile) size = {double(pixels.OutputWidth), double(pixels.OutputHeight)};
    if (CheckSize(size)) {
      for (int i = 0; i < ChartCount(); ++i) {
        building_ = i;
        const bool built = BuildFor(i);
        building_ = -1;
        if (!built) {
          completed_ = false;
          continue;
        }
        WritePicture(setup.BuildPictureFileName(i, PictureExtension(kind)), i, kind, TruncatedInt(size.width),
                     TruncatedInt(size.height));
        if (i != shown_) DropChart(i);
      }
    }
  }
  // Result and callback are copied to locals first, so that no member is read after DestroyWindow.
  const bool completed = completed_;
  auto done = context_.automaticOutputDone;
  DestroyWindow();
  if (done) done(completed);
}

void CPlotView::RunOptionsDialog(int id) {
  CChartViewPsu& setup = *context_.setup;
  if (id == ID_PLOT_PRINT_OPTIONS) {
    if (DoPrintOutputOptionsDlg(this, area_, setup) == IDOK) {
      // The shown chart's model holds its own orientation and has to be brought in line with the
      // accepted setup.
      if (chart::ChartWidget* chart = ShownChart()) chart->Model().print_orientation = setup.PrintOptionsView.Orientation.value;
    }
    return;
  }
  // The last argument tells the file options (true) from the clipboard options (false).
  DoOutputOptionsDlg(this, area_, setup, id == ID_PLOT_FILE_OPTIONS);
}

}  // namespace castflow::plot
