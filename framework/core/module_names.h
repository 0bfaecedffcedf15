// The module table: display name and module id of every module of the suite. The
// display name is also the sheet caption, the message-box caption, the .ini section
// and, with blanks as underscores, the root element of the module's .psa file.
#pragma once

#include <string>
#include <string_view>

struct SModuleName {
  const char* name;
  int id;
};

constexpr int MODULE_NAME_COUNT = 20;

// Row 19 is a second name of id 12: a lookup by id takes the row with that index, so
// id 12 always reads "Bottle Summary"; a search by name walks all rows.
inline constexpr SModuleName MODULE_NAMES[MODULE_NAME_COUNT] = {
    {"Lag Shift", 0},      {"Table Load", 1},     {"Table Dump", 2},  {"Layer Mean", 3},
    {"Buoyancy", 4},       {"Wall Heat", 5},      {"Raw Decode", 6},  {"Derive", 7},
    {"Kernel Smooth", 8},  {"Filter", 9},         {"Heave Cut", 10},  {"Flag Pick", 11},
    {"Bottle Summary", 12}, {"Chart View", 13},   {"Section", 14},    {"Split", 15},
    {"Strip", 16},         {"Translate", 17},     {"Spike Trim", 18}, {"Sampler Tally", 12},
};

namespace castflow {

// Display name of a module id (0 to 18); an empty text for any other value.
inline const char* GetModuleDisplayName(int moduleId) {
  if (moduleId < 0 || moduleId >= MODULE_NAME_COUNT - 1) return "";
  return MODULE_NAMES[moduleId].name;
}

// Module id of a display name (exact), or -1 when no row has it.
inline int FindModuleIdByName(std::string_view name) {
  for (const SModuleName& row : MODULE_NAMES)
    if (name == row.name) return row.id;
  return -1;
}

}  // namespace castflow

// Root element of a module's .psa file: the display name with every blank as '_'.
inline std::string GetRootElementName(int moduleId) {
  std::string root = castflow::GetModuleDisplayName(moduleId);
  for (char& c : root)
    if (c == ' ') c = '_';
  return root;
}
