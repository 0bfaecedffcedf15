/*
 * Builds and runs two small modal dialogs for one filter setting, one for a window size alone and
 * one for the three Gaussian values. Each entry function lays out a template in a local CBuildDlg,
 * constructs the dialog class on it with a reference to the caller's data, and returns what
 * DoModal gives. The dialog fills its edits from that reference when it opens and writes back
 * through it only in OnOK, after the range checks.
 */
#include "modules/KernelSmooth/filter_parameter_dlgs.h"

#include "platform/ui/dyn_dlg.h"
#include "platform/ui/edit_readers.h"

namespace {

constexpr int kLabelHeight = 12;
constexpr int kEditWidth = 48;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;
constexpr const char* kWindowLabel = "Window size [scans]";

// Holds a reference to the caller's window size, not a copy, so that variable must outlive
// DoModal. The edit works on text, and the number changes only in OnOK.
class CWindowDlg : public CDynDlg {
 public:
  CWindowDlg(const CBuildDlg& tmpl, HWND owner, int& windowSize) : CDynDlg(tmpl, owner), m_WindowSize(windowSize) {}

 protected:
  BOOL OnInitDialog() override {
    IntToEdit(m_WindowSize, this, IDC_WINDOW_EDIT);
    return TRUE;
  }
  void OnOK() override {
    Guard([this] {
      int size = 0;
      // The value is read into a local so that the caller's number is assigned only once the range
      // check is passed.
      EditToIntRange(this, IDC_WINDOW_EDIT, size, kMinWindowSize, kMaxWindowSize, "Window size");
      m_WindowSize = size;
      EndDialog(IDOK);
    });
  }

 private:
  int& m_WindowSize;
};

class CGaussianDlg : public CDynDlg {
 public:
  CGaussianDlg(const CBuildDlg& tmpl, HWND owner, CKernelSmoothParam& param) : CDynDlg(tmpl, owner), m_Param(param) {}

 protected:
  BOOL OnInitDialog() override {
    // The window size uses its own edit id here, because IDC_WINDOW_EDIT has the same value, 301,
    // as this dialog's half width edit.
    IntToEdit(m_Param.WindowSize, this, IDC_GAUSSIAN_WINDOW_EDIT);
    DoubleToEdit(m_Param.HalfWidth, this, IDC_HALF_WIDTH_EDIT, "%1.3f");
    DoubleToEdit(m_Param.Offset, this, IDC_OFFSET_EDIT, "%1.3f");
    return TRUE;
  }
  void OnOK() override {
    Guard([this] {
      int size = 0;
      double halfWidth = 0.0, offset = 0.0;
      // All three edits are read and checked before the first store. If the offset were refused
      // after the window size had been stored, the caller would be left with a half-changed
      // setting.
      EditToIntRange(this, IDC_GAUSSIAN_WINDOW_EDIT, size, kMinWindowSize, kMaxWindowSize, "Window size");
      EditToDoubleTest(this, IDC_HALF_WIDTH_EDIT, halfWidth, "Half width", TEST_GREATER_OR_EQUAL, 0.0);
      EditToDoubleTest(this, IDC_OFFSET_EDIT, offset, "Offset", TEST_GREATER_OR_EQUAL, 0.0);
      m_Param.WindowSize = size;
      m_Param.HalfWidth = halfWidth;
      m_Param.Offset = offset;
      EndDialog(IDOK);
    });
  }

 private:
  CKernelSmoothParam& m_Param;
};

// OK and Cancel below `above`, Cancel aligned with `edit`, OK left of it.
void AddButtons(CBuildDlg& t, int above, int edit) {
  // Cancel is placed first because OK is positioned relative to it.
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  t.PosBelow(IDCANCEL, above, 10);
  t.AlignX(IDCANCEL, edit);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
}

}  // namespace

int DoWindowDlg(int& windowSize, const std::string& title, HWND owner) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, title.c_str());
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_WINDOW_SIZE_LABEL, kWindowLabel, t.FindExtent(kWindowLabel) + 8,
               kLabelHeight);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_WINDOW_EDIT, "", kEditWidth, kLabelHeight);
  t.PosRight(IDC_WINDOW_EDIT, IDC_WINDOW_SIZE_LABEL, 0);
  AddButtons(t, IDC_WINDOW_SIZE_LABEL, IDC_WINDOW_EDIT);
  CWindowDlg dialog(t, owner, windowSize);
  return dialog.DoModal();
}

int DoGaussianDlg(CKernelSmoothParam& param, HWND owner) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Gaussian Filter Parameters");
  // One width for all three labels, taken from the window size text, makes the edits line up in a
  // column. The edits sit at distance 0 from their labels, so the extra 8 is the visible gap.
  const int labelWidth = t.FindExtent(kWindowLabel) + 8;
  struct Row {
    int label;
    const char* text;
    int edit;
  };
  const Row rows[] = {{IDC_WINDOW_SIZE_LABEL, kWindowLabel, IDC_GAUSSIAN_WINDOW_EDIT},
                      {IDC_HALF_WIDTH_LABEL, "Half width [s]", IDC_HALF_WIDTH_EDIT},
                      {IDC_OFFSET_LABEL, "Offset [s]", IDC_OFFSET_EDIT}};
  // 0 means that no row has been placed yet. The label ids start at 201, so none of them can be
  // mistaken for it. Each later label goes 6 below the previous one.
  int above = 0;
  for (const Row& row : rows) {
    t.SetControl(STYLE_LABEL, CLASS_STATIC, row.label, row.text, labelWidth, kLabelHeight);
    if (above != 0) t.PosBelow(row.label, above, 6);
    t.SetControl(STYLE_EDIT, CLASS_EDIT, row.edit, "", kEditWidth, kLabelHeight);
    t.PosRight(row.edit, row.label, 0);
    above = row.label;
  }
  AddButtons(t, IDC_OFFSET_LABEL, IDC_OFFSET_EDIT);
  CGaussianDlg dialog(t, owner, param);
  return dialog.DoModal();
}
