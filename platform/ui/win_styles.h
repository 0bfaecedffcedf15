// Window and control style bits, control class atoms and common ids as the suite's dialog
// templates spell them. Templates keep these numbers so that every page can be described
// the way its layout tables give it; the user-interface layer maps them onto its widgets.
#pragma once

#include <cstdint>

#include "platform/com/com_types.h"

using DWORD = std::uint32_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// General window styles.
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_MINIMIZE = 0x20000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_DISABLED = 0x08000000u;
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_VSCROLL = 0x00200000u;
constexpr DWORD WS_HSCROLL = 0x00100000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_GROUP = 0x00020000u;
constexpr DWORD WS_TABSTOP = 0x00010000u;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
constexpr DWORD DS_MODALFRAME = 0x80u;

// Control classes by atom.
constexpr int CLASS_BUTTON = 0x80;
constexpr int CLASS_EDIT = 0x81;
constexpr int CLASS_STATIC = 0x82;
constexpr int CLASS_LISTBOX = 0x83;
constexpr int CLASS_SCROLLBAR = 0x84;
constexpr int CLASS_COMBOBOX = 0x85;
// Control classes by name (SetControl's class-name form).
inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";
inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";
inline constexpr const char* WC_TREEVIEW = "SysTreeView32";
inline constexpr const char* GRID_CLASS = "CellSheetGrid";

// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// Edits.
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_NUMBER = 0x2000;

// Statics.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_BLACKRECT = 0x4;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD SS_GRAYFRAME = 0x8;
constexpr DWORD SS_SIMPLE = 0xB;
constexpr DWORD SS_LEFTNOWORDWRAP = 0xC;
constexpr DWORD SS_OWNERDRAW = 0xD;
constexpr DWORD SS_ETCHEDFRAME = 0x12;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_SUNKEN = 0x1000;

// Combo boxes.
constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_SORT = 0x100;
constexpr int CB_ERR = -1;

// Up-down controls.
constexpr DWORD UDS_WRAP = 0x1;
constexpr DWORD UDS_SETBUDDYINT = 0x2;
constexpr DWORD UDS_ALIGNRIGHT = 0x4;
constexpr DWORD UDS_ALIGNLEFT = 0x8;
constexpr DWORD UDS_AUTOBUDDY = 0x10;
constexpr DWORD UDS_ARROWKEYS = 0x20;

// Tree views.
constexpr DWORD TVS_HASBUTTONS = 0x1;
constexpr DWORD TVS_HASLINES = 0x2;
constexpr DWORD TVS_LINESATROOT = 0x4;
constexpr DWORD TVS_SHOWSELALWAYS = 0x20;

// Ready-made styles of the suite's templates.
constexpr DWORD STYLE_PAGE = 0x90C80080u;           // pages and dialogs
constexpr DWORD STYLE_LABEL = 0x5000000Cu;          // left, no word wrap
constexpr DWORD STYLE_TEXT = 0x50000000u;           // left, word wrap
constexpr DWORD STYLE_PUSHBUTTON = 0x50010000u;
constexpr DWORD STYLE_DEFPUSHBUTTON = 0x50010001u;
constexpr DWORD STYLE_CHECKBOX = 0x50010003u;       // auto check box
constexpr DWORD STYLE_RADIOBUTTON = 0x50010009u;    // auto radio button
constexpr DWORD STYLE_EDIT = 0x50810080u;           // bordered, scrolls horizontally
constexpr DWORD STYLE_READONLY_TEXT = 0x50A00844u;  // multi-line, read-only, border, vertical scroll bar
constexpr DWORD STYLE_DROPLIST = 0x50210003u;
constexpr DWORD STYLE_SORTED_DROPLIST = 0x50210103u;
constexpr DWORD STYLE_SWATCH = 0x50000007u;         // black frame
constexpr DWORD STYLE_UPDOWN = 0x50010024u;
constexpr DWORD STYLE_PROGRESS = 0x50800000u;
constexpr DWORD STYLE_TREE = 0x50810027u;
constexpr DWORD STYLE_GRID_PLACEHOLDER = 0x5001000Bu;
constexpr DWORD STYLE_OWNERDRAW = 0x5000000Du;

// Window messages the layer handles itself: WM_CLOSE closes as the close box does,
// WM_COMMAND (wParam's low word the control id) acts as a click.
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_COMMAND = 0x0111;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Sheet buttons.
constexpr int ID_APPLY_NOW = 0x3021;
