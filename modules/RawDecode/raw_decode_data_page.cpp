/*
 * Lays out the page and moves values between its controls and the setup record held by the file
 * page. The template is built first, then OnInitDialog fills the lists and ShowFields copies the
 * setup into the controls. ReadFields takes most values back in one pass, while the choice of
 * files to create is stored as soon as it changes. The variable list is edited directly in the
 * setup by the dialog that ChooseVariables opens.
 */
#include "modules/RawDecode/raw_decode_data_page.h"

#include <filesystem>
#include <system_error>

#include "modules/RawDecode/convert_calc_dlg.h"
#include "modules/RawDecode/raw_decode_file_page.h"
#include "modules/RawDecode/raw_decode_names.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kCheckHeight = 10;
constexpr int kEditWidth = 48;
constexpr int kCheckBoxExtra = 16;  // the box in front of a check box's text
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 14;

// The caller passes one label width for a group of rows so that their edit fields line up. Both
// controls must exist before PosRight can relate them.
void AddEditRow(CBuildDlg& t, int labelId, const char* label, int labelWidth, int editId) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, labelId, label, labelWidth, kRowHeight);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, editId, "", kEditWidth, kRowHeight);
  t.PosRight(editId, labelId, 0);
}

void AddListRow(CBuildDlg& t, int labelId, const char* label, int labelWidth, int listId,
                const char* const* entries, int count) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, labelId, label, labelWidth, kRowHeight);
  // The width leaves 20 beyond the longest entry, and the height includes the opened list: three
  // entries give 16 + 12 * 3 = 52.
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, listId, "", t.FindMaxExtent(entries, count) + 20, 16 + 12 * count);
  t.PosRight(listId, labelId, 0);
}

// Moves a finished row under another one. The control is placed again because its first position
// was taken from the label before the label moved.
void Below(CBuildDlg& t, int labelId, int controlId, int aboveId, int gap) {
  t.PosBelow(labelId, aboveId, gap);
  t.PosRight(controlId, labelId, 0);
}

}  // namespace

// Each row hangs from the label above it, so the chain has to be built from top to bottom; a new
// row needs the following Below call pointed at its label.
CBuildDlg BuildRawDecodeDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  const char* const toEnd = "Process scans to end of file";
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_RAW_TO_END, toEnd, t.FindExtent(toEnd) + kCheckBoxExtra,
               kCheckHeight);
  // Three label widths are measured, one per group, each from the text of one label in that group
  // plus 8. A longer label added to a group must become the measured one.
  const int scanWidth = t.FindExtent("Scans to skip over") + 8;
  const int listWidth = t.FindExtent("Convert data from") + 8;
  const int rangeWidth = t.FindExtent("Source of scan range data") + 8;

  AddEditRow(t, IDC_RAW_SKIP_LABEL, "Scans to skip over", scanWidth, IDC_RAW_SKIP);
  Below(t, IDC_RAW_SKIP_LABEL, IDC_RAW_SKIP, IDC_RAW_TO_END, 6);
  AddEditRow(t, IDC_RAW_PROCESS_LABEL, "Scans to process", scanWidth, IDC_RAW_PROCESS);
  Below(t, IDC_RAW_PROCESS_LABEL, IDC_RAW_PROCESS, IDC_RAW_SKIP_LABEL, 4);
  AddListRow(t, IDC_RAW_FORMAT_LABEL, "Output format", listWidth, IDC_RAW_OUTPUT_FORMAT, kOutputFormatNames,
             kOutputFormatCount);
  Below(t, IDC_RAW_FORMAT_LABEL, IDC_RAW_OUTPUT_FORMAT, IDC_RAW_PROCESS_LABEL, 12);
  AddListRow(t, IDC_RAW_CAST_LABEL, "Convert data from", listWidth, IDC_RAW_FROM_CAST, kFromCastNames,
             kFromCastCount);
  Below(t, IDC_RAW_CAST_LABEL, IDC_RAW_FROM_CAST, IDC_RAW_FORMAT_LABEL, 6);
  AddListRow(t, IDC_RAW_CREATE_LABEL, "Create file types", listWidth, IDC_RAW_CREATE_FILE, kCreateFileNames,
             kCreateFileCount);
  Below(t, IDC_RAW_CREATE_LABEL, IDC_RAW_CREATE_FILE, IDC_RAW_CAST_LABEL, 6);
  AddListRow(t, IDC_RAW_SOURCE_LABEL, "Source of scan range data", rangeWidth, IDC_RAW_SOURCE, kScanRangeSourceNames,
             kScanRangeSourceCount);
  Below(t, IDC_RAW_SOURCE_LABEL, IDC_RAW_SOURCE, IDC_RAW_CREATE_LABEL, 14);
  AddEditRow(t, IDC_RAW_OFFSET_LABEL, "Scan range offset [s]", rangeWidth, IDC_RAW_OFFSET);
  Below(t, IDC_RAW_OFFSET_LABEL, IDC_RAW_OFFSET, IDC_RAW_SOURCE_LABEL, 6);
  AddEditRow(t, IDC_RAW_DURATION_LABEL, "Scan range duration [s]", rangeWidth, IDC_RAW_DURATION);
  Below(t, IDC_RAW_DURATION_LABEL, IDC_RAW_DURATION, IDC_RAW_OFFSET_LABEL, 4);
  const char* const merge = "Merge separate header file";
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_RAW_MERGE_HEADER, merge, t.FindExtent(merge) + kCheckBoxExtra,
               kCheckHeight);
  t.PosBelow(IDC_RAW_MERGE_HEADER, IDC_RAW_DURATION_LABEL, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_RAW_SELECT_VARIABLES, "Select Output Variables...", kButtonWidth,
               kButtonHeight);
  t.PosBelow(IDC_RAW_SELECT_VARIABLES, IDC_RAW_MERGE_HEADER, 12);
  t.SetMargins(8, 6);
  return t;
}

CRawDecodeDataPage::CRawDecodeDataPage(CRawDecodeFilePage* filePage)
    : CDataSetupPage(filePage, BuildRawDecodeDataTemplate()), m_pRawFilePage(filePage) {
  // Makes this page known to the file page, which refreshes it and sends the user here when no
  // variables are chosen.
  filePage->SetDataPage(this);
}

// Returns the file page's own record by reference, so a change made here is seen by both pages at
// once.
CRawDecodePsu& CRawDecodeDataPage::Setup() { return m_pRawFilePage->Setup(); }

// The lists are filled before ShowFields, since a selection can only be set on entries that are
// there.
BOOL CRawDecodeDataPage::OnInitDialog() {
  FillCombo(this, IDC_RAW_OUTPUT_FORMAT, kOutputFormatNames, kOutputFormatCount);
  FillCombo(this, IDC_RAW_FROM_CAST, kFromCastNames, kFromCastCount);
  FillCombo(this, IDC_RAW_CREATE_FILE, kCreateFileNames, kCreateFileCount);
  FillCombo(this, IDC_RAW_SOURCE, kScanRangeSourceNames, kScanRangeSourceCount);
  ShowFields();
  return TRUE;
}

void CRawDecodeDataPage::ShowFields() {
  // The file page may change the setup before this page has controls; OnInitDialog then shows the
  // current values later.
  if (!IsCreated()) return;
  const CRawDecodePsu& setup = Setup();
  CheckDlgButton(IDC_RAW_TO_END, setup.ProcessScansToEnd ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(IDC_RAW_PROCESS, setup.ProcessScansToEnd ? FALSE : TRUE);
  IntToEdit(setup.ScansToSkip, this, IDC_RAW_SKIP);
  IntToEdit(setup.ScansToProcess, this, IDC_RAW_PROCESS);
  CheckDlgButton(IDC_RAW_MERGE_HEADER, setup.MergeHeaderFile ? BST_CHECKED : BST_UNCHECKED);
  // The stored values double as list positions, which ties the order of the name arrays to the
  // setup.
  ComboSetCurSel(IDC_RAW_OUTPUT_FORMAT, setup.OutputFormat.value);
  ComboSetCurSel(IDC_RAW_FROM_CAST, setup.FromCast.value);
  ComboSetCurSel(IDC_RAW_CREATE_FILE, setup.CreateFile.value);
  ComboSetCurSel(IDC_RAW_SOURCE, setup.ScanRangeSource.value);
  DoubleToEdit(setup.ScanRangeOffset, this, IDC_RAW_OFFSET, "%g");
  DoubleToEdit(setup.ScanRangeDuration, this, IDC_RAW_DURATION, "%g");
  std::error_code error;
  // Choosing variables needs a configuration, so the button is greyed when the path is empty or
  // names no regular file. Passing an error code keeps a failed file query from throwing.
  EnableWindow(IDC_RAW_SELECT_VARIABLES,
               std::filesystem::is_regular_file(setup.InstrumentPath, error) ? TRUE : FALSE);
  // Must follow the selection of the create-file entry above, because it reads the combo box and
  // not the setup.
  UpdateBottleRows();
}

void CRawDecodeDataPage::UpdateBottleRows() {
  // Position 0 makes only the .cnv file and disables the range rows; positions 1 and 2 both make a
  // .ros file and enable them.
  const BOOL bottles = ComboGetCurSel(IDC_RAW_CREATE_FILE) > 0 ? TRUE : FALSE;
  EnableWindow(IDC_RAW_SOURCE, bottles);
  EnableWindow(IDC_RAW_OFFSET, bottles);
  EnableWindow(IDC_RAW_DURATION, bottles);
}

void CRawDecodeDataPage::OnClicked(int id) {
  if (id == IDC_RAW_TO_END) {
    // Only the enabled state follows the click; the setting itself is stored by ReadFields.
    EnableWindow(IDC_RAW_PROCESS, IsDlgButtonChecked(IDC_RAW_TO_END) == BST_CHECKED ? FALSE : TRUE);
  } else if (id == IDC_RAW_SELECT_VARIABLES) {
    ChooseVariables();
  }
}

void CRawDecodeDataPage::ChooseVariables() {
  CConfigCTD& config = m_pRawFilePage->GetModule()->m_ConfigCTD;
  // A configuration already loaded is used as it is; the setup's path is opened only when there is
  // none. If that fails, the loader's message is shown and the variable list stays untouched.
  if (config.GetCTD() == nullptr && !config.SelectConFile(Setup().InstrumentPath)) {
    m_pRawFilePage->PageMessageBox(config.GetLastError(), "Cannot Open Instrument Configuration File",
                                   MB_OK | MB_ICONWARNING);
    return;
  }
  // The dialog works on the setup's list itself, so an accepted choice needs no copying back. An
  // automatic run passes FALSE and gets no dialog.
  DispConvertCalcDlg(Setup().CalcArray, &m_VariableDialogState, "Select Output Variables", config.GetCTD(),
                     m_pRawFilePage->m_AutoStart ? FALSE : TRUE, this);
}

void CRawDecodeDataPage::OnSelChange(int id) {
  if (id != IDC_RAW_CREATE_FILE) return;
  UpdateBottleRows();
  // Stored at once because ReadFields does not read this combo box.
  Setup().CreateFile.SetValue(ComboGetCurSel(IDC_RAW_CREATE_FILE));
}

// Values go straight into the live setup one after another, so when an entry throws, those above
// it are already stored.
void CRawDecodeDataPage::ReadFields() {
  CRawDecodePsu& setup = Setup();
  setup.ProcessScansToEnd = IsDlgButtonChecked(IDC_RAW_TO_END) == BST_CHECKED ? 1 : 0;
  EditToSetting(this, IDC_RAW_SKIP, setup.ScansToSkip, setup.kScansToSkipRange, "Scans to skip over");
  // Read and checked even while the field is greyed by the process-to-end box, so it must hold a
  // valid number then too.
  EditToSetting(this, IDC_RAW_PROCESS, setup.ScansToProcess, setup.kScansToProcessRange, "Scans to process");
  setup.MergeHeaderFile = IsDlgButtonChecked(IDC_RAW_MERGE_HEADER) == BST_CHECKED ? 1 : 0;
  setup.OutputFormat.SetValue(ComboGetCurSel(IDC_RAW_OUTPUT_FORMAT));
  setup.FromCast.SetValue(ComboGetCurSel(IDC_RAW_FROM_CAST));
  setup.ScanRangeSource.SetValue(ComboGetCurSel(IDC_RAW_SOURCE));
  // The offset is read without a range, whereas the duration below has to lie within its own.
  EditToDouble(this, IDC_RAW_OFFSET, setup.ScanRangeOffset, "Scan range offset [s]");
  EditToSetting(this, IDC_RAW_DURATION, setup.ScanRangeDuration, setup.kScanRangeDurationRange,
                "Scan range duration [s]");
}
