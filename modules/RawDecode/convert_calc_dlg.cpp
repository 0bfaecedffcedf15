#include "modules/RawDecode/convert_calc_dlg.h"

#include <vector>

#include "modules/RawDecode/convertible_variables.h"
#include "platform/rigsetup/ctd.h"
#include "platform/ui/dyn_dlg.h"

using castflow::rawdecode_module::CanConvert;
using castflow::rawdecode_module::ConvertibleVariables;
using castflow::rawdecode_module::OfferedVariable;

namespace {

constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 14;
constexpr int kListWidth = 220;
constexpr int kListHeight = 160;

CBuildDlg BuildConvertCalcTemplate(const char* title, const std::vector<OfferedVariable>& offered) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, title != nullptr ? title : "");
  std::vector<std::string> texts;
  for (const OfferedVariable& v : offered) texts.push_back(v.text);
  const int offerWidth = std::max(kListWidth, texts.empty() ? 0 : t.FindMaxExtent(texts) + 20);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_CONVERT_OFFER_LABEL, "Variables the instrument can supply",
               offerWidth, 10);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_CONVERT_OFFER, "", offerWidth, 120);
  t.PosBelow(IDC_CONVERT_OFFER, IDC_CONVERT_OFFER_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CONVERT_ADD, "&Add", kButtonWidth, kButtonHeight);
  t.PosRight(IDC_CONVERT_ADD, IDC_CONVERT_OFFER, 6);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_CONVERT_CHOSEN_LABEL, "Output variables, in column order", offerWidth,
               10);
  t.PosBelow(IDC_CONVERT_CHOSEN_LABEL, IDC_CONVERT_OFFER, 10);
  t.SetControl(STYLE_TREE, WC_TREEVIEW, IDC_CONVERT_CHOSEN, "", offerWidth, kListHeight);
  t.PosBelow(IDC_CONVERT_CHOSEN, IDC_CONVERT_CHOSEN_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CONVERT_REMOVE, "&Remove", kButtonWidth, kButtonHeight);
  t.PosRight(IDC_CONVERT_REMOVE, IDC_CONVERT_CHOSEN, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CONVERT_UP, "Move &Up", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_CONVERT_UP, IDC_CONVERT_REMOVE, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CONVERT_DOWN, "Move &Down", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_CONVERT_DOWN, IDC_CONVERT_UP, 4);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosBelow(IDOK, IDC_CONVERT_CHOSEN, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  t.PosRight(IDCANCEL, IDOK, 4);
  t.SetMargins(8, 6);
  return t;
}

class CConvertCalcDlg : public CDynDlg {
 public:
  CConvertCalcDlg(const CBuildDlg& tmpl, HWND owner, const CCalcArray& array, std::vector<OfferedVariable> offered,
                  int* state)
      : CDynDlg(tmpl, owner), m_Offered(std::move(offered)), m_State(state) {
    Assign(m_Work, array);
  }

  BOOL OnInitDialog() override {
    for (std::size_t i = 0; i < m_Offered.size(); ++i) {
      const int index = ComboAddString(IDC_CONVERT_OFFER, m_Offered[i].text);
      ComboSetItemData(IDC_CONVERT_OFFER, index, static_cast<std::intptr_t>(i));
    }
    const int last = m_State != nullptr ? *m_State : 0;
    ComboSetCurSel(IDC_CONVERT_OFFER, last >= 0 && last < static_cast<int>(m_Offered.size()) ? last : 0);
    ShowChosen(0);
    return TRUE;
  }

  CCalcArray& Result() { return m_Work; }

 protected:
  void OnClicked(int id) override {
    const int selected = SelectedRow();
    switch (id) {
      case IDC_CONVERT_ADD: Add(); break;
      case IDC_CONVERT_REMOVE:
        if (selected < 0) return;
        m_Work.RemoveAt(selected);
        ShowChosen(std::min(selected, m_Work.GetSize() - 1));
        break;
      case IDC_CONVERT_UP: Move(selected, selected - 1); break;
      case IDC_CONVERT_DOWN: Move(selected, selected + 1); break;
      default: break;
    }
  }

  void OnOK() override {
    if (m_State != nullptr) *m_State = ComboGetCurSel(IDC_CONVERT_OFFER);
    EndDialog(IDOK);
  }

 private:
  void Add() {
    const int entry = ComboGetCurSel(IDC_CONVERT_OFFER);
    if (entry < 0) return;
    const OfferedVariable& v = m_Offered[static_cast<std::size_t>(ComboGetItemData(IDC_CONVERT_OFFER, entry))];
    for (const auto& calc : m_Work) {
      // One column per variable: the same variable twice would only repeat a column.
      if (calc->GetCalcID() == v.calcId && calc->GetOrdinal() == v.ordinal && calc->GetUnitID() == v.unitId) return;
    }
    std::unique_ptr<CCalc> calc = CreateCalcObject(v.calcId);
    calc->SetOrdinal(v.ordinal);
    calc->SetUnitID(v.unitId);
    const int at = SelectedRow() + 1 > 0 ? SelectedRow() + 1 : m_Work.GetSize();
    m_Work.InsertAt(at, std::move(calc));
    ShowChosen(at);
  }

  void Move(int from, int to) {
    if (from < 0 || to < 0 || to >= m_Work.GetSize()) return;
    std::unique_ptr<CCalc> calc = m_Work.Detach(from);
    m_Work.InsertAt(to, std::move(calc));
    ShowChosen(to);
  }

  int SelectedRow() const {
    const HTREEITEM item = TreeGetSelectedItem(IDC_CONVERT_CHOSEN);
    if (item == nullptr) return -1;
    return static_cast<int>(TreeGetItemData(IDC_CONVERT_CHOSEN, item));
  }

  void ShowChosen(int select) {
    TreeDeleteAllItems(IDC_CONVERT_CHOSEN);
    for (int i = 0; i < m_Work.GetSize(); ++i) {
      const HTREEITEM item = TreeInsertItem(IDC_CONVERT_CHOSEN, m_Work.GetAt(i)->FullName(), TVI_ROOT, i);
      if (i == select) TreeSelectItem(IDC_CONVERT_CHOSEN, item);
    }
    const BOOL any = m_Work.GetSize() > 0 ? TRUE : FALSE;
    EnableWindow(IDC_CONVERT_REMOVE, any);
    EnableWindow(IDC_CONVERT_UP, any);
    EnableWindow(IDC_CONVERT_DOWN, any);
  }

  CCalcArray m_Work;
  std::vector<OfferedVariable> m_Offered;
  int* m_State;
};

}  // namespace

int DispConvertCalcDlg(CCalcArray& array, int* state, const char* title, const CCTD* ctd, BOOL interactive,
                       HWND owner) {
  if (ctd == nullptr || !interactive) return IDCANCEL;
  std::vector<OfferedVariable> offered = ConvertibleVariables(*ctd);
  const CBuildDlg t = BuildConvertCalcTemplate(title, offered);
  CConvertCalcDlg dialog(t, owner, array, std::move(offered), state);
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  array.Swap(dialog.Result());
  return IDOK;
}

BOOL FixCalcArray(CCalcArray& array, const CCTD* ctd, BOOL interactive, const std::string& conPath, int reason,
                  const castflow::rawdecode_module::AskUser& ask) {
  if (ctd == nullptr) return FALSE;
  std::vector<int> missing;
  for (int i = 0; i < array.GetSize(); ++i) {
    const CCalc* calc = array.GetAt(i);
    if (!CanConvert(*ctd, calc->GetCalcID(), calc->GetOrdinal())) missing.push_back(i);
  }
  if (missing.empty()) return TRUE;

  std::string names;
  for (int i : missing) names += "\n" + array.GetAt(i)->FullName();
  const std::string head = "The instrument configuration file\n" + conPath +
                           "\ncannot supply these output variables:\n" + names + "\n\n";
  const std::string caption = "Output Variables Not Available";
  if (!interactive) {
    // Nobody can be asked: the run must not silently drop columns the setup asks for.
    ask(head + "Select the output variables again, or another instrument configuration file.", caption,
        MB_OK | MB_ICONERROR);
    return FALSE;
  }
  const std::string question = reason == 4 ? "Do you want to keep the modified configuration and remove them?"
                                           : "Do you want to use this configuration and remove them?";
  if (ask(head + question, caption, MB_YESNO | MB_ICONWARNING) != IDYES) return FALSE;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) array.RemoveAt(*it);
  return TRUE;
}
