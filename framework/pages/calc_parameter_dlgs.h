// The parameter dialogs of the variables that need more than a unit: slope windows,
// the average sound velocity's limits, the depth's latitude and the potential
// temperature anomaly's coefficients. Each returns nonzero when OK took new parameters
// into the object, 0 when it was cancelled (the object unchanged).
#pragma once

#include "platform/quantity/calc.h"
#include "platform/window/window_handle.h"

// Control ids of the parameter dialogs: edits 301..305 in the order of the fields,
// radio buttons 306 and 307.
constexpr int IDC_PARAM_EDIT_FIRST = 301;
constexpr int IDC_PARAM_DENSITY = 306;
constexpr int IDC_PARAM_SALINITY = 307;

// Window size in seconds, greater than 0.
int DispAccelerationDlg(CAccelerationCalc& calc, HWND owner = nullptr);
int DispDescentRateDlg(CDescentRateCalc& calc, HWND owner = nullptr);
int DispOxBeckmanDlg(COxBeckmanCalc& calc, HWND owner = nullptr);
int DispOxTDW_Dlg(COxTDW_Calc& calc, HWND owner = nullptr);
// Minimum pressure and salinity, pressure and time window sizes (not negative), latitude
// (-90 to 90). `flags` is accepted for the callers that pass it.
int DispAvgSoundVelocityDlg(CAvgSoundVelocityCalc& calc, int flags, HWND owner = nullptr);
// Latitude, -90 to 90.
int DispDepthDlg(CDepthCalc& calc, HWND owner = nullptr);
// a0, a1 and whether the second term takes the density or the salinity.
int DispPotentialTempAnomalyDlg(CPotentialTempAnomalyCalc& calc, HWND owner = nullptr);
