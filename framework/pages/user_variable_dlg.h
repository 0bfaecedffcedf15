// The dialog that names a user variable (calc id 86): the label its .cnv header gives the
// column ("Fluorescence, ECO-AFL [mg/m^3]"). Returns nonzero when OK stored a new label,
// 0 when it was cancelled (the object unchanged). An empty label gives the variable its
// own name again.
#pragma once

#include "platform/quantity/calc.h"
#include "platform/window/window_handle.h"

constexpr int IDC_USER_LABEL = 301;

int DispUserDefinedDlg(CCalc& calc, HWND owner = nullptr);
