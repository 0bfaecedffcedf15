/*
 * Lays out the bin averaging settings as a dialog page and moves them between its controls and the
 * setup record, which is reached through the file page. ShowFields goes from record to controls,
 * ReadFields from controls to record; in between, edits live in the controls alone. The bin types
 * on offer depend on the columns the file page found, so ShowFields must run again when the first
 * input file changes. List positions therefore need not equal stored bin types, and the selected
 * text links the two.
 */
#include "modules/LayerMean/layer_mean_data_page.h"

#include "modules/LayerMean/layer_mean_file_page.h"
#include "modules/LayerMean/layer_mean_names.h"
#include "framework/pages/setting_edit.h"

using castflow::layermean_module::BinsByColumn;

namespace {

constexpr int kRowHeight = 12;
constexpr int kCheckHeight = 10;
constexpr int kEditWidth = 48;
constexpr int kCheckBoxExtra = 16;  // the box in front of a check box's text

// Adds a label and its control side by side. The label itself is not placed here, so a caller that
// then moves it with PosBelow repeats PosRight to bring the control along.
void AddLabelRow(CBuildDlg& t, int labelId, const char* label, int labelWidth, int controlId, DWORD style, int cls,
                 int width, int height) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, labelId, label, labelWidth, kRowHeight);
  t.SetControl(style, cls, controlId, "", width, height);
  t.PosRight(controlId, labelId, 0);
}

void AddCheckBox(CBuildDlg& t, int id, const char* text) {
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, id, text, t.FindExtent(text) + kCheckBoxExtra, kCheckHeight);
}

}  // namespace

// The rows form a chain: each label or check box is placed below the one before it, so a row put
// in between also changes the PosBelow of the row that follows.
CBuildDlg BuildLayerMeanDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  const char* const labels[] = {"Bin type",        "Bin size",
                                "Scans to skip over", "Cast to process",
                                "Surface bin minimum value", "Surface bin maximum value",
                                "Surface bin value"};
  // Every label as wide as the widest, so that the controls stand in one column.
  const int labelWidth = t.FindMaxExtent(labels, 7) + 8;
  const int binListWidth = t.FindMaxExtent(kBinTypeNames, kBinTypeCount) + 20;
  const int castListWidth = t.FindMaxExtent(kCastNames, kCastCount) + 20;

  AddLabelRow(t, IDC_BIN_TYPE_LABEL, labels[0], labelWidth, IDC_BIN_TYPE, STYLE_DROPLIST, CLASS_COMBOBOX,
              binListWidth, 96);
  AddLabelRow(t, IDC_BIN_SIZE_LABEL, labels[1], labelWidth, IDC_BIN_SIZE, STYLE_EDIT, CLASS_EDIT, kEditWidth,
              kRowHeight);
  t.PosBelow(IDC_BIN_SIZE_LABEL, IDC_BIN_TYPE_LABEL, 6);
  t.PosRight(IDC_BIN_SIZE, IDC_BIN_SIZE_LABEL, 0);
  AddCheckBox(t, IDC_NUMBER_SCANS, "Include number of scans per bin");
  t.PosBelow(IDC_NUMBER_SCANS, IDC_BIN_SIZE_LABEL, 12);
  AddCheckBox(t, IDC_EXCLUDE_BAD, "Exclude scans marked bad");
  t.PosBelow(IDC_EXCLUDE_BAD, IDC_NUMBER_SCANS, 6);
  AddLabelRow(t, IDC_SKIP_LABEL, labels[2], labelWidth, IDC_SKIP, STYLE_EDIT, CLASS_EDIT, kEditWidth, kRowHeight);
  t.PosBelow(IDC_SKIP_LABEL, IDC_EXCLUDE_BAD, 12);
  t.PosRight(IDC_SKIP, IDC_SKIP_LABEL, 0);
  AddLabelRow(t, IDC_CAST_LABEL, labels[3], labelWidth, IDC_CAST, STYLE_DROPLIST, CLASS_COMBOBOX, castListWidth, 64);
  t.PosBelow(IDC_CAST_LABEL, IDC_SKIP_LABEL, 6);
  t.PosRight(IDC_CAST, IDC_CAST_LABEL, 0);
  AddCheckBox(t, IDC_SURFACE_BIN, "Include surface bin");
  t.PosBelow(IDC_SURFACE_BIN, IDC_CAST_LABEL, 12);
  AddLabelRow(t, IDC_SURFACE_MIN_LABEL, labels[4], labelWidth, IDC_SURFACE_MIN, STYLE_EDIT, CLASS_EDIT, kEditWidth,
              kRowHeight);
  t.PosBelow(IDC_SURFACE_MIN_LABEL, IDC_SURFACE_BIN, 6);
  t.PosRight(IDC_SURFACE_MIN, IDC_SURFACE_MIN_LABEL, 0);
  AddLabelRow(t, IDC_SURFACE_MAX_LABEL, labels[5], labelWidth, IDC_SURFACE_MAX, STYLE_EDIT, CLASS_EDIT, kEditWidth,
              kRowHeight);
  t.PosBelow(IDC_SURFACE_MAX_LABEL, IDC_SURFACE_MIN_LABEL, 4);
  t.PosRight(IDC_SURFACE_MAX, IDC_SURFACE_MAX_LABEL, 0);
  AddLabelRow(t, IDC_SURFACE_VALUE_LABEL, labels[6], labelWidth, IDC_SURFACE_VALUE, STYLE_EDIT, CLASS_EDIT,
              kEditWidth, kRowHeight);
  t.PosBelow(IDC_SURFACE_VALUE_LABEL, IDC_SURFACE_MAX_LABEL, 4);
  t.PosRight(IDC_SURFACE_VALUE, IDC_SURFACE_VALUE_LABEL, 0);
  t.SetMargins(8, 6);
  return t;
}

// Registers itself with the file page, which needs the pointer to refresh this page.
CLayerMeanDataPage::CLayerMeanDataPage(CLayerMeanFilePage* filePage)
    : CDataSetupPage(filePage, BuildLayerMeanDataTemplate()), m_pLayerFilePage(filePage) {
  filePage->SetDataPage(this);
}

CLayerMeanPsu& CLayerMeanDataPage::Setup() { return m_pLayerFilePage->Setup(); }

BOOL CLayerMeanDataPage::OnInitDialog() {
  // The casts do not depend on the input file, so this list is filled once; the bin types are
  // refilled by ShowFields.
  FillCombo(this, IDC_CAST, kCastNames, kCastCount);
  ShowFields();
  return TRUE;
}

void CLayerMeanDataPage::ShowFields() {
  if (!IsCreated()) return;
  const CLayerMeanPsu& setup = Setup();

  // 1. The bin types the first input file allows, each with its index in the name table.
  ComboResetContent(IDC_BIN_TYPE);
  // With a depth but no pressure column the first types offered are 2 and 6 of the name table, so
  // a list position does not tell the type.
  auto offer = [this](int type) {
    const int index = ComboAddString(IDC_BIN_TYPE, kBinTypeNames[type]);
    ComboSetItemData(IDC_BIN_TYPE, index, type);
  };
  if (m_pLayerFilePage->HasPressure()) {
    offer(BIN_TYPE_PRESSURE);
    offer(BIN_TYPE_PRESSURE_NO_INTERPOLATION);
  }
  if (m_pLayerFilePage->HasDepth()) {
    offer(BIN_TYPE_DEPTH);
    offer(BIN_TYPE_DEPTH_NO_INTERPOLATION);
  }
  offer(BIN_TYPE_SCAN_NUMBER);
  offer(BIN_TYPE_TIME_SECONDS);
  offer(BIN_TYPE_TIME_HOURS);
  int selected = -1;
  if (setup.BinType >= 0 && setup.BinType < kBinTypeCount)
    selected = ComboFindStringExact(IDC_BIN_TYPE, -1, kBinTypeNames[setup.BinType]);
  // A stored type that is out of range or not on offer falls back to the first entry: type 0 with
  // a file that has only a depth column shows "Depth". The record keeps its 0 until ReadFields
  // runs.
  ComboSetCurSel(IDC_BIN_TYPE, selected == CB_ERR ? 0 : selected);

  // 2. The values as stored.
  DoubleToEdit(setup.BinSize, this, IDC_BIN_SIZE, "%g");
  IntToEdit(setup.ScansToSkip, this, IDC_SKIP);
  CheckDlgButton(IDC_NUMBER_SCANS, setup.IncludeNumberScans ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_EXCLUDE_BAD, setup.ExcludeMarkedBad ? BST_CHECKED : BST_UNCHECKED);
  // Unlike a bin type, the stored cast serves directly as the list position.
  ComboSetCurSel(IDC_CAST, setup.CastToProcess.value);
  CheckDlgButton(IDC_SURFACE_BIN, setup.IncludeSurfaceBin ? BST_CHECKED : BST_UNCHECKED);
  DoubleToEdit(setup.SurfaceBinMinVal, this, IDC_SURFACE_MIN, "%g");
  DoubleToEdit(setup.SurfaceBinMaxVal, this, IDC_SURFACE_MAX, "%g");
  DoubleToEdit(setup.SurfaceBinVal, this, IDC_SURFACE_VALUE, "%g");

  // 3. The surface bin row follows the bin type.
  UpdateSurfaceRow();
}

int CLayerMeanDataPage::SelectedBinType() const {
  const int selection = ComboGetCurSel(IDC_BIN_TYPE);
  if (selection == CB_ERR) return -1;
  // Goes from the entry's text back to its index in the name table, which works because no two
  // names are the same.
  return FindItem(ComboGetLBText(IDC_BIN_TYPE, selection).c_str(), kBinTypeNames, kBinTypeCount);
}

void CLayerMeanDataPage::UpdateSurfaceRow() {
  const bool byColumn = BinsByColumn(SelectedBinType());
  // The box is cleared before it is read below, so the three edits are disabled with it. Going
  // back to a pressure or depth type does not check it again.
  if (!byColumn) CheckDlgButton(IDC_SURFACE_BIN, BST_UNCHECKED);
  EnableWindow(IDC_SURFACE_BIN, byColumn ? TRUE : FALSE);
  const BOOL surface = IsDlgButtonChecked(IDC_SURFACE_BIN) == BST_CHECKED ? TRUE : FALSE;
  EnableWindow(IDC_SURFACE_MIN, surface);
  EnableWindow(IDC_SURFACE_MAX, surface);
  EnableWindow(IDC_SURFACE_VALUE, surface);
}

void CLayerMeanDataPage::OnClicked(int id) {
  if (id == IDC_SURFACE_BIN) UpdateSurfaceRow();
}

void CLayerMeanDataPage::OnSelChange(int id) {
  if (id == IDC_BIN_TYPE) UpdateSurfaceRow();
}

void CLayerMeanDataPage::ReadFields() {
  CLayerMeanPsu& setup = Setup();
  const int type = SelectedBinType();
  // With nothing selected the stored type stays.
  if (type >= 0) setup.BinType = type;
  // A bad entry throws, so the settings above it are already stored by then and those below keep
  // their old values.
  EditToSetting(this, IDC_BIN_SIZE, setup.BinSize, SLayerMeanSettings::kBinSizeRange, "Bin size");
  setup.IncludeNumberScans = IsDlgButtonChecked(IDC_NUMBER_SCANS) == BST_CHECKED ? 1 : 0;
  setup.ExcludeMarkedBad = IsDlgButtonChecked(IDC_EXCLUDE_BAD) == BST_CHECKED ? 1 : 0;
  setup.IncludeSurfaceBin = IsDlgButtonChecked(IDC_SURFACE_BIN) == BST_CHECKED ? 1 : 0;
  EditToSetting(this, IDC_SKIP, setup.ScansToSkip, SLayerMeanSettings::kScansToSkipRange, "Scans to skip over");
  setup.CastToProcess.SetValue(ComboGetCurSel(IDC_CAST));
  // The surface values are read even while their edits are disabled.
  EditToDouble(this, IDC_SURFACE_MIN, setup.SurfaceBinMinVal, "Surface bin minimum value");
  EditToDouble(this, IDC_SURFACE_MAX, setup.SurfaceBinMaxVal, "Surface bin maximum value");
  EditToDouble(this, IDC_SURFACE_VALUE, setup.SurfaceBinVal, "Surface bin value");
}
