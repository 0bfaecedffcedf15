#include "modules/RawDecode/convert_calc_dlg.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/pages/calc_dlg.h"
#include "modules/RawDecode/convertible_variables.h"
#include "platform/rigsetup/ctd.h"

using castflow::rawdecode_module::CanConvert;
using castflow::rawdecode_module::ConvertibleVariables;
using castflow::rawdecode_module::OfferedVariable;

namespace {

// The variable tree on what the configuration can supply: one item per variable, in the
// variable table's order; a variable listed in several units offers them in the grid. No
// variable of the converter has parameters.
class CConvertCalcDlg : public CCalcDlg {
 public:
  CConvertCalcDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array, std::string title, int rows,
                  const std::vector<OfferedVariable>& offered, int* state, HWND owner)
      : CCalcDlg(assist, tmpl, array, std::move(title), rows, owner), m_Offered(offered), m_State(state) {}

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CCalcDlg::OnInitDialog();
    ShowWindow(IDC_CALC_PARAMETERS, SW_HIDE);
    // The offer chosen last is ready to be added again.
    const std::vector<Offer> offers = OfferedItems();
    const int last = m_State != nullptr ? *m_State : 0;
    const int select = last >= 0 && last < static_cast<int>(offers.size()) ? last : 0;
    if (!offers.empty()) {
      const Offer& offer = offers[static_cast<std::size_t>(select)];
      SelectTreeItem(offer.calcId, offer.ordinal, offer.unitId);
    }
    return result;
  }

  void FillTree() override {
    for (const OfferedVariable& v : m_Offered)
      if (FindTreeItem(v.calcId, v.ordinal) == nullptr) AddCalc(v.calcId, v.ordinal, TVI_LAST);
  }

  void OnOK() override {
    if (m_State != nullptr) *m_State = std::max(SelectedOffer(), 0);
    CCalcDlg::OnOK();
  }

 private:
  const std::vector<OfferedVariable>& m_Offered;
  int* m_State;
};

}  // namespace

int DispConvertCalcDlg(CCalcArray& array, int* state, const char* title, const CCTD* ctd, BOOL interactive,
                       HWND owner) {
  if (ctd == nullptr || !interactive) return IDCANCEL;
  const std::vector<OfferedVariable> offered = ConvertibleVariables(*ctd);
  // Room for every variable in every unit it is offered in, and for a list that holds
  // more (the grid would otherwise cut it short).
  const int rows = std::max({static_cast<int>(offered.size()), array.GetSize(), 1});
  CBuildDlg tmpl(1024, 512);
  std::unique_ptr<CGridAssist> assist;
  BuildCalcDlg(&assist, tmpl, rows);
  CConvertCalcDlg dialog(*assist, tmpl, array, title != nullptr ? title : "", rows, offered, state, owner);
  return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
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
