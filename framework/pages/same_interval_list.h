// The input-list check of modules whose input files must all have the first file's
// variables and interval (bin averaging, derived variables): files that differ are
// dropped from the selection after the user agreed to the edited list.
#pragma once

#include <string>

#include "framework/pages/file_prop_page.h"

// The first file that passes the header check must pass the page's OnInputFilesChanged
// and have readable variables and interval. Later files with other variables, or with
// another interval unit or value text, are named in a question; No keeps the selection
// as it was (0). Returns the number of files accepted, the list becoming them.
int CheckInputListSameInterval(CFilePropPage& page, const std::string& dir, CExStringArray& list);
