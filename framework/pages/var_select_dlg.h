// The dialog in which the user ticks variables of a calc array: one row per variable
// with a check box, "Select All" and "Clear All".
#pragma once

#include "platform/quantity/calc_array.h"
#include "platform/window/window_handle.h"

constexpr int IDC_VARSELECT_CLEAR_ALL = 301;
constexpr int IDC_VARSELECT_GRID = 302;
constexpr int IDC_VARSELECT_SELECT_ALL = 303;

// Runs the dialog modally; OK copies every check box into flags[i] (one per variable of
// the array), Cancel leaves the flags as they were.
void DoSelectVariablesDlg(const CCalcArray& variables, int* flags, const char* title, const char* heading,
                          HWND owner = nullptr);
