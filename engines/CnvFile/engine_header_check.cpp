/*
 * Turns the outcome of a header read into either one refusal text or a header cut to nquan
 * columns. ReadEngineInputHeader runs the reader, hands its reason to CheckEngineHeader, and goes
 * on to the last row only when that returns an empty text. The tests run in a fixed order and the
 * first that applies chooses the text, so later ones build on what earlier ones ruled out.
 */
#include "engines/CnvFile/engine_header_check.h"

#include "engines/CnvFile/row_count_check.h"
#include "engines/EngineSupport/error_reporting.h"
#include "framework/cnv_input/column_limit.h"

namespace castflow {

namespace {

// The first "# file_type" line is the header's last line before "*END*".
bool FileTypeLineIsLast(const CnvHeader& header) {
  for (std::size_t i = 0; i < header.lines.size(); ++i)
    if (HeaderEntryKey(header.lines[i]) == "file_type") return i + 1 == header.lines.size();
  return false;
}

}  // namespace

bool HasHeaderEntry(const CnvHeader& header, std::string_view key) {
  for (const std::string& line : header.lines)
    if (HeaderEntryKey(line) == key) return true;
  return false;
}

// The texts in the order a line-by-line header pass meets the faults.
std::string CheckEngineHeader(CnvHeader* header, const std::string& readerError, HeaderEnd end) {
  CnvHeader& h = *header;
  if (readerError == "Header line length exceeds buffer length" || readerError == kHeaderLineWithoutCr)
    return "Error, header line too long or not ended by CR LF in ";
  if (readerError == NulHeaderLineError(h.lines.size() + 1))
    return "Error, " + NulHeaderLineText(h.lines.size() + 1) + " in ";
  if (readerError == kTooManyColumnsError || h.nquan > kMaxColumns)
    return "Error, # nquan line gives more columns than the limit of " + std::to_string(kMaxColumns) + " in ";
  // nquan is 0 both when the line is missing and when it says 0, so the presence of the line
  // decides which text is given.
  if (readerError == "Header entry 'nquan' must be > 0" || (HasHeaderEntry(h, "nquan") && h.nquan <= 0))
    return "Error, # nquan line must give a number of columns greater than 0 in ";
  if (!HasHeaderEntry(h, "nquan")) return "Error, # nquan line missing in header of";
  if (readerError == "Header entry 'nvalues' is not a count" || h.nvalues < 0)
    return "Error, # nvalues line missing in header of ";
  if (h.nvalues == 0) return "Error, no data in ";
  if (!HasHeaderEntry(h, "units")) return "Error, # units line missing in header of ";
  if (static_cast<int>(h.variables.size()) < h.nquan) return "Error, # name line missing in header of ";
  // Surplus names are dropped before the check for unknown ones: with nquan 3 and five names, the
  // last two go, and an unknown name among them does not refuse the file.
  h.variables.resize(static_cast<std::size_t>(h.nquan));
  h.long_names.resize(static_cast<std::size_t>(h.nquan));
  if (h.name_texts.size() > h.variables.size()) h.name_texts.resize(h.variables.size());
  for (const VARIABLE& v : h.variables)
    if (v.calcId < 0) return std::string("Error, unknown variable name ") + v.name + " in ";
  if (!HasHeaderEntry(h, "file_type")) return "Error, # file_type line missing in header of ";
  // A reader's reason that no test above matched is refused here as well.
  if (!readerError.empty() || (end == HeaderEnd::kRightAfterFileType && !FileTypeLineIsLast(h)))
    return "Error, could not find *END* after # file_type in ";
  return {};
}

bool ReadEngineInputHeader(CnvInput& in, SModuleData& data, CnvHeader* header, HeaderEnd end) {
  std::string readerError;
  // The check takes a non-empty reason for a failed read, so success must leave it empty.
  if (ReadCnvHeader(in, header, &readerError)) readerError.clear();
  const std::string problem = CheckEngineHeader(header, readerError, end);
  if (problem.empty()) return CheckLastRow(in, header->nquan, header->binary, data);
  DisplayErrorText(problem.c_str(), data.InputPath.c_str());
  return false;
}

}  // namespace castflow
