// Messages that engines and the worker thread send to the File Setup page, and the
// values of the shared answer slot. Engines, the worker and the pages all use these.
#pragma once

#include "platform/window/window_handle.h"

constexpr UINT WM_USER = 0x400;

constexpr UINT WM_PROGRESS_RANGE = 0x401;       // wParam low end, lParam high end
constexpr UINT WM_PROGRESS_POS = 0x402;         // wParam position
constexpr UINT WM_PROCESS_ERROR = 0x403;        // wParam const char* text, or 0
constexpr UINT WM_PROCESS_QUESTION = 0x404;     // wParam const char* yes/no question
constexpr UINT WM_BEGIN_BATCH = 0x405;          // wParam number of input files
constexpr UINT WM_END_BATCH = 0x406;            // wParam index reached
constexpr UINT WM_BEGIN_FILE = 0x407;           // wParam file index, lParam const char* name
constexpr UINT WM_END_FILE = 0x408;             // wParam file index, lParam const char* name
constexpr UINT WM_STOP_BATCH = 0x409;           // wParam index of the file where the run stopped
constexpr UINT WM_THREAD_EXIT = 0x40a;          // posted by the worker as its last act
// A note on the current file that is no failure (an earlier output removed, say): the
// page shows it in its status line and writes it to standard error. After the numbers of
// both framework builds and of the plot window.
constexpr UINT WM_PROCESS_NOTICE = 0x416;       // wParam const char* text
#ifdef CASTFLOW_PLOTTING
// The plotting build of the framework: 0x40b brings the plot window to the front.
constexpr UINT WM_FOCUS_PLOT = 0x40b;           // the page itself: focus the plot window
constexpr UINT WM_START_STOP = 0x40c;           // sheet: Start/Stop Process
constexpr UINT WM_DEFAULT_DATA_SETUP = 0x40d;   // sheet menu "Default &Data Setup"
constexpr UINT WM_DEFAULT_FILE_SETUP = 0x40e;   // sheet menu "Default &File Setup"
#else
constexpr UINT WM_START_STOP = 0x40b;           // sheet: Start/Stop Process
constexpr UINT WM_DEFAULT_DATA_SETUP = 0x40c;   // sheet menu "Default &Data Setup"
constexpr UINT WM_DEFAULT_FILE_SETUP = 0x40d;   // sheet menu "Default &File Setup"
#endif

// Values of the answer slot: the page sets YES or NO before its WM_PROCESS_QUESTION returns.
constexpr int ANSWER_YES = 1;
constexpr int ANSWER_NO = 2;
constexpr int ANSWER_NONE = 3;
