// A box written to standard error with the answer taken, for programs and runs that have
// nobody to ask: a question printed without its answer leaves the reader guessing what the
// run did.
#pragma once

#include "platform/msgbox/message_box.h"

namespace castflow {

// Writes "caption: text" to standard error and, for a box with more than one button, the
// line "Answer taken: <button>"; returns `answer`.
int WriteAnsweredBox(const MessageBoxRequest& request, int answer);

// "Yes", "No", "OK", ... for an answer.
const char* MessageBoxAnswerName(int answer);

}  // namespace castflow
