// Header lines that name files ("# rawdecode_in = raw con", "# layermean_in = path"): a
// long folder must not make the line longer than every reader of the file accepts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/cnv_input/header_line_limit.h"

namespace castflow {

// key, the paths separated by single blanks, then tail. When that is longer than
// kMaxHeaderLine, the folders of the paths are shortened from their front, the longest
// folder first, with "..." in place of what was left out, so that every file name stays
// whole; only when the names alone do not fit is the line cut at the limit.
std::string PathHeaderLine(std::string_view key, const std::vector<std::string>& paths, std::string_view tail = {});

}  // namespace castflow
