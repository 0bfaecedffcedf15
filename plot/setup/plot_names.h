// The names of the plot's choices, as the pages list them and the charts use them.
#pragma once

// PlotType.
enum {
  PLOT_SINGLE_X = 0,
  PLOT_SINGLE_X_OVERLAY = 1,
  PLOT_SINGLE_Y = 2,
  PLOT_SINGLE_Y_OVERLAY = 3,
  PLOT_TS = 4,
  PLOT_TS_OVERLAY = 5,
};

inline constexpr int PLOT_TYPE_COUNT = 6;
inline constexpr const char* PLOT_TYPE_NAMES[PLOT_TYPE_COUNT] = {
    "Single X - Multiple Y", "Single X - Multiple Y, Overlay", "Single Y - Multiple X",
    "Single Y - Multiple X, Overlay", "TS Plot", "TS Plot, Overlay"};

// CAxis::LineType and the overlay line grid.
inline constexpr int LINE_TYPE_COUNT = 12;
inline constexpr const char* LINE_TYPE_NAMES[LINE_TYPE_COUNT] = {
    "Thin Solid",         "Dash",        "Dot",         "Dash Dot",
    "Dash Dot Dot",       "Medium Solid", "Thick Solid", "Medium Thin Solid",
    "Medium Thick Solid", "Extra Thick Solid", "Extra Thin Solid", "Extra Extra Thin Solid"};

// CAxis::LineSymbol, the overlay symbol grid and HighlightSymbol.
inline constexpr int LINE_SYMBOL_COUNT = 14;
inline constexpr const char* LINE_SYMBOL_NAMES[LINE_SYMBOL_COUNT] = {
    "Plus",          "Cross",          "Circle",                 "Solid Circle",  "Square",
    "Solid Square",  "Diamond",        "Solid Diamond",          "Upward Triangle",
    "Solid Upward Triangle", "Downward Triangle", "Solid Downward Triangle", "Dash", "Pixel"};

// OutputType, as the File Setup page lists it.
inline constexpr const char* OUTPUT_TYPE_NAMES[4] = {"Printer", "Metafile", "Jpeg", "Bitmap"};
