/*
 * Lets the user edit the column label of one variable in a small modal dialog. The label is filled
 * in when the dialog starts and written back by OK alone, so Cancel leaves the variable untouched.
 */
#include "framework/pages/user_variable_dlg.h"

#include <string>

#include "platform/ui/dyn_dlg.h"

namespace {

constexpr int kLabelId = 201;
// A "# name" line is at most 512 characters; the label shares it with the short name.
constexpr std::size_t kMaxLabel = 400;

class CUserVariableDlg : public CDynDlg {
 public:
  CUserVariableDlg(const CBuildDlg& tmpl, HWND owner, CCalc& calc) : CDynDlg(tmpl, owner), calc_(calc) {}

 protected:
  BOOL OnInitDialog() override {
    SetDlgItemText(IDC_USER_LABEL, calc_.GetName());
    return TRUE;
  }
  void OnOK() override {
    std::string label = GetDlgItemText(IDC_USER_LABEL);
    // Line ends would break the header line the label goes into.
    for (char& c : label)
      if (c == '\r' || c == '\n') c = ' ';
    // Line ends became blanks above, so they are trimmed here as well. For two blanks, "ab" and
    // one blank, first is 2 and the last non-blank is 3, which keeps 2 characters. A label of
    // blanks alone becomes empty.
    const auto first = label.find_first_not_of(' ');
    label = first == std::string::npos ? "" : label.substr(first, label.find_last_not_of(' ') - first + 1);
    // Cut after trimming, so that leading blanks do not use up the limit.
    if (label.size() > kMaxLabel) label.resize(kMaxLabel);
    calc_.SetName(label);
    EndDialog(IDOK);
  }

 private:
  CCalc& calc_;
};

}  // namespace

int DispUserDefinedDlg(CCalc& calc, HWND owner) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "User Defined Variable");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, kLabelId, "Column label", 60, 10);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_USER_LABEL, "", 160, 12);
  t.PosRight(IDC_USER_LABEL, kLabelId, 4, castflow::ui::kAlignCenter);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 50, 14);
  t.PosBelow(IDOK, kLabelId, 10);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 50, 14);
  t.PosRight(IDCANCEL, IDOK, 4);
  t.SetMargins(8, 6);
  CUserVariableDlg dialog(t, owner, calc);
  return dialog.DoModal() == IDOK ? 1 : 0;
}
