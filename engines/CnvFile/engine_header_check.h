// The checks every engine makes of an input header read with ReadCnvHeader, with the
// engines' own texts, so that one damaged file is refused in the same words by each.
#pragma once

#include <string>

#include "engines/CnvFile/cnv_header.h"

namespace castflow {

// Empty when the header can be processed; otherwise the text of the refusal, which the
// engine reports followed by the input path. `readerError` is ReadCnvHeader's reason ("" when
// it read the header). A header that passes keeps exactly nquan variables.
std::string CheckEngineHeader(CnvHeader* header, const std::string& readerError);

}  // namespace castflow
