// A short fixed-width key for a path, for naming what the settings keep per file (a batch
// file's resume point, a program setup's record of finished files): 16 hex digits.
#pragma once

#include <string>
#include <string_view>

namespace castflow {

std::string PathKey(std::string_view path);

}  // namespace castflow
