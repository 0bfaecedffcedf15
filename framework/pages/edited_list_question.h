// The question whether to take an input list with the files that do not fit left out.
#pragma once

#include <string>

class CFilePropPage;

namespace castflow {

// Asks `question` (Yes/No) through the page. A run started at once has nobody to ask: it
// takes the edited list, and the question with its answer names the files left out on
// standard error (they count as refused, so the run does not end as a success).
int AskToAcceptEditedList(CFilePropPage& page, const std::string& question, const std::string& caption);

}  // namespace castflow
