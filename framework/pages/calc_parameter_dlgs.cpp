/*
 * Runs the parameter dialogs from short field descriptions. Each Disp function lists its fields
 * with a label, a parameter index and a rule; RunParameterDlg lays out a matching template and
 * shows a CParameterDlg on it. That dialog fills its edits from the calc object and, on OK, reads
 * them all before writing any back. A field's position in the list gives its control ids, so
 * layout, loading and reading must use the same order.
 */
#include "framework/pages/calc_parameter_dlgs.h"

#include <string>
#include <vector>

#include "platform/ui/dyn_dlg.h"
#include "platform/ui/edit_readers.h"

namespace {

constexpr int kLabelWidth = 110;
constexpr int kEditWidth = 60;
constexpr int kEditHeight = 12;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
// Field i has label 201 + i and edit 301 + i. The radio buttons start at 306, so a dialog can have
// five fields at most.
constexpr int kLabelIdBase = 201;

// Picks the reader used in OnOK. kPositive refuses 0 and kNotNegative accepts it.
enum class Rule { kPositive, kNotNegative, kLatitude, kAny };

// The label is used twice, as the text beside the edit and as the name handed to the reader.
struct Field {
  const char* label;
  int parameter;  // index into the calc object's parameters
  Rule rule;
};

// One dialog for every kind: a column of labelled edits, with the density/salinity
// choice for the anomaly.
class CParameterDlg : public CDynDlg {
 public:
  CParameterDlg(const CBuildDlg& tmpl, HWND owner, CCalc& calc, std::vector<Field> fields, bool choice)
      : CDynDlg(tmpl, owner), calc_(calc), fields_(std::move(fields)), choice_(choice) {}

 protected:
  // Edits are numbered by position in the list, while values are fetched by parameter index; the
  // two need not agree.
  BOOL OnInitDialog() override {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      DoubleToEdit(calc_.GetParameter(fields_[i].parameter), this, IDC_PARAM_EDIT_FIRST + static_cast<int>(i));
    if (choice_) {
      // Parameter 2 holds the choice as a number: 0 is salinity, anything else density. A dialog
      // with the choice must not also list parameter 2 as a field.
      const bool density = calc_.GetParameter(2) != 0.0;
      CheckRadioButton(IDC_PARAM_DENSITY, IDC_PARAM_SALINITY, density ? IDC_PARAM_DENSITY : IDC_PARAM_SALINITY);
    }
    return TRUE;
  }

  void OnOK() override {
    Guard([this] {
      // Values are collected here first, so an exception from a reader at the third field leaves
      // calc_ untouched. Writing inside the reading loop would leave it half changed.
      std::vector<double> values(fields_.size());
      for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int id = IDC_PARAM_EDIT_FIRST + static_cast<int>(i);
        switch (fields_[i].rule) {
          case Rule::kPositive: EditToDoubleTest(this, id, values[i], fields_[i].label, TEST_GREATER, 0.0); break;
          case Rule::kNotNegative:
            EditToDoubleTest(this, id, values[i], fields_[i].label, TEST_GREATER_OR_EQUAL, 0.0);
            break;
          case Rule::kLatitude: EditToDoubleRange(this, id, values[i], -90.0, 90.0, fields_[i].label); break;
          case Rule::kAny: EditToDouble(this, id, values[i], fields_[i].label); break;
        }
      }
      for (std::size_t i = 0; i < fields_.size(); ++i) calc_.SetParameter(fields_[i].parameter, values[i]);
      if (choice_) calc_.SetParameter(2, IsDlgButtonChecked(IDC_PARAM_DENSITY) ? 1.0 : 0.0);
      EndDialog(IDOK);
    });
  }

 private:
  CCalc& calc_;
  std::vector<Field> fields_;
  bool choice_;
};

// `above` is the last control placed in the left column, 0 before the first. For the anomaly it
// runs 201, 202, then 307 after the radio buttons, and OK goes below that.
int RunParameterDlg(CCalc& calc, const char* title, std::vector<Field> fields, bool choice, HWND owner) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, title);
  int above = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int label = kLabelIdBase + static_cast<int>(i);
    const int edit = IDC_PARAM_EDIT_FIRST + static_cast<int>(i);
    t.SetControl(STYLE_LABEL, CLASS_STATIC, label, fields[i].label, kLabelWidth, 10);
    if (above != 0) t.PosBelow(label, above, 6);
    t.SetControl(STYLE_EDIT, CLASS_EDIT, edit, "", kEditWidth, kEditHeight);
    t.PosRight(edit, label, 4, castflow::ui::kAlignCenter);
    above = label;
  }
  if (choice) {
    t.SetControl(STYLE_RADIOBUTTON, CLASS_BUTTON, IDC_PARAM_DENSITY, "a1 times sigma-theta", kLabelWidth, 10);
    t.PosBelow(IDC_PARAM_DENSITY, above, 8);
    t.SetControl(STYLE_RADIOBUTTON, CLASS_BUTTON, IDC_PARAM_SALINITY, "a1 times salinity", kLabelWidth, 10);
    t.PosBelow(IDC_PARAM_SALINITY, IDC_PARAM_DENSITY, 4);
    above = IDC_PARAM_SALINITY;
  }
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosBelow(IDOK, above, 10);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  t.PosRight(IDCANCEL, IDOK, 4);
  t.SetMargins(8, 6);
  // `fields` is moved only now, because the layout loop still needed the labels.
  CParameterDlg dialog(t, owner, calc, std::move(fields), choice);
  // Any way of closing other than OK counts as cancelled.
  return dialog.DoModal() == IDOK ? 1 : 0;
}

// Shared by the variables whose one parameter is a window in seconds, kept at index 0.
int WindowDlg(CCalc& calc, const char* title, HWND owner) {
  return RunParameterDlg(calc, title, {{"Window size [s]", 0, Rule::kPositive}}, false, owner);
}

}  // namespace

int DispAccelerationDlg(CAccelerationCalc& calc, HWND owner) { return WindowDlg(calc, "Acceleration", owner); }
int DispDescentRateDlg(CDescentRateCalc& calc, HWND owner) { return WindowDlg(calc, "Descent Rate", owner); }
int DispOxBeckmanDlg(COxBeckmanCalc& calc, HWND owner) { return WindowDlg(calc, "Oxygen, Current Sensor", owner); }
int DispOxTDW_Dlg(COxTDW_Calc& calc, HWND owner) { return WindowDlg(calc, "Oxygen, TDW 143", owner); }

// The five fields use up the edit ids 301 to 305. The second parameter is unnamed because nothing
// here depends on it.
int DispAvgSoundVelocityDlg(CAvgSoundVelocityCalc& calc, int, HWND owner) {
  return RunParameterDlg(calc, "Average Sound Velocity",
                         {{"Minimum pressure [db]", 0, Rule::kNotNegative},
                          {"Minimum salinity [PSU]", 1, Rule::kNotNegative},
                          {"Pressure window size [db]", 2, Rule::kNotNegative},
                          {"Time window size [s]", 3, Rule::kNotNegative},
                          {"Latitude [deg]", 4, Rule::kLatitude}},
                         false, owner);
}

int DispDepthDlg(CDepthCalc& calc, HWND owner) {
  return RunParameterDlg(calc, "Depth", {{"Latitude [deg]", 0, Rule::kLatitude}}, false, owner);
}

// Both coefficients may be negative or 0. The radio choice fills parameter 2, next to a0 and a1 at
// 0 and 1.
int DispPotentialTempAnomalyDlg(CPotentialTempAnomalyCalc& calc, HWND owner) {
  return RunParameterDlg(calc, "Potential Temperature Anomaly",
                         {{"a0", 0, Rule::kAny}, {"a1", 1, Rule::kAny}}, true, owner);
}
