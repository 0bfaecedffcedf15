// The parameter dialogs of one filter setting: the window dialog (window size of a
// boxcar, cosine, median or triangle filter) and the Gaussian dialog (window size, half
// width and offset). OK stores the checked values and returns IDOK; Cancel changes nothing.
#pragma once

#include <string>

#include "engines/KernelSmoothCore/kernel_smooth_param.h"
#include "platform/window/window_handle.h"

constexpr int IDC_WINDOW_SIZE_LABEL = 201;
constexpr int IDC_HALF_WIDTH_LABEL = 202;
constexpr int IDC_OFFSET_LABEL = 203;
// The window dialog's edit; in the Gaussian dialog the half width.
constexpr int IDC_WINDOW_EDIT = 301;
constexpr int IDC_HALF_WIDTH_EDIT = 301;
constexpr int IDC_OFFSET_EDIT = 302;
constexpr int IDC_GAUSSIAN_WINDOW_EDIT = 303;

// Window size 1 to 512 scans.
int DoWindowDlg(int& windowSize, const std::string& title, HWND owner = nullptr);
// Window size 1 to 512 scans, half width and offset 0 s or more.
int DoGaussianDlg(CKernelSmoothParam& param, HWND owner = nullptr);
