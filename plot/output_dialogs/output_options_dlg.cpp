/*
 * Runs the dialog that sets data format and output size for files or the clipboard. m_Stored holds
 * the accepted settings and fills the controls, while m_Working takes what is read back from them.
 * ShowFormat() loads one format's settings and ShowSizeSource() the size shown for the chosen
 * source. Before the format changes or the dialog closes, CheckFormat() must bring the controls
 * into m_Working; only then is it compared with or copied to m_Stored.
 */
#include "plot/output_dialogs/output_options_dlg.h"

#include <cstdio>

#include "platform/msgbox/message_box.h"
#include "platform/ui/edit_readers.h"
#include "platform/ui/user_exception.h"
#include "plot/output_dialogs/size_source.h"
#include "plot/output_dialogs/view_units.h"
#include "plot/setup/chart_view_psu.h"

using namespace castflow::plot;

namespace {

constexpr SSizeControlIds kOutputSizeIds = {IDC_OUT_SIZE_FROM_LABEL, IDC_OUT_SIZE_FROM,   IDC_OUT_UNITS,
                                            IDC_OUT_WIDTH_TEXT,      IDC_OUT_HEIGHT_TEXT, IDC_OUT_WIDTH_LABEL,
                                            IDC_OUT_HEIGHT_LABEL,    IDC_OUT_WIDTH_EDIT,  IDC_OUT_HEIGHT_EDIT};

}  // namespace

CBuildDlg BuildOutputOptionsTemplate(bool forFiles) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, forFiles ? "File Output Options" : "Clipboard Output Options");
  // Both column widths are measured from the longest text, then shared with the size controls so
  // the two parts line up.
  const int label = t.FindExtent("Size determined by") + 8;
  const int list = t.FindMaxExtent(SIZE_SOURCE_NAMES, 3) + 20;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OUT_FORMAT_LABEL, "Data format", label, 12);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_OUT_FORMAT, "", list, 40);
  t.PosRight(IDC_OUT_FORMAT, IDC_OUT_FORMAT_LABEL, 0);
  AddSizeSourceControls(t, kOutputSizeIds, IDC_OUT_FORMAT_LABEL, label, list);
  return t;
}

COutputOptionsDlg::COutputOptionsDlg(CChartViewPsu& setup, const QWidget* plotArea, bool forFiles, HWND parent)
    : CDynDlg(BuildOutputOptionsTemplate(forFiles), parent),
      m_Setup(setup),
      m_Stored(forFiles ? setup.FileOptionsView : setup.ClipOptionsView),
      m_PlotArea(plotArea) {}

// Returns a reference into the given view, so the same lookup serves for reading m_Stored and for
// changing m_Working. Any format other than JPEG or bitmap gets the metafile's entry.
CRangedInt& COutputOptionsDlg::SizeFrom(COutputOptionsView& view, int format) const {
  if (format == DATA_FORMAT_JPEG) return view.JpegSizeFrom;
  if (format == DATA_FORMAT_BITMAP) return view.bitmapSizeFrom;
  return view.MetafileSizeFrom;
}

// Only metafiles have a selectable unit; -1 marks the formats whose sizes are entered in pixels.
int COutputOptionsDlg::Unit(int format) const {
  return format == DATA_FORMAT_METAFILE ? m_Setup.MetafileSetup.OutputUnits.value : -1;
}

BOOL COutputOptionsDlg::OnInitDialog() {
  FollowMetafileUnits(m_Setup);
  // Both copies start equal, so a later difference comes from the user's changes.
  m_Working = m_Stored;
  FillCombo(this, IDC_OUT_FORMAT, DATA_FORMAT_NAMES, 3);
  FillCombo(this, IDC_OUT_SIZE_FROM, SIZE_SOURCE_NAMES, 3);
  m_Format = m_Stored.DataFormat.value;
  ComboSetCurSel(IDC_OUT_FORMAT, m_Format);
  ShowFormat(m_Format);
  return TRUE;
}

void COutputOptionsDlg::ShowFormat(int format) {
  // Set before anything else is shown, because ShowSizeSource() picks unit and size by m_Format.
  m_Format = format;
  const int source = SizeFrom(m_Stored, format).value;
  ComboSetCurSel(IDC_OUT_SIZE_FROM, source);
  if (format == DATA_FORMAT_METAFILE) {
    DoubleToEdit(m_Stored.MetafileView.OutputWidth, this, IDC_OUT_WIDTH_EDIT, "%g");
    DoubleToEdit(m_Stored.MetafileView.OutputHeight, this, IDC_OUT_HEIGHT_EDIT, "%g");
  } else {
    const CFileOptions& sizes = format == DATA_FORMAT_JPEG ? m_Stored.JpegView : m_Stored.BitmapView;
    IntToEdit(sizes.OutputWidth, this, IDC_OUT_WIDTH_EDIT);
    IntToEdit(sizes.OutputHeight, this, IDC_OUT_HEIGHT_EDIT);
  }
  SetDlgItemText(IDC_OUT_UNITS, UnitsText(Unit(format)));
  m_Source = -1;  // nothing to read back from the edits just filled
  ShowSizeSource(source);
}

// Reads both edits into m_Working, with metafile sizes as decimals from 0 up and the others as
// whole pixels within the CFileOptions limits. A rejected entry arrives as a UserException and
// becomes false, so callers can keep the dialog as it was.
bool COutputOptionsDlg::ReadEdits(int format) {
  try {
    if (format == DATA_FORMAT_METAFILE) {
      EditToDoubleTest(this, IDC_OUT_WIDTH_EDIT, m_Working.MetafileView.OutputWidth, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
      EditToDoubleTest(this, IDC_OUT_HEIGHT_EDIT, m_Working.MetafileView.OutputHeight, nullptr, TEST_GREATER_OR_EQUAL,
                       0.0);
    } else {
      CFileOptions& sizes = format == DATA_FORMAT_JPEG ? m_Working.JpegView : m_Working.BitmapView;
      EditToIntRange(this, IDC_OUT_WIDTH_EDIT, sizes.OutputWidth, CFileOptions::kMinPixels, CFileOptions::kMaxPixels);
      EditToIntRange(this, IDC_OUT_HEIGHT_EDIT, sizes.OutputHeight, CFileOptions::kMinPixels, CFileOptions::kMaxPixels);
    }
  } catch (const castflow::ui::UserException&) {
    return false;
  }
  return true;
}

void COutputOptionsDlg::ShowSizeSource(int source) {
  // Leaving the entries source reads the edits first; if they are rejected, the list returns to
  // the old source and nothing else changes. With m_Source at -1, as ShowFormat() sets it, the
  // test fails and no edits are read.
  if (m_Source == SIZE_FROM_ENTRIES && source != m_Source && !ReadEdits(m_Format)) {
    ComboSetCurSel(IDC_OUT_SIZE_FROM, m_Source);
    return;
  }
  m_Source = source;
  const int unit = Unit(m_Format);
  double width = 0.0, height = 0.0;
  if (source == SIZE_FROM_VIEW) {
    ViewSizeIn(m_PlotArea, unit, &width, &height);
  } else if (m_Format == DATA_FORMAT_METAFILE) {
    width = m_Setup.MetafileSetup.OutputWidth;
    height = m_Setup.MetafileSetup.OutputHeight;
  } else {
    const CFileOptions& entry = m_Format == DATA_FORMAT_JPEG ? m_Setup.JpegSetup : m_Setup.BitmapSetup;
    width = entry.OutputWidth;
    height = entry.OutputHeight;
  }
  // For the entries source the flag is true; width and height still carry the setup's size in that
  // case.
  ShowSizeSourceControls(*this, kOutputSizeIds, source == SIZE_FROM_ENTRIES, unit, width, height);
}

// Takes the selected source and, if it is the entries source, the edits into m_Working. For the
// other sources the edits aren't read, so their content can't block the user.
bool COutputOptionsDlg::CheckFormat(int format) {
  const int source = ComboGetCurSel(IDC_OUT_SIZE_FROM);
  if (source >= 0 && source <= 2) SizeFrom(m_Working, format).value = source;
  if (SizeFrom(m_Working, format).value != SIZE_FROM_ENTRIES) return true;
  return ReadEdits(format);
}

void COutputOptionsDlg::OnSelChange(int id) {
  if (id == IDC_OUT_SIZE_FROM) {
    ShowSizeSource(ComboGetCurSel(IDC_OUT_SIZE_FROM));
    return;
  }
  if (id != IDC_OUT_FORMAT) return;
  const int format = ComboGetCurSel(IDC_OUT_FORMAT);
  if (format < 0 || format == m_Format) return;
  // The old format must pass first, as its controls are about to be refilled; on failure the list
  // goes back to it.
  if (!CheckFormat(m_Format)) {
    ComboSetCurSel(IDC_OUT_FORMAT, m_Format);
    return;
  }
  COutputOptionsView compared = m_Working;
  // The data format is left out of the comparison, so merely looking at another format doesn't
  // raise the question.
  compared.DataFormat = m_Stored.DataFormat;
  if (compared != m_Stored) {
    char question[128];
    std::snprintf(question, sizeof question, "Do you what to save %s settings?", DATA_FORMAT_NAMES[m_Format]);
    if (MessageBox(this, question, "Options Were Changed", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      compared.DataFormat = m_Stored.DataFormat;
      // Yes updates m_Stored at once, without waiting for OnOK(); No discards the edits. Either
      // way the two copies agree again before ShowFormat() loads the next format.
      m_Stored = compared;
    } else {
      m_Working = m_Stored;
    }
  }
  ShowFormat(format);
}

void COutputOptionsDlg::OnOK() {
  // Returning without calling the base class keeps the dialog open on a rejected entry.
  if (!CheckFormat(m_Format)) return;
  m_Stored = m_Working;
  const int format = ComboGetCurSel(IDC_OUT_FORMAT);
  // Must follow the copy above, which would otherwise overwrite the new choice with the format in
  // m_Working. No selection (-1) keeps the old format.
  if (format >= 0 && format <= 2) m_Stored.DataFormat.value = format;
  CDynDlg::OnOK();
}

namespace castflow::plot {

// Blocks until the dialog closes and returns the result of DoModal().
int DoOutputOptionsDlg(HWND plotWindow, const QWidget* plotArea, CChartViewPsu& setup, bool forFiles) {
  COutputOptionsDlg dialog(setup, plotArea, forFiles, plotWindow);
  return dialog.DoModal();
}

}  // namespace castflow::plot
