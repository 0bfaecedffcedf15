// The dialog in which the user enters the advance of each variable, in seconds: one grid
// row per variable, "Clear All", OK and Cancel.
#pragma once

#include <vector>

#include "platform/quantity/calc_array.h"
#include "platform/window/window_handle.h"

constexpr int IDC_ADVANCE_CLEAR_ALL = 301;
constexpr int IDC_ADVANCE_GRID = 302;

// Runs the dialog modally on `variables` and `values` (one per variable). OK stores every
// cell's number (0 for a text that is not a finite number); Cancel changes nothing.
int DoAdvanceValuesDlg(const CCalcArray& variables, std::vector<double>& values, const char* title,
                       HWND owner = nullptr);
