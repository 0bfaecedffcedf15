// The variables of a .cnv file, as the plot's file checks compare them across files.
#pragma once

#include <string>

#include "platform/quantity/calc_array.h"

// Fills calcArray with one calc object per known "name" line before the first "span" line,
// skipping the calc ids of excludedIds (ended by -1; may be null). A user polynomial keeps
// the label behind its short name, number and comma. On failure the array keeps its
// earlier content and errorText (when given) receives "<reason> in <file name>.", or
// "<path> could not be opened.".
bool ReadCnvVariableList(const std::string& path, CCalcArray& calcArray, const int* excludedIds,
                         std::string* errorText);
