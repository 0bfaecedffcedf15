// The text BatchRunner prints for --help: how it is called, the line forms and the keywords.
#pragma once

#include <string>

namespace castflow::batch {

std::string BatchRunnerHelpText();

}  // namespace castflow::batch
