// The keywords that make a batch line a module line, with the module each one runs.
#pragma once

#include <string_view>

struct SBatchKeyword {
  const char* keyword;
  int module_id;  // row of MODULE_NAMES; the class id is MODULE_CLSIDS[module_id]
};

constexpr int BATCH_KEYWORD_COUNT = 20;

// Searched in this order; BottleSummary and BottleTally run the same module.
inline constexpr SBatchKeyword BATCH_KEYWORDS[BATCH_KEYWORD_COUNT] = {
    {"LagShift", 0},      {"TableLoad", 1},  {"TableDump", 2},     {"LayerMean", 3},   {"BottleSummary", 12},
    {"Buoyancy", 4},      {"WallHeat", 5},   {"RawDecode", 6},     {"Derive", 7},      {"Filter", 9},
    {"HeaveCut", 10},     {"FlagPick", 11},  {"BottleTally", 12},  {"ChartView", 13},  {"Section", 14},
    {"Split", 15},        {"Strip", 16},     {"Trans", 17},        {"SpikeTrim", 18},  {"KernelSmooth", 8},
};

namespace castflow::batch {

// Index of the row whose keyword is `word` in any letter case, or -1.
int FindBatchKeyword(std::string_view word);

}  // namespace castflow::batch
