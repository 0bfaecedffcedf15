// The dialog in which the user gives each variable its filter: one grid row per
// variable, a drop list of filter types and the parameter text; choosing a type opens
// its parameter dialog. "Clear All", OK and Cancel.
#pragma once

#include <string>
#include <vector>

#include "engines/KernelSmoothCore/kernel_smooth_param.h"
#include "platform/quantity/calc_array.h"
#include "platform/window/window_handle.h"

constexpr int IDC_FILTER_CLEAR_ALL = 301;
constexpr int IDC_FILTER_GRID = 302;
// Posted by the grid with the row whose filter is to be set up.
constexpr UINT WM_FILTER_ROW = 0x40e;

// The parameter text of a setting: "%d, %1.3f, %1.3f" for a Gaussian, "%d" for the other
// filters, empty for none.
std::string FilterParameterText(const CKernelSmoothParam& param);

// Runs the dialog modally on a copy of `params` (one per variable); OK copies it back.
int DoFilterDlg(const CCalcArray& variables, std::vector<CKernelSmoothParam>& params, const char* title,
                HWND owner = nullptr);
