// Control ids of the File Setup page, and the icon ids of the module sheets.
#pragma once

// Ids up to 304, and 309 and 310, are the same in both builds; most ids after them depend on
// CASTFLOW_PLOTTING, so code must use the names and never the numbers. The same number can mean
// different controls: 311 is IDC_ORIENTATION with plotting and IDC_OUTPUT_SELECT without.
constexpr int IDC_FILE_SETUP_LABEL = 201;
constexpr int IDC_INPUT_DIR_LABEL = 203;
constexpr int IDC_INPUT_DIR = 301;
constexpr int IDC_INPUT_SELECT = 302;
constexpr int IDC_INPUT_LIST = 303;
constexpr int IDC_INPUT_COUNT = 304;
constexpr int IDC_NAME_APPEND = 309;
constexpr int IDC_SETUP_OPEN = 310;
#ifdef CASTFLOW_PLOTTING
// The plotting build's page: the output section in the middle moves the later ids on.
constexpr int IDC_OUTPUT_DIR_LABEL = 208;
constexpr int IDC_NAME_APPEND_LABEL = 209;
constexpr int IDC_OUTPUT_SELECT = 312;
constexpr int IDC_OUTPUT_DIR = 313;
constexpr int IDC_OUTPUT_FILE = 314;
constexpr int IDC_OUTPUT_FILE_LABEL = 315;
// From here on the ids lie 7 above those of the other build (322 against 315), while the output
// controls from IDC_OUTPUT_SELECT to IDC_OUTPUT_FILE_LABEL lie only 1 above.
constexpr int IDC_STATUS = 322;
constexpr int IDC_PERCENT = 323;
constexpr int IDC_PROGRESS = 324;
constexpr int IDC_SETUP_PATH = 325;
constexpr int IDC_SETUP_RESTORE = 326;
constexpr int IDC_SETUP_SAVE = 327;
constexpr int IDC_SETUP_SAVE_AS = 328;
// Its output section.
constexpr int IDC_OUTPUT_TYPE_LABEL = 204;
constexpr int IDC_ORIENTATION_LABEL = 205;
constexpr int IDC_WIDTH_LABEL = 206;
constexpr int IDC_HEIGHT_LABEL = 207;
constexpr int IDC_ORIENTATION = 311;
constexpr int IDC_OUTPUT_HEIGHT = 316;
constexpr int IDC_OUTPUT_TYPE = 317;
constexpr int IDC_OUTPUT_UNITS = 318;
constexpr int IDC_OUTPUT_UNITS_LABEL = 319;
constexpr int IDC_OUTPUT_WIDTH = 320;
constexpr int IDC_PRINT_FULL_PAGE = 321;
#else
// These two labels take 204 and 205, which the plotting build gives to its output type and
// orientation labels.
constexpr int IDC_OUTPUT_DIR_LABEL = 204;
constexpr int IDC_NAME_APPEND_LABEL = 205;
constexpr int IDC_OUTPUT_SELECT = 311;
constexpr int IDC_OUTPUT_DIR = 312;
constexpr int IDC_OUTPUT_FILE = 313;
constexpr int IDC_OUTPUT_FILE_LABEL = 314;
constexpr int IDC_STATUS = 315;
constexpr int IDC_PERCENT = 316;
constexpr int IDC_PROGRESS = 317;
constexpr int IDC_SETUP_PATH = 318;
constexpr int IDC_SETUP_RESTORE = 319;
constexpr int IDC_SETUP_SAVE = 320;
constexpr int IDC_SETUP_SAVE_AS = 321;
#endif
#ifdef CASTFLOW_INSTRUMENT_CONFIG
// 202 and 305 to 308 are left free by both branches above, so this block can be combined with
// either build without a clash.
constexpr int IDC_INSTRUMENT_LABEL = 202;
constexpr int IDC_INSTRUMENT_MATCH = 305;
constexpr int IDC_INSTRUMENT_PATH = 306;
constexpr int IDC_INSTRUMENT_MODIFY = 307;
constexpr int IDC_INSTRUMENT_SELECT = 308;
#endif

// Icon resource ids of the module sheets.
constexpr int IDI_MODULE = 131;
constexpr int IDI_RAW_MODULE = 132;
