// The plotting File Setup page's output section: printer or picture type, orientation,
// full page, units and size, read back when the page is left; and the unit change that
// converts the page's sizes and the view records of the same kind.
#include "plot/pages/chart_view_file_page.h"
#include "platform/ui/edit_readers.h"
#include "plot/units/output_units.h"

namespace {

// These two kinds keep whole pixel counts in a CFileOptions record; the printer and the metafile
// keep double sizes together with a unit.
bool IsPixelType(int type) { return type == OUTPUT_TYPE_JPEG || type == OUTPUT_TYPE_BITMAP; }

}  // namespace

// Follows the stored type, not the combo, so a new choice shows here once OnSelChange has stored
// it.
std::string CChartViewFilePage::GetOutputFileExtension() {
  return CPlotSetupBase::OutputTypeExtension(Setup().OutputType.value);
}

void CChartViewFilePage::RefreshOutputControls() {
  if (!IsCreated()) return;
  const CChartViewPsu& setup = Setup();
  ComboSetCurSel(IDC_OUTPUT_TYPE, setup.OutputType.value);
  ComboSetCurSel(IDC_ORIENTATION, setup.PrintSetup.Orientation.value);
  CheckDlgButton(IDC_PRINT_FULL_PAGE, setup.PrintSetup.PrintFullPage);
  ShowOutputType();
}

// Works from the setup record and not from the controls, so a caller must store a changed type or
// full page choice before calling it.
void CChartViewFilePage::ShowOutputType() {
  if (!IsCreated()) return;
  CChartViewPsu& setup = Setup();
  const int type = setup.OutputType.value;
  const bool printer = type == OUTPUT_TYPE_PRINTER;
  EnableWindow(IDC_ORIENTATION, printer);
  EnableWindow(IDC_PRINT_FULL_PAGE, printer);
  // A printer set to full page needs no typed size. PrintFullPage counts for the printer alone:
  // with it on, a metafile still has its units and size enabled.
  const bool sizes = !printer || !setup.PrintSetup.PrintFullPage;
  for (int id : {IDC_OUTPUT_UNITS, IDC_OUTPUT_WIDTH, IDC_OUTPUT_HEIGHT}) EnableWindow(id, sizes);
  // Starts from the kept rectangle on each call, so the widening below does not add up when the
  // page is shown again.
  castflow::ui::Rect label = m_UnitsLabelRect;
  if (IsPixelType(type)) {
    ShowWindow(IDC_OUTPUT_UNITS, SW_HIDE);
    // The pixel text is longer and takes the room of the hidden units list: a label 40 wide
    // becomes 100.
    label.width = label.width * 5 / 2;
    SetControlRect(IDC_OUTPUT_UNITS_LABEL, label);
    SetDlgItemText(IDC_OUTPUT_UNITS_LABEL, "Units are in pixels");
    const CFileOptions& pixels = type == OUTPUT_TYPE_JPEG ? setup.JpegSetup : setup.BitmapSetup;
    IntToEdit(pixels.OutputWidth, this, IDC_OUTPUT_WIDTH);
    IntToEdit(pixels.OutputHeight, this, IDC_OUTPUT_HEIGHT);
  } else {
    SetControlRect(IDC_OUTPUT_UNITS_LABEL, label);
    SetDlgItemText(IDC_OUTPUT_UNITS_LABEL, "Units");
    ShowWindow(IDC_OUTPUT_UNITS, SW_SHOW);
    const int units = printer ? setup.PrintSetup.OutputUnits.value : setup.MetafileSetup.OutputUnits.value;
    ComboSetCurSel(IDC_OUTPUT_UNITS, units);
    DoubleToEdit(printer ? setup.PrintSetup.OutputWidth : setup.MetafileSetup.OutputWidth, this, IDC_OUTPUT_WIDTH);
    DoubleToEdit(printer ? setup.PrintSetup.OutputHeight : setup.MetafileSetup.OutputHeight, this, IDC_OUTPUT_HEIGHT);
  }
}

// The stored type picks the record to fill. OnSelChange relies on this: the combo already shows
// the new type while the edits still hold the sizes of the old one.
BOOL CChartViewFilePage::ReadOutputSizes() {
  CChartViewPsu& setup = Setup();
  try {
    switch (setup.OutputType.value) {
      case OUTPUT_TYPE_PRINTER:
        // The limit is inclusive, so a size of 0 passes and a negative one is refused.
        EditToDoubleTest(this, IDC_OUTPUT_WIDTH, setup.PrintSetup.OutputWidth, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
        EditToDoubleTest(this, IDC_OUTPUT_HEIGHT, setup.PrintSetup.OutputHeight, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
        break;
      case OUTPUT_TYPE_METAFILE:
        EditToDoubleTest(this, IDC_OUTPUT_WIDTH, setup.MetafileSetup.OutputWidth, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
        EditToDoubleTest(this, IDC_OUTPUT_HEIGHT, setup.MetafileSetup.OutputHeight, nullptr, TEST_GREATER_OR_EQUAL,
                         0.0);
        break;
      // Takes JPEG by name and treats what is left as a bitmap. Pixel sizes are checked against
      // both a lower and an upper limit.
      default: {
        CFileOptions& pixels = setup.OutputType.value == OUTPUT_TYPE_JPEG ? setup.JpegSetup : setup.BitmapSetup;
        EditToIntRange(this, IDC_OUTPUT_WIDTH, pixels.OutputWidth, CFileOptions::kMinPixels, CFileOptions::kMaxPixels);
        EditToIntRange(this, IDC_OUTPUT_HEIGHT, pixels.OutputHeight, CFileOptions::kMinPixels,
                       CFileOptions::kMaxPixels);
        break;
      }
    }
  } catch (const castflow::ui::UserException&) {
    // The exception ends here as FALSE: OnKillActive passes it on, and OnSelChange puts the combo
    // back.
    return FALSE;
  }
  return TRUE;
}

BOOL CChartViewFilePage::OnKillActive() {
  if (!CFilePropPage::OnKillActive()) return FALSE;
  return ReadOutputSizes();
}

// Converts the sizes in the record, not the text in the edits, so ReadOutputSizes has to run first
// or numbers just typed would be lost.
void CChartViewFilePage::OnOutputUnitsChanged() {
  CChartViewPsu& setup = Setup();
  const bool printer = setup.OutputType.value == OUTPUT_TYPE_PRINTER;
  CRangedInt& units = printer ? setup.PrintSetup.OutputUnits : setup.MetafileSetup.OutputUnits;
  // Must be taken before SetValue, because units refers to the record and changes with it.
  const int from = units.value;
  // When the new unit is not accepted nothing is converted, so the sizes and their unit still
  // agree.
  if (!units.SetValue(ComboGetCurSel(IDC_OUTPUT_UNITS))) return;
  const int to = units.value;
  auto convert = [from, to](double& value) { value = castflow::plot::ConvertSizeUnits(from, to, value); };
  // References, so that convert changes the record itself; the edits are then filled from the
  // result.
  double& width = printer ? setup.PrintSetup.OutputWidth : setup.MetafileSetup.OutputWidth;
  double& height = printer ? setup.PrintSetup.OutputHeight : setup.MetafileSetup.OutputHeight;
  convert(width);
  convert(height);
  if (IsCreated()) {
    DoubleToEdit(width, this, IDC_OUTPUT_WIDTH);
    DoubleToEdit(height, this, IDC_OUTPUT_HEIGHT);
  }
  // The view records of that kind keep their sizes in the same unit.
  if (printer) {
    // Uses the same pair of units as the page's own sizes, which holds as long as both records
    // change unit together. The unit is stored last, after both sizes are converted.
    convert(setup.PrintOptionsView.OutputWidth);
    convert(setup.PrintOptionsView.OutputHeight);
    setup.PrintOptionsView.OutputUnits.SetValue(to);
  } else {
    for (COutputOptionsView* view : {&setup.FileOptionsView, &setup.ClipOptionsView}) {
      convert(view->MetafileView.OutputWidth);
      convert(view->MetafileView.OutputHeight);
      view->MetafileView.OutputUnits.SetValue(to);
    }
  }
}

void CChartViewFilePage::OnSelChange(int id) {
  CChartViewPsu& setup = Setup();
  switch (id) {
    case IDC_OUTPUT_TYPE: {
      // The sizes typed for the type that is left are kept (or the change is refused).
      if (!ReadOutputSizes()) {
        ComboSetCurSel(IDC_OUTPUT_TYPE, setup.OutputType.value);
        return;
      }
      setup.OutputType.SetValue(ComboGetCurSel(IDC_OUTPUT_TYPE));
      // The type is stored by now, which ShowOutputType needs to pick the record it shows.
      ShowOutputType();
      // Comes after the type is stored as well, since GetOutputFileExtension reads it from the
      // record.
      UpdateOutputFile(TRUE);
      break;
    }
    case IDC_ORIENTATION:
      setup.PrintSetup.Orientation.SetValue(ComboGetCurSel(IDC_ORIENTATION));
      break;
    case IDC_OUTPUT_UNITS: {
      const bool printer = setup.OutputType.value == OUTPUT_TYPE_PRINTER;
      // Kept to put the combo back when a typed size is refused.
      const int stored = printer ? setup.PrintSetup.OutputUnits.value : setup.MetafileSetup.OutputUnits.value;
      // The typed sizes are still in the old unit, so they are read before the new one is stored
      // and the conversion is made.
      if (ReadOutputSizes()) {
        OnOutputUnitsChanged();
      } else {
        ComboSetCurSel(IDC_OUTPUT_UNITS, stored);
      }
      break;
    }
    default:
      CFilePropPage::OnSelChange(id);
      break;
  }
}
