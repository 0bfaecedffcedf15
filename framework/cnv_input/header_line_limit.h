// The longest header line of a converted data file (.cnv) or bottle file (.ros), line
// end not counted: the readers refuse a longer one. The raw data converter copies raw
// file header lines into these headers and cuts them to the same length, so the limit
// has this header of its own, which the raw header reader includes without the rest of
// the file format.
#pragma once

#include <cstddef>

namespace castflow {

constexpr std::size_t kMaxHeaderLine = 512;

}  // namespace castflow
