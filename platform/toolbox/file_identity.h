// Whether two paths name the same file, by file identity rather than by spelling.
#pragma once

#include <string_view>

namespace castflow {

// True when both paths exist and reach the same file (same device and inode, symbolic
// links followed): "a.cnv", "./a.cnv" and a link to it are the same; "A.cnv" is another
// file unless it really is this one. A missing path is never the same as anything.
bool IsSameFile(std::string_view a, std::string_view b);

}  // namespace castflow
