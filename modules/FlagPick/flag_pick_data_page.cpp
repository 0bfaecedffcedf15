/*
 * Lays out two edits, offset and duration, and moves their values between the controls and the
 * file page's setup. ShowFields fills them when the page opens, and ReadFields writes them back
 * into the same setup record.
 */
#include "modules/FlagPick/flag_pick_data_page.h"

#include "modules/FlagPick/flag_pick_file_page.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr const char* kOffsetLabel = "Offset [scans]";
constexpr const char* kDurationLabel = "Duration [scans]";

}  // namespace

CBuildDlg BuildFlagPickDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  // Both labels take the width of the duration text, so the two edits line up in one column.
  const int labelWidth = t.FindExtent(kDurationLabel) + 8;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_OFFSET_LABEL, kOffsetLabel, labelWidth, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_OFFSET, "", 48, 12);
  t.PosRight(IDC_OFFSET, IDC_OFFSET_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_DURATION_LABEL, kDurationLabel, labelWidth, 12);
  t.PosBelow(IDC_DURATION_LABEL, IDC_OFFSET_LABEL, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_DURATION, "", 48, 12);
  t.PosRight(IDC_DURATION, IDC_DURATION_LABEL, 0);
  t.SetMargins(8, 6);
  return t;
}

CFlagPickDataPage::CFlagPickDataPage(CFlagPickFilePage* filePage)
    : CDataSetupPage(filePage, BuildFlagPickDataTemplate()), m_pFlagFilePage(filePage) {
  filePage->SetDataPage(this);
}

BOOL CFlagPickDataPage::OnInitDialog() {
  ShowFields();
  return TRUE;
}

void CFlagPickDataPage::ShowFields() {
  // Before the page is created there are no edits to fill; OnInitDialog calls this again once they
  // exist.
  if (!IsCreated()) return;
  const CFlagPickPsu& setup = m_pFlagFilePage->Setup();
  IntToEdit(setup.Offset, this, IDC_OFFSET);
  IntToEdit(setup.Duration, this, IDC_DURATION);
}

void CFlagPickDataPage::ReadFields() {
  CFlagPickPsu& setup = m_pFlagFilePage->Setup();
  // The offset is read without a range, while the duration must lie within kDurationRange.
  EditToInt(this, IDC_OFFSET, setup.Offset, "Offset");
  EditToSetting(this, IDC_DURATION, setup.Duration, setup.kDurationRange, "Duration");
}
