// How engines report errors and find their message texts.
//
// An engine hands the File Setup page of its run to AssignMsgWnd first thing; its
// DisplayErrorText calls then reach that page as WM_PROCESS_ERROR with the text. The
// window is remembered per thread, so that engines of two runs on two worker threads
// each report to their own page.
#pragma once

#include "platform/window/window_handle.h"

// Remembers the page of this thread's run (null forgets it).
void AssignMsgWnd(HWND window);

// Sends text followed by name (either may be null or empty) to the assigned page as
// WM_PROCESS_ERROR, wParam pointing at the joined text, and waits until the page has
// handled it. Without an assigned page the text goes to a message box without owner,
// caption "Application Error", so that no error is lost.
void DisplayErrorText(const char* text, const char* name);

// Text number n of the message table; an empty text for a number it does not hold.
// Numbers 497, 0, 218 and 928 are the labels of a Julian-day column written as
// "hh:mm:ss", "hh:mm:ss.ss", "mmm dd yyyy hh:mm:ss" and "dd mmm yyyy hh:mm:ss".
const char* GetMessageA(int number);

namespace castflow {
// The page assigned on this thread, or null.
HWND AssignedMsgWnd();
}  // namespace castflow
