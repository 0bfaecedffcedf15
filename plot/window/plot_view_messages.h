// Window messages and menu command ids of the plot window and its cursor and legend windows.
#pragma once

#include "platform/window/engine_messages.h"

constexpr UINT WM_AUTO_PLOT_OUTPUT = 0x40f;
constexpr UINT WM_LEGEND_CLOSED = 0x411;   // wParam nonzero: colour legend; lParam colour or symbol
constexpr UINT WM_LEGEND_PICK = 0x412;     // wParam SLegendPick*
constexpr UINT WM_CURSOR_CLOSED = 0x413;
constexpr UINT WM_CURSOR_VALUES = 0x414;   // wParam const double[5]
constexpr UINT WM_PLOT_DRAWN = 0x415;

// What a legend picked: the cell (-1 for a heading) and its highlight.
struct SLegendPick {
  int row = -1;
  int column = -1;
  int color = 0;
  int symbol = 0;
};

enum PlotViewCommand : int {
  ID_PLOT_PRINT = 32768,
  ID_PLOT_PRINT_ALL = 32771,
  ID_PLOT_EXIT = 32773,
  ID_PLOT_FILE_METAFILE = 33024,
  ID_PLOT_FILE_JPEG = 33025,
  ID_PLOT_FILE_BITMAP = 33026,
  ID_PLOT_CLIP_METAFILE = 33280,
  ID_PLOT_CLIP_JPEG = 33281,
  ID_PLOT_CLIP_BITMAP = 33282,
  ID_PLOT_FILE_ALL_METAFILE = 33536,
  ID_PLOT_FILE_ALL_JPEG = 33537,
  ID_PLOT_FILE_ALL_BITMAP = 33538,
  ID_PLOT_PRINT_OPTIONS = 33792,
  ID_PLOT_FILE_OPTIONS = 33793,
  ID_PLOT_CLIP_OPTIONS = 33794,
  ID_PLOT_CURSOR = 34048,
  ID_PLOT_LEGEND = 34049,
  ID_PLOT_NEXT = 34050,
  ID_PLOT_PRIOR = 34051,
  ID_PLOT_FILE_FIRST = 34052,  // + input file index
  ID_PLOT_UNDO_ZOOM = 34193,
  ID_PLOT_SET_ZOOMED_RANGES = 34194,
};
