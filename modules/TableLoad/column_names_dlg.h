// The dialog in which the user names the columns of the text input files: the variable
// tree offers every kind of variable a .cnv column can hold (frequency and voltage
// channels by number, equations and temperature scales as branches), and row i of the
// grid names column i. A user variable's label is set with control 304.
#pragma once

#include "framework/pages/calc_dlg.h"

class CColumnNamesDlg : public CCalcDlg {
 public:
  // startRow: the row selected when the dialog opens (-1 for the first).
  CColumnNamesDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array, int columns, int startRow = -1,
                  HWND owner = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void FillTree() override;
  void CheckForData(CCalc& calc) override;
  int SetDataButtonState(int index) override;

 private:
  int m_StartRow;
};

// Runs the dialog ("Select Column Names") on `array` with one row per column; IDOK when
// it was changed. `state` is the row selected when the dialog last closed, which the
// caller keeps between openings.
int DispColumnNamesDlg(CCalcArray& array, int columns, int& state, HWND owner = nullptr);
