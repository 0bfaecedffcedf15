/*
 * Builds a page of output options and keeps it in step with the setup record owned by the file
 * page. OnInitDialog fills the lists and calls ShowFields, which copies the record into the
 * controls and ends with UpdateEnabling; ReadFields copies everything back. Most edits stay in the
 * controls until ReadFields runs, but the two output file boxes are stored as soon as they are
 * clicked. UpdateEnabling works from the check boxes on screen and not from the record, so it also
 * fits choices that have not been stored yet.
 */
#include "modules/TableDump/table_dump_data_page.h"

#include "framework/pages/var_select_dlg.h"
#include "modules/TableDump/table_dump_file_page.h"
#include "modules/TableDump/table_dump_names.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kCheckHeight = 10;
constexpr int kCheckBoxExtra = 16;  // the box in front of a check box's text
constexpr int kShortEdit = 48;
constexpr int kNameEdit = 120;

// Sizes the box from its text but gives it no position; apart from the first one on the page, the
// caller places it with PosBelow afterwards.
void AddCheckBox(CBuildDlg& t, int id, const char* text) {
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, id, text, t.FindExtent(text) + kCheckBoxExtra, kCheckHeight);
}

// A label with its control to the right, the label below `above` with `gap`.
void AddLabelRow(CBuildDlg& t, int labelId, const char* label, int labelWidth, int controlId, DWORD style, int cls,
                 int width, int height, int above, int gap) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, labelId, label, labelWidth, kRowHeight);
  // Positions are relative, so the control named by `above` must already have been added and
  // placed.
  t.PosBelow(labelId, above, gap);
  t.SetControl(style, cls, controlId, "", width, height);
  t.PosRight(controlId, labelId, 0);
}

BOOL Checked(const CTableDumpDataPage* page, int id) { return page->IsDlgButtonChecked(id) == BST_CHECKED; }

}  // namespace

CBuildDlg BuildTableDumpDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  // The rows below pick their texts by index, and the count 6 in the measurement must follow any
  // change to this list.
  const char* const labels[] = {"Label columns",     "Column separator",   "Julian days conversion format",
                                "First column name", "First column value", "New bad flag value"};
  // Every label as wide as the widest, so that the controls stand in one column.
  const int labelWidth = t.FindMaxExtent(labels, 6) + 8;
  // Each list is as wide as its longest choice, with 20 more for the frame and the arrow.
  const int labelsWidth = t.FindMaxExtent(kLabelColumnsNames, kLabelColumnsCount) + 20;
  const int separatorWidth = t.FindMaxExtent(kColumnSeparatorNames, kColumnSeparatorCount) + 20;
  const int julianWidth = t.FindMaxExtent(kJulianDaysConvFmtNames, kJulianDaysConvFmtCount) + 20;

  // 1 to 3: the files, lines per page beside the header file.
  AddCheckBox(t, IDC_DUMP_HEADER_FILE, "Output header file");
  // This label shares the first row with the header file box, 40 to its right. AddLabelRow does
  // not fit here, because it places its label below another control.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_DUMP_LINES_LABEL, "Lines per page",
               t.FindExtent("Lines per page") + 8, kRowHeight);
  t.PosRight(IDC_DUMP_LINES_LABEL, IDC_DUMP_HEADER_FILE, 40);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_DUMP_LINES, "", kShortEdit, kRowHeight);
  t.PosRight(IDC_DUMP_LINES, IDC_DUMP_LINES_LABEL, 0);
  AddCheckBox(t, IDC_DUMP_DATA_FILE, "Output data file");
  t.PosBelow(IDC_DUMP_DATA_FILE, IDC_DUMP_HEADER_FILE, 4);
  AddCheckBox(t, IDC_DUMP_EXCLUDE_BAD, "Exclude scans marked bad");
  t.PosBelow(IDC_DUMP_EXCLUDE_BAD, IDC_DUMP_DATA_FILE, 4);

  // 4 to 6: the three lists.
  AddLabelRow(t, IDC_DUMP_LABELS_LABEL, labels[0], labelWidth, IDC_DUMP_LABELS, STYLE_DROPLIST, CLASS_COMBOBOX,
              labelsWidth, 64, IDC_DUMP_EXCLUDE_BAD, 8);
  // Each row hangs from the label of the row before it, not from that row's list, which keeps the
  // labels at the left edge.
  AddLabelRow(t, IDC_DUMP_SEPARATOR_LABEL, labels[1], labelWidth, IDC_DUMP_SEPARATOR, STYLE_DROPLIST,
              CLASS_COMBOBOX, separatorWidth, 64, IDC_DUMP_LABELS_LABEL, 6);
  AddLabelRow(t, IDC_DUMP_JULIAN_LABEL, labels[2], labelWidth, IDC_DUMP_JULIAN, STYLE_DROPLIST, CLASS_COMBOBOX,
              julianWidth, 80, IDC_DUMP_SEPARATOR_LABEL, 6);

  // 7 to 10: dates and the first column.
  AddCheckBox(t, IDC_DUMP_CONVERT_TIME, "Convert elapsed and system time to mm/dd/year hh:mm:ss");
  t.PosBelow(IDC_DUMP_CONVERT_TIME, IDC_DUMP_JULIAN_LABEL, 8);
  AddCheckBox(t, IDC_DUMP_ADD_FIRST, "Add first column");
  t.PosBelow(IDC_DUMP_ADD_FIRST, IDC_DUMP_CONVERT_TIME, 8);
  // The two edits take the label width of the lists above, so they stand in the same column.
  AddLabelRow(t, IDC_DUMP_FIRST_NAME_LABEL, labels[3], labelWidth, IDC_DUMP_FIRST_NAME, STYLE_EDIT, CLASS_EDIT,
              kNameEdit, kRowHeight, IDC_DUMP_ADD_FIRST, 6);
  AddLabelRow(t, IDC_DUMP_FIRST_VALUE_LABEL, labels[4], labelWidth, IDC_DUMP_FIRST_VALUE, STYLE_EDIT, CLASS_EDIT,
              kNameEdit, kRowHeight, IDC_DUMP_FIRST_NAME_LABEL, 4);

  // 11 to 13: bad values and the columns.
  AddCheckBox(t, IDC_DUMP_REPLACE_BAD, "Replace bad flag");
  t.PosBelow(IDC_DUMP_REPLACE_BAD, IDC_DUMP_FIRST_VALUE_LABEL, 8);
  AddLabelRow(t, IDC_DUMP_BAD_VALUE_LABEL, labels[5], labelWidth, IDC_DUMP_BAD_VALUE, STYLE_EDIT, CLASS_EDIT,
              kShortEdit, kRowHeight, IDC_DUMP_REPLACE_BAD, 6);
  const char* select = "Select Output Variables...";
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_DUMP_SELECT_VARIABLES, select, t.FindExtent(select) + 12, 14);
  t.PosBelow(IDC_DUMP_SELECT_VARIABLES, IDC_DUMP_BAD_VALUE_LABEL, 8);
  t.SetMargins(8, 6);
  return t;
}

CTableDumpDataPage::CTableDumpDataPage(CTableDumpFilePage* filePage)
    : CDataSetupPage(filePage, BuildTableDumpDataTemplate()), m_pDumpFilePage(filePage) {
  // Gives the file page its way to reach this page, for instance to refresh the fields.
  filePage->SetDataPage(this);
}

CTableDumpPsu& CTableDumpDataPage::Setup() { return m_pDumpFilePage->Setup(); }

BOOL CTableDumpDataPage::OnInitDialog() {
  // The lists are filled before ShowFields, which selects by index. The setup stores that index,
  // so the order of the names is part of the stored meaning.
  FillCombo(this, IDC_DUMP_LABELS, kLabelColumnsNames, kLabelColumnsCount);
  FillCombo(this, IDC_DUMP_SEPARATOR, kColumnSeparatorNames, kColumnSeparatorCount);
  FillCombo(this, IDC_DUMP_JULIAN, kJulianDaysConvFmtNames, kJulianDaysConvFmtCount);
  ShowFields();
  return TRUE;
}

void CTableDumpDataPage::ShowFields() {
  // Without a window there are no controls to fill; OnInitDialog calls this again when they exist.
  if (!IsCreated()) return;
  const CTableDumpPsu& setup = Setup();
  auto check = [this](int id, int on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); };
  check(IDC_DUMP_HEADER_FILE, setup.HeaderFile);
  check(IDC_DUMP_DATA_FILE, setup.DataFile);
  check(IDC_DUMP_EXCLUDE_BAD, setup.ExcludedMarkedBad);
  IntToEdit(setup.LinesPerPage, this, IDC_DUMP_LINES);
  ComboSetCurSel(IDC_DUMP_LABELS, setup.LabelColumns.value);
  ComboSetCurSel(IDC_DUMP_SEPARATOR, setup.ColumnSeparator.value);
  ComboSetCurSel(IDC_DUMP_JULIAN, setup.JulianDaysConvFmt.value);
  check(IDC_DUMP_CONVERT_TIME, setup.ConvertTime);
  check(IDC_DUMP_ADD_FIRST, setup.AddFirstColumn);
  SetDlgItemText(IDC_DUMP_FIRST_NAME, setup.FirstColumnName);
  SetDlgItemText(IDC_DUMP_FIRST_VALUE, setup.FirstColumnValue);
  check(IDC_DUMP_REPLACE_BAD, setup.ReplaceBadFlag);
  DoubleToEdit(setup.BadFlagValue, this, IDC_DUMP_BAD_VALUE, "%g");
  // Has to come last, because it reads the check boxes that were set above.
  UpdateEnabling();
}

void CTableDumpDataPage::UpdateEnabling() {
  const BOOL data = Checked(this, IDC_DUMP_DATA_FILE);
  // The header file and data file boxes are not in this list and stay enabled, so the data file
  // can be switched on again. Lines per page follows the data file, although it stands beside the
  // header file box.
  for (int id : {IDC_DUMP_EXCLUDE_BAD, IDC_DUMP_LINES, IDC_DUMP_LABELS, IDC_DUMP_SEPARATOR, IDC_DUMP_JULIAN,
                 IDC_DUMP_ADD_FIRST, IDC_DUMP_CONVERT_TIME, IDC_DUMP_REPLACE_BAD})
    EnableWindow(id, data);
  // Both conditions are needed: with "Add first column" ticked but the data file off, the name and
  // value edits are greyed while the tick itself stays.
  const BOOL first = data && Checked(this, IDC_DUMP_ADD_FIRST);
  EnableWindow(IDC_DUMP_FIRST_NAME, first);
  EnableWindow(IDC_DUMP_FIRST_VALUE, first);
  EnableWindow(IDC_DUMP_BAD_VALUE, data && Checked(this, IDC_DUMP_REPLACE_BAD));
  const bool haveInputs = m_pDumpFilePage->Setup().InputFileArray.GetSize() > 0;
  // Choosing variables also needs an input file, in addition to the data file being on.
  EnableWindow(IDC_DUMP_SELECT_VARIABLES, data && haveInputs ? TRUE : FALSE);
}

void CTableDumpDataPage::OnClicked(int id) {
  CTableDumpPsu& setup = Setup();
  switch (id) {
    case IDC_DUMP_HEADER_FILE:
    case IDC_DUMP_DATA_FILE:
      // Stored at once: the output file row of the File Setup page follows them.
      setup.HeaderFile = Checked(this, IDC_DUMP_HEADER_FILE);
      setup.DataFile = Checked(this, IDC_DUMP_DATA_FILE);
      // The argument is true while the setup has no output file name. The two flags are stored
      // before this call because the output file row depends on them.
      m_pDumpFilePage->UpdateOutputFile(setup.OutputFile.empty());
      UpdateEnabling();
      break;
    case IDC_DUMP_ADD_FIRST:
    case IDC_DUMP_REPLACE_BAD:
      // These two boxes only grey or free their edits here; their state reaches the record in
      // ReadFields.
      UpdateEnabling();
      break;
    case IDC_DUMP_SELECT_VARIABLES:
      // The dialog is given a bare pointer to the flags, so their number is first matched to the
      // variables. Flags that have to be added start at 0, not chosen.
      setup.SelectArray.resize(static_cast<std::size_t>(setup.CalcArray.GetSize()), 0);
      DoSelectVariablesDlg(setup.CalcArray, setup.SelectArray.data(), "Select Output Variables", "Output", this);
      break;
    default:
      break;
  }
}

void CTableDumpDataPage::ReadFields() {
  CTableDumpPsu& setup = Setup();
  // Greyed controls are read like the others, so the options for the data file are kept in the
  // record while that file is switched off.
  setup.HeaderFile = Checked(this, IDC_DUMP_HEADER_FILE);
  setup.DataFile = Checked(this, IDC_DUMP_DATA_FILE);
  setup.ExcludedMarkedBad = Checked(this, IDC_DUMP_EXCLUDE_BAD);
  EditToSetting(this, IDC_DUMP_LINES, setup.LinesPerPage, setup.kLinesPerPageRange, "Lines per page");
  // The index of the chosen entry is stored, the reverse of the selection made in ShowFields.
  setup.LabelColumns.SetValue(ComboGetCurSel(IDC_DUMP_LABELS));
  setup.ColumnSeparator.SetValue(ComboGetCurSel(IDC_DUMP_SEPARATOR));
  setup.JulianDaysConvFmt.SetValue(ComboGetCurSel(IDC_DUMP_JULIAN));
  setup.ConvertTime = Checked(this, IDC_DUMP_CONVERT_TIME);
  setup.AddFirstColumn = Checked(this, IDC_DUMP_ADD_FIRST);
  setup.FirstColumnName = GetDlgItemText(IDC_DUMP_FIRST_NAME);
  setup.FirstColumnValue = GetDlgItemText(IDC_DUMP_FIRST_VALUE);
  setup.ReplaceBadFlag = Checked(this, IDC_DUMP_REPLACE_BAD);
  // No range is passed for this value, unlike for lines per page.
  EditToDouble(this, IDC_DUMP_BAD_VALUE, setup.BadFlagValue, "New bad flag value");
}
