// The header of an engine's input: read through the one header reader, then checked for
// what every engine needs (columns, row count, units, known names, row form), with the
// damaged-header texts of the engines in the order the header meets them, so that one
// damaged file is refused in the same words by each engine.
#pragma once

#include <string>
#include <string_view>

#include "framework/cnv/cnv_header.h"
#include "framework/core/module_data.h"

namespace castflow {

// Where "*END*" may stand: after any lines, or right after the "# file_type" line (engines
// that copy the header up to that line and write their own lines before it refuse a line
// between the two, which their output would otherwise misplace).
enum class HeaderEnd { kAfterAnyLines, kRightAfterFileType };

// Empty when the header can be processed; otherwise the text of the refusal, which the
// engine reports followed by the input path. `readerError` is ReadCnvHeader's reason ("" when
// it read the header). A header that passes keeps exactly nquan variables.
std::string CheckEngineHeader(CnvHeader* header, const std::string& readerError,
                              HeaderEnd end = HeaderEnd::kAfterAnyLines);

// Reads the header of the record's input from the start of `in` and leaves `in` at the
// first row; `variables` keeps nquan entries. False after reporting why to the page of the
// run: a damaged header, or a last row cut short (CheckLastRow, which marks the record).
bool ReadEngineInputHeader(CnvInput& in, SModuleData& data, CnvHeader* header,
                           HeaderEnd end = HeaderEnd::kAfterAnyLines);

// The header has a "# <key> = ..." line.
bool HasHeaderEntry(const CnvHeader& header, std::string_view key);

}  // namespace castflow
